// The economy's components by the names scene files use.
#pragma once

namespace rollworks {

void RegisterEconomyComponents();

}  // namespace rollworks
