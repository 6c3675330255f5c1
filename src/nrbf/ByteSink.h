// Little-endian output buffer with the stream's length-prefixed strings.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace rollworks::nrbf {

class ByteSink {
public:
    void U8(std::uint8_t v) { bytes_.push_back(v); }
    void I32(std::int32_t v) { Le(static_cast<std::uint32_t>(v), 4); }
    void Le(std::uint64_t v, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // A 7-bit varint byte count, then the UTF-8 bytes.
    void Lps(std::string_view s) {
        auto n = static_cast<std::uint32_t>(s.size());
        while (n >= 0x80) {
            bytes_.push_back(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        bytes_.push_back(static_cast<std::uint8_t>(n));
        bytes_.insert(bytes_.end(), s.begin(), s.end());
    }

    std::vector<std::uint8_t>& bytes() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace rollworks::nrbf
