// Hand-made streams for tests: record bytes spelled out one field at a time.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace rollworks::testing {

class StreamBuilder {
public:
    StreamBuilder& U8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    StreamBuilder& I32(std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    StreamBuilder& Lps(std::string_view s) {
        U8(static_cast<std::uint8_t>(s.size()));  // short strings only
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    StreamBuilder& Raw(std::initializer_list<std::uint8_t> raw) {
        bytes.insert(bytes.end(), raw);
        return *this;
    }
    StreamBuilder& Header(std::int32_t rootId = 1) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
    StreamBuilder& End() { return U8(11); }
    // A core-library class with one member of kind Object, whose value follows.
    StreamBuilder& ObjectHolder(std::int32_t id) { return U8(4).I32(id).Lps("Holder").I32(1).Lps("o").U8(2); }

    std::vector<std::uint8_t> bytes;
};

}  // namespace rollworks::testing
