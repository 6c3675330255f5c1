/*
 * Reads the window's framebuffer back from OpenGL and writes it as an opaque PNG. Capture fills a
 * tightly packed RGBA buffer and passes it to WritePng, which flips the rows, sets the alpha and
 * encodes. Capture needs the GL context current on the calling thread.
 */
#include "app/Screenshot.h"

#include <stb_image_write.h>
#include "app/GlApi.h"

#include <algorithm>

namespace rollworks {

std::string Screenshot::Capture(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return path + ": the window has no size to capture";
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The buffer has no gaps between rows. An alignment of 8 would pad a row of 3 pixels from 12
    // to 16 bytes and overrun it.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return WritePng(path, width, height, std::move(pixels));
}

std::string Screenshot::WritePng(const std::string& path, int width, int height, std::vector<std::uint8_t> rgba) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    if (width <= 0 || height <= 0 || rgba.size() != row * static_cast<std::size_t>(height))
        return path + ": the image size does not match its pixels";
    // Swaps each row with its mirror. Of 5 rows, 0 and 4 then 1 and 3 trade places, and the middle
    // one stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    // The window has no use for transparency; an opaque image looks the same everywhere.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), static_cast<int>(row)))
        return path + ": cannot write the PNG file";
    return "";
}

}  // namespace rollworks
