// Registers every component type that scene files may name: the engine modules', the
// game's and the app's own.
#pragma once

namespace rollworks {

void RegisterAllComponents();

}  // namespace rollworks
