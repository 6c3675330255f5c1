// The showcase as the window draws it: rollworks runs under SDL's offscreen driver (software
// OpenGL, no display), saves a screenshot at 2 s of game time, and probe pixels must show the
// sky, the lit build, the balls' ground, the top bar with its progress fill and the button.
#include <stb_image.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace rollworks {
namespace {

struct Rgb {
    int r, g, b;
};

class ShowcaseScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // ctest runs each test in a process of its own, all at once: each needs its own file.
        path_ = (std::filesystem::temp_directory_path() /
                 ("rollworks_showcase_test_" + std::to_string(::getpid()) + ".png"))
                    .string();
        std::filesystem::remove(path_);
        const unsigned threads = std::max(2u, std::thread::hardware_concurrency());
        // The software GL driver keeps a few allocations until the process ends, from a module
        // it unloads first, so no leak report of the child could name our code; every other
        // sanitizer check stays on.
        const std::string command =
            "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=" +
            std::to_string(threads) +
            " ROLLWORKS_ASSETS=" ROLLWORKS_SOURCE_DIR "/assets " ROLLWORKS_EXECUTABLE
            " --scene showcase --screenshot " +
            path_ + " --at 2";
        exitCode_ = std::system(command.c_str());
        pixels_ = stbi_load(path_.c_str(), &width_, &height_, nullptr, 3);
    }
    static void TearDownTestSuite() {
        stbi_image_free(pixels_);
        std::filesystem::remove(path_);
    }
    static Rgb At(int x, int y) {
        const stbi_uc* p = pixels_ + (static_cast<std::size_t>(y) * width_ + x) * 3;
        return {p[0], p[1], p[2]};
    }

    static inline std::string path_;
    static inline int exitCode_ = -1;
    static inline stbi_uc* pixels_ = nullptr;
    static inline int width_ = 0, height_ = 0;
};

TEST_F(ShowcaseScreenshotTest, WritesAPortraitImage) {
    ASSERT_EQ(exitCode_, 0);
    ASSERT_NE(pixels_, nullptr);
    EXPECT_EQ(width_, 540);
    EXPECT_EQ(height_, 960);
}

TEST_F(ShowcaseScreenshotTest, ProbePixelsShowTheScene) {
    ASSERT_NE(pixels_, nullptr);
    struct Probe {
        const char* what;
        int x, y;
        bool (*matches)(Rgb);
    };
    const Probe probes[] = {
        {"sky", 20, 200, [](Rgb c) { return c.b > 200 && c.b > c.r + 40; }},
        {"top bar", 300, 40, [](Rgb c) { return c.r < 70 && c.g < 80 && c.b < 110; }},
        {"progress fill", 80, 117, [](Rgb c) { return c.g > 170 && c.g > c.r + 60 && c.g > c.b + 40; }},
        {"progress left to fill", 470, 117, [](Rgb c) { return c.r < 60 && c.g < 60; }},
        {"button", 160, 820, [](Rgb c) { return c.r > 220 && c.g > 120 && c.g < 190 && c.b < 90; }},
        {"ground", 30, 760, [](Rgb c) { return c.g > c.r && c.g > c.b && c.g > 120; }},
        {"tower", 295, 420, [](Rgb c) { return c.r > 150 && c.r > c.g + 50 && c.b < 80; }},
    };
    for (const Probe& p : probes) {
        const Rgb c = At(p.x, p.y);
        EXPECT_TRUE(p.matches(c)) << p.what << " at (" << p.x << ", " << p.y << ") is " << c.r << ", " << c.g << ", "
                                  << c.b;
    }
}

TEST_F(ShowcaseScreenshotTest, ShadowsDarkenTheGroundAndPedestal) {
    ASSERT_NE(pixels_, nullptr);
    // The tower's shadow crosses the pedestal's top: part of it is much darker than the rest.
    int darkest = 255 * 3, brightest = 0;
    for (int x = 200; x < 340; x += 2) {
        const Rgb c = At(x, 500);
        darkest = std::min(darkest, c.r + c.g + c.b);
        brightest = std::max(brightest, c.r + c.g + c.b);
    }
    EXPECT_LT(darkest * 10, brightest * 8);
}

}  // namespace
}  // namespace rollworks
