// The PNG writer: rows flipped to top-first, opaque output, and errors that name the file.
#include <stb_image.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "app/Screenshot.h"

namespace rollworks {
namespace {

TEST(ScreenshotWriterTest, WritesTopRowFirstAndOpaque) {
    const std::string path = (std::filesystem::temp_directory_path() / "rollworks_writer_test.png").string();
    // Two rows given bottom first: red at the bottom, blue (half transparent) on top.
    std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 0, 255, 128};
    ASSERT_EQ(Screenshot::WritePng(path, 1, 2, pixels), "");
    int w = 0, h = 0, channels = 0;
    stbi_uc* read = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::vector<int>(read, read + 8), (std::vector<int>{0, 0, 255, 255, 255, 0, 0, 255}));
    stbi_image_free(read);
    std::filesystem::remove(path);
}

TEST(ScreenshotWriterTest, FailuresNameTheFile) {
    EXPECT_EQ(Screenshot::WritePng("/no/such/folder/a.png", 1, 1, {0, 0, 0, 0}),
              "/no/such/folder/a.png: cannot write the PNG file");
    EXPECT_EQ(Screenshot::WritePng("b.png", 2, 2, {0, 0, 0, 0}), "b.png: the image size does not match its pixels");
}

}  // namespace
}  // namespace rollworks
