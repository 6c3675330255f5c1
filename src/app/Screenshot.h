// Saves what the window shows as a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rollworks {

class Screenshot {
public:
    // Reads the current framebuffer (bottom row first, as OpenGL gives it) and writes it top
    // row first. Returns "" or the reason it failed, naming the file.
    static std::string Capture(const std::string& path, int width, int height);
    // Writes RGBA pixels given bottom row first.
    static std::string WritePng(const std::string& path, int width, int height, std::vector<std::uint8_t> rgba);
};

}  // namespace rollworks
