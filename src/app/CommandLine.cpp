#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "app/MsaaChoice.h"

namespace rollworks {
namespace {

std::optional<long> ParseCount(const std::string& text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// A finite, non-negative number of seconds; strtod alone would accept "nan" and "inf".
std::optional<double> ParseSeconds(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value) || value < 0) return std::nullopt;
    return value;
}

}  // namespace

std::string UsageText() {
    return "usage: rollworks [options]\n"
           "       rollworks save dump FILE   print a save file as JSON\n"
           "  --headless         run without a window\n"
           "  --frames N         run N frames, then exit\n"
           "  --data-dir DIR     keep the save file and logs in DIR\n"
           "  --scene NAME       play assets/scenes/NAME.json (e.g. showcase)\n"
           "  --screenshot FILE  save a PNG of the window, then exit\n"
           "  --at SECONDS       game time at which --screenshot is taken (default 0)\n"
           "  --msaa N           multisampling: 0 (off), 2, 4, 8 or 16 samples per pixel\n"
           "                     (default: 4, none on a software renderer)\n"
           "  --help             show this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& options = result.options;
    bool sawAt = false;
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
        } else if (arg == "--scene") {
            if (!value(options.scene)) return result;
            if (options.scene.empty() || options.scene.find("..") != std::string::npos || options.scene[0] == '/') {
                result.error = "--scene needs a scene name inside the asset folder, not '" + options.scene + "'";
                return result;
            }
        } else if (arg == "--screenshot") {
            if (!value(options.screenshot)) return result;
            if (options.screenshot.empty()) {
                result.error = "--screenshot needs a file name";
                return result;
            }
        } else if (arg == "--at") {
            if (!value(text)) return result;
            const auto seconds = ParseSeconds(text);
            if (!seconds) {
                result.error = "--at needs a number of seconds of 0 or more, not '" + text + "'";
                return result;
            }
            options.screenshotAt = *seconds;
            sawAt = true;
        } else if (arg == "--msaa") {
            if (!value(text)) return result;
            options.msaa = ParseMsaaSamples(text);
            if (!options.msaa) {
                result.error = "--msaa needs 0, 2, 4, 8 or 16 samples, not '" + text + "'";
                return result;
            }
        } else {
            result.error = "unknown option '" + arg + "' (see --help)";
            return result;
        }
    }
    if (sawAt && options.screenshot.empty()) {
        result.error = "--at needs --screenshot FILE";
    } else if (!options.screenshot.empty() && options.headless) {
        result.error = "--screenshot needs a window; leave out --headless";
    }
    return result;
}

}  // namespace rollworks
