/*
 * Turns an address query into command-line words, or into an error with no words. The query is cut
 * at `&` and then at the first `=`, and only then are the pieces decoded, so an escaped `%26` or
 * `%3D` stays part of a name or value. Checks on names run on the decoded text.
 */
#include "app/web/QueryArguments.h"

#include <algorithm>
#include <array>
#include <optional>

namespace rollworks {
namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// False when a '%' is not followed by two hexadecimal digits.
bool Decode(std::string_view text, std::string& out) {
    // On failure `out` holds what was decoded so far, so callers must drop it.
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%') {
            // Both digits must lie inside the text: `%4` fails, while `%41` gives 4 * 16 + 1 = 65,
            // an `A`.
            const auto high = i + 2 < text.size() ? HexDigit(text[i + 1]) : std::nullopt;
            const auto low = i + 2 < text.size() ? HexDigit(text[i + 2]) : std::nullopt;
            if (!high || !low) return false;
            out += static_cast<char>(*high * 16 + *low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return true;
}

// Options whose values are paths on the machine that runs the game.
constexpr std::array<std::string_view, 4> kFileOptions = {"data-dir", "screenshot", "report", "soak-report"};

}  // namespace

QueryArguments ArgumentsFromQuery(std::string_view query) {
    QueryArguments result;
    // A refused query gives no words at all, never the ones before the fault.
    const auto refuse = [](std::string why) { return QueryArguments{{}, std::move(why)}; };
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    // A fragment is the page's own, never an option.
    if (const std::size_t hash = query.find('#'); hash != std::string_view::npos) query = query.substr(0, hash);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        // Doubled, leading or trailing `&` give empty pairs, which are skipped.
        if (pair.empty()) continue;
        const std::size_t equals = pair.find('=');
        std::string name, value;
        if (!Decode(pair.substr(0, equals), name) ||
            (equals != std::string_view::npos && !Decode(pair.substr(equals + 1), value))) {
            return refuse("bad escape in the address: " + std::string(pair));
        }
        // The dashes are added below, so a name may not bring its own, not even as `%2D`.
        if (name.empty() || name.front() == '-') {
            return refuse("bad option in the address: " + std::string(pair));
        }
        if (std::find(kFileOptions.begin(), kFileOptions.end(), name) != kFileOptions.end()) {
            return refuse("--" + name + " names a file and cannot come from the address");
        }
        result.words.push_back("--" + name);
        // `seed=` adds an empty word after the option, while `seed` alone adds none.
        if (equals != std::string_view::npos) result.words.push_back(value);
    }
    return result;
}

}  // namespace rollworks
