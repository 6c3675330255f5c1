#include "app/CommandLine.h"

#include <charconv>

namespace rollworks {
namespace {

std::optional<long> ParseCount(const std::string& text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

}  // namespace

std::string UsageText() {
    return "usage: rollworks [options]\n"
           "  --headless         run without a window\n"
           "  --frames N         run N frames, then exit\n"
           "  --data-dir DIR     keep the save file and logs in DIR\n"
           "  --help             show this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& options = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                result.error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--frames") {
            if (!value(text)) return result;
            options.frames = ParseCount(text);
            if (!options.frames) {
                result.error = "--frames needs a whole number of frames, not '" + text + "'";
                return result;
            }
        } else if (arg == "--data-dir") {
            if (!value(options.dataDir)) return result;
        } else {
            result.error = "unknown option '" + arg + "' (see --help)";
            return result;
        }
    }
    return result;
}

}  // namespace rollworks
