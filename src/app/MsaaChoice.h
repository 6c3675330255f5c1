// How many samples per pixel the scene is drawn with. On a phone GPU 4x multisampling is
// nearly free; a software rasteriser pays for every sample and runs half as fast with it, so
// there the picture is drawn with one sample unless the player asks otherwise.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rollworks {

struct MsaaChoice {
    int samples = 1;     // 1: no multisampling
    std::string reason;  // why, for the log and the debug overlay
};

inline constexpr int kDefaultMsaaSamples = 4;

// True for the OpenGL renderers that rasterise on the CPU (by their GL_RENDERER string).
bool IsSoftwareRenderer(std::string_view renderer);

// A sample count from text: 0 or 1 (off), 2, 4, 8 or 16; empty when it is none of these.
std::optional<int> ParseMsaaSamples(std::string_view text);

// `requested` (from --msaa) wins, then the ROLLWORKS_MSAA variable (`environment`, may be
// null; a bad value there is ignored, and the reason says so), then the renderer: 4x on
// hardware, none on a software rasteriser. The count is at most `maxSamples`.
MsaaChoice ChooseMsaa(std::optional<int> requested, const char* environment, std::string_view renderer, int maxSamples);

}  // namespace rollworks
