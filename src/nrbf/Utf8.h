// UTF-8 checks and encoding for the stream's strings and Char values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rollworks::nrbf {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text);
// Bytes of the sequence that `lead` opens, or 0 if it cannot open one.
std::size_t Utf8SequenceLength(std::uint8_t lead);
// Decodes the well-formed sequence at the start of `text` into `codePoint`; its length, or 0 if malformed.
std::size_t DecodeUtf8(std::string_view text, char32_t& codePoint);
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace rollworks::nrbf
