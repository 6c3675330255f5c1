/*
 * Copies a type name in a single pass and leaves out the library part of each generic argument.
 * Type appends to the output while it advances the shared position, and calls itself for each
 * argument.
 */
#include "nrbf/TypeName.h"

namespace rollworks::nrbf {

namespace {

constexpr int kMaxGenericDepth = 8;

class TypeNameParser {
public:
    explicit TypeNameParser(std::string_view text) : text_(text) {}

    std::optional<std::string> Run() {
        std::string out;
        // The whole text must be used up: "A, lib" stops at the comma and "A[,]" at the bracket,
        // so both give nullopt. Text already appended is dropped on failure.
        if (!Type(out, 0) || pos_ != text_.size()) return std::nullopt;
        return out;
    }

private:
    bool Peek(char c, std::size_t ahead = 0) const { return pos_ + ahead < text_.size() && text_[pos_ + ahead] == c; }

    // name ( "[[" qualified ( "],[" qualified )* "]]" )? ( "[]" )*
    bool Type(std::string& out, int depth) {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != '[' && text_[pos_] != ']' && text_[pos_] != ',') ++pos_;
        if (pos_ == start) return false;
        out.append(text_.substr(start, pos_ - start));
        // Two opening brackets start an argument list, while "[]" is an array suffix. Only the
        // outer bracket is consumed here; the loop takes the inner one of each argument.
        if (Peek('[') && Peek('[', 1)) {
            // The outermost name has depth 0, so eight nested lists pass and a ninth fails.
            if (depth >= kMaxGenericDepth) return false;
            ++pos_;
            out += '[';
            for (bool first = true;; first = false) {
                if (!first) {
                    if (!Peek(',')) break;
                    ++pos_;
                    out += ',';
                }
                if (!Peek('[')) return false;
                ++pos_;
                out += '[';
                if (!Type(out, depth + 1)) return false;
                // The argument's library: everything up to its closing bracket.
                if (Peek(',')) {
                    while (pos_ < text_.size() && text_[pos_] != ']' && text_[pos_] != '[') ++pos_;
                }
                if (!Peek(']')) return false;
                ++pos_;
                out += ']';
            }
            if (!Peek(']')) return false;
            ++pos_;
            out += ']';
        }
        while (Peek('[') && Peek(']', 1)) {
            pos_ += 2;
            out += "[]";
        }
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

std::optional<std::string> StripLibraryNames(std::string_view typeName) {
    return TypeNameParser(typeName).Run();
}

}  // namespace rollworks::nrbf
