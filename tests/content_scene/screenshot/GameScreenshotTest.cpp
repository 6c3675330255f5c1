// The game as the window draws it on a return visit (no unboxing due, the tutorial done):
// rollworks runs under SDL's offscreen driver (software OpenGL, no display) from a save made
// here, saves a screenshot after a few seconds of play, and probe pixels must show the sky,
// the ground, the build on show and the interface over it.
#include <stb_image.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "game/core/PlayerData.h"
#include "game/core/SaveSystem.h"

namespace rollworks {
namespace {

struct Rgb {
    int r, g, b;
};

class GameScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // ctest runs each test in a process of its own, all at once: each needs its own folder.
        folder_ = std::filesystem::temp_directory_path() / ("rollworks_game_shot_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        SaveSystem::SetDataFolder(folder_);
        PlayerData::NewGame();
        PlayerData::Get()->showUnboxing = false;
        PlayerData::Get()->tutoDone = true;
        PlayerData::Save();
        const std::string image = (folder_ / "shot.png").string();
        const unsigned threads = std::max(2u, std::thread::hardware_concurrency());
        // The software GL driver keeps a few allocations until the process ends, from a module
        // it unloads first, so no leak report of the child could name our code.
        const std::string command =
            "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=" +
            std::to_string(threads) +
            " ROLLWORKS_ASSETS=" ROLLWORKS_SOURCE_DIR "/assets " ROLLWORKS_EXECUTABLE " --data-dir " +
            folder_.string() + " --screenshot " + image + " --at 3";
        exitCode_ = std::system(command.c_str());
        pixels_ = stbi_load(image.c_str(), &width_, &height_, nullptr, 3);
    }
    static void TearDownTestSuite() {
        stbi_image_free(pixels_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    static Rgb At(int x, int y) {
        const stbi_uc* p = pixels_ + (static_cast<std::size_t>(y) * width_ + x) * 3;
        return {p[0], p[1], p[2]};
    }

    static inline std::filesystem::path folder_;
    static inline int exitCode_ = -1;
    static inline stbi_uc* pixels_ = nullptr;
    static inline int width_ = 0, height_ = 0;
};

TEST_F(GameScreenshotTest, WritesAPortraitImage) {
    ASSERT_EQ(exitCode_, 0);
    ASSERT_NE(pixels_, nullptr);
    EXPECT_EQ(width_, 540);
    EXPECT_EQ(height_, 960);
}

TEST_F(GameScreenshotTest, ProbePixelsShowThePlay) {
    ASSERT_NE(pixels_, nullptr);
    struct Probe {
        const char* what;
        int x, y;
        bool (*matches)(Rgb);
    };
    const Probe probes[] = {
        {"sky left", 20, 250, [](Rgb c) { return c.b > 200 && c.b > c.r + 40; }},
        {"sky right", 520, 250, [](Rgb c) { return c.b > 200 && c.b > c.r + 40; }},
        {"ground under the build", 270, 620, [](Rgb c) { return c.g > c.r + 30 && c.g > c.b + 30; }},
        {"money panel", 200, 52, [](Rgb c) { return c.r < 90 && c.g < 100 && c.b < 120; }},
    };
    for (const Probe& p : probes) {
        const Rgb c = At(p.x, p.y);
        EXPECT_TRUE(p.matches(c)) << p.what << " at (" << p.x << ", " << p.y << ") is " << c.r << ", " << c.g << ", "
                                  << c.b;
    }
}

}  // namespace
}  // namespace rollworks
