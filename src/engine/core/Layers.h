// Layer names registered once for the process; a node's layer is an index into them, and a
// layer mask has bit i set for layer i.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rollworks {

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    // The index of a layer, registering the name on first use; -1 when all 32 are taken.
    static int Register(std::string_view name);
    // The index of a registered layer, or -1.
    static int IndexOf(std::string_view name);
    static const std::string& NameOf(int index);
    static std::uint32_t Mask(std::string_view name);
};

}  // namespace rollworks
