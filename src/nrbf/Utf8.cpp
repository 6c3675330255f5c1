/*
 * Converts between code points and UTF-8 bytes. The lead byte alone fixes the sequence length;
 * DecodeUtf8 then checks the rest, and IsValidUtf8 applies it to whatever its ASCII shortcut
 * leaves over.
 */
#include "nrbf/Utf8.h"

#include <cstring>

namespace rollworks::nrbf {

std::size_t Utf8SequenceLength(std::uint8_t lead) {
    if (lead < 0x80) return 1;
    // C0 and C1 could only open overlong forms, and bytes from F5 up would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

std::size_t DecodeUtf8(std::string_view text, char32_t& codePoint) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
    const std::size_t len = text.empty() ? 0 : Utf8SequenceLength(p[0]);
    if (len == 0 || len > text.size()) return 0;
    // The shift leaves the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and
    // 4. E2 82 AC starts with 0x2, grows to 0x82 and ends as 0x20AC.
    char32_t cp = len == 1 ? p[0] : p[0] & (0x7F >> len);
    for (std::size_t k = 1; k < len; ++k) {
        if ((p[k] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (p[k] & 0x3F);
    }
    // Length 2 needs no test, since the lowest lead byte, C2, already gives 0x80.
    const bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    codePoint = cp;
    return len;
}

bool IsValidUtf8(std::string_view text) {
    // Type and member names are plain ASCII: eight bytes at a time until the first byte with its top bit set.
    std::size_t i = 0;
    for (std::uint64_t word = 0; i + 8 <= text.size(); i += 8) {
        std::memcpy(&word, text.data() + i, 8);
        // The index stays at the start of this word, so the loop below checks its bytes one by
        // one.
        if (word & 0x8080808080808080u) break;
    }
    char32_t ignored = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t len = DecodeUtf8(text.substr(i), ignored);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

// Does not check its input: surrogates and values past U+10FFFF are encoded too, so the caller has
// to exclude them.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace rollworks::nrbf
