// The pricing and balance-data components by the names scene files use.
#pragma once

namespace rollworks {

void RegisterPricingComponents();

}  // namespace rollworks
