// The gain pop-up text components by the names scene and template files use.
#pragma once

namespace rollworks {

void RegisterGainTextComponents();

}  // namespace rollworks
