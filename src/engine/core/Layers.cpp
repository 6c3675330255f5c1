/*
 * Keeps the process-wide table of layer names, in which an empty string marks a free slot. Lookups
 * scan it from index 0, and Register fills the first gap, so an index depends on the order of
 * registration.
 */
#include "engine/core/Layers.h"

#include <array>

namespace rollworks {
namespace {

std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> initial;
        initial[Layers::kDefault] = "Default";
        return initial;
    }();
    return names;
}

}  // namespace

int Layers::IndexOf(std::string_view name) {
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i)
        if (!names[i].empty() && names[i] == name) return i;
    return -1;
}

int Layers::Register(std::string_view name) {
    if (const int existing = IndexOf(name); existing >= 0) return existing;
    auto& names = Names();
    for (int i = 0; i < kCount; ++i) {
        if (names[i].empty()) {
            names[i] = std::string(name);
            return i;
        }
    }
    return -1;
}

const std::string& Layers::NameOf(int index) {
    static const std::string none;
    return index >= 0 && index < kCount ? Names()[index] : none;
}

// Index 3 gives 8. An unknown name gives 0, a mask with no layer in it.
std::uint32_t Layers::Mask(std::string_view name) {
    const int index = IndexOf(name);
    return index < 0 ? 0u : (1u << index);
}

}  // namespace rollworks
