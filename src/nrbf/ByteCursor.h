// Bounds-checked little-endian input; the first failing check ends the whole read with its reason.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rollworks::nrbf {

// Thrown inside the reader only and turned into a failed Result at its boundary.
struct ReadFailure {
    std::string reason;
};

class ByteCursor {
public:
    explicit ByteCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Offset() const { return pos_; }
    std::size_t Remaining() const { return bytes_.size() - pos_; }
    bool AtEnd() const { return pos_ == bytes_.size(); }

    std::uint8_t U8() {
        Need(1);
        return bytes_[pos_++];
    }
    std::uint64_t Le(std::size_t size) {
        Need(size);
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < size; ++i) v |= std::uint64_t{bytes_[pos_ + i]} << (8 * i);
        pos_ += size;
        return v;
    }
    std::int32_t I32() {
        Need(4);
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v |= std::uint32_t{bytes_[pos_ + i]} << (8 * i);
        pos_ += 4;
        return static_cast<std::int32_t>(v);
    }

    // A count that must be non-negative.
    std::int32_t Count(const char* what) {
        const std::int32_t n = I32();
        if (n < 0) Fail(std::string("negative ") + what + " " + std::to_string(n));
        return n;
    }

    // Length-prefixed text, viewed in the input; the length may not claim more than the input holds.
    std::string_view Lps() {
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            const std::uint8_t b = U8();
            if (i == 4 && b > 0x07) Fail("string length prefix out of range");
            length |= std::uint32_t{b & 0x7Fu} << (7 * i);
            if ((b & 0x80) == 0) break;
        }
        if (length > Remaining()) {
            Fail("string length " + std::to_string(length) + " exceeds the " + std::to_string(Remaining()) +
                 " bytes left");
        }
        const std::string_view s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return s;
    }

    [[noreturn]] void Fail(const std::string& reason) const {
        throw ReadFailure{reason + " at offset " + std::to_string(pos_)};
    }

private:
    void Need(std::size_t n) const {
        if (n > Remaining()) Fail("unexpected end of input");
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

}  // namespace rollworks::nrbf
