/*
 * Settles the sample count in two steps: pick a source in order of precedence, then clamp to the
 * maximum the caller gives. The reason string grows along the way, so it records both the source
 * and any reduction.
 */
#include "app/MsaaChoice.h"

#include <algorithm>
#include <charconv>

namespace rollworks {

bool IsSoftwareRenderer(std::string_view renderer) {
    for (const std::string_view name : {"llvmpipe", "softpipe", "swrast"})
        if (renderer.find(name) != std::string_view::npos) return true;
    return false;
}

std::optional<int> ParseMsaaSamples(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "4x" stops before the end and "" fails to parse, so both
    // give nothing.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    switch (value) {
        case 0:
        case 1:
            return 1;
        case 2:
        case 4:
        case 8:
        case 16:
            return value;
        default:
            return std::nullopt;
    }
}

MsaaChoice ChooseMsaa(std::optional<int> requested, const char* environment, std::string_view renderer,
                      int maxSamples) {
    MsaaChoice choice;
    std::string ignored;
    if (requested) {
        choice = {*requested, "asked for with --msaa"};
    } else if (const std::optional<int> fromEnvironment = environment ? ParseMsaaSamples(environment) : std::nullopt) {
        choice = {*fromEnvironment, "asked for with ROLLWORKS_MSAA"};
    } else {
        if (environment) ignored = ", ROLLWORKS_MSAA='" + std::string(environment) + "' ignored";
        choice = IsSoftwareRenderer(renderer) ? MsaaChoice{1, "software renderer"}
                                              : MsaaChoice{kDefaultMsaaSamples, "hardware renderer"};
    }
    // With 8 requested and a maximum of 4 the result is 4 and the reason ends in "at most 4 here";
    // a maximum of 0 still gives one sample.
    if (choice.samples > std::max(1, maxSamples)) {
        choice.samples = std::max(1, maxSamples);
        choice.reason += ", at most " + std::to_string(choice.samples) + " here";
    }
    choice.reason += ignored;
    return choice;
}

}  // namespace rollworks
