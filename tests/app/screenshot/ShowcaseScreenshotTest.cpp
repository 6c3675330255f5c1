// The showcase as the window draws it: rollworks runs under SDL's offscreen driver (software
// OpenGL, no display), saves a screenshot at 2 s of game time, and probe pixels must show the
// sky, the lit build, a ball, the balls' ground, the top bar with its progress fill and the
// button, drawn with or without multisampling.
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

// A screenshot of the showcase at 2 s, taken by the rollworks executable with `extraOptions`.
struct Capture {
    int exitCode = -1;
    stbi_uc* pixels = nullptr;
    int width = 0, height = 0;

    void Take(const std::string& name, const std::string& extraOptions, const std::string& environment = "") {
        // ctest runs each test in a process of its own, all at once: each needs its own file.
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("rollworks_" + name + "_test_" + std::to_string(::getpid()) + ".png"))
                                     .string();
        std::filesystem::remove(path);
        // And its own data folder: one game per data folder, and never the player's own.
        const std::filesystem::path data = std::filesystem::path(path).replace_extension(".data");
        const unsigned threads = std::max(2u, std::thread::hardware_concurrency());
        // The software GL driver keeps a few allocations until the process ends, from a module
        // it unloads first, so no leak report of the child could name our code; every other
        // sanitizer check stays on.
        const std::string command =
            environment + " ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=" +
            std::to_string(threads) +
            " ROLLWORKS_ASSETS=" ROLLWORKS_SOURCE_DIR "/assets " ROLLWORKS_EXECUTABLE " --scene showcase --data-dir " +
            data.string() + " --screenshot " + path + " --at 2 " + extraOptions;
        exitCode = std::system(command.c_str());
        pixels = stbi_load(path.c_str(), &width, &height, nullptr, 3);
        std::filesystem::remove(path);
        std::filesystem::remove_all(data);
    }
    void Release() {
        stbi_image_free(pixels);
        pixels = nullptr;
    }
    Rgb At(int x, int y) const {
        const stbi_uc* p = pixels + (static_cast<std::size_t>(y) * width + x) * 3;
        return {p[0], p[1], p[2]};
    }
};

// The sky, the lit build, a ball, the balls' ground, the top bar with its progress fill and
// the button.
void ExpectProbePixelsShowTheScene(const Capture& image) {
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
        {"red ball", 190, 650, [](Rgb c) { return c.r > 180 && c.r > c.g + 90 && c.r > c.b + 90; }},
    };
    for (const Probe& p : probes) {
        const Rgb c = image.At(p.x, p.y);
        EXPECT_TRUE(p.matches(c)) << p.what << " at (" << p.x << ", " << p.y << ") is " << c.r << ", " << c.g << ", "
                                  << c.b;
    }
}

class ShowcaseScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { image_.Take("showcase", ""); }
    static void TearDownTestSuite() { image_.Release(); }
    static Rgb At(int x, int y) { return image_.At(x, y); }

    static inline Capture image_;
};

TEST_F(ShowcaseScreenshotTest, WritesAPortraitImage) {
    ASSERT_EQ(image_.exitCode, 0);
    ASSERT_NE(image_.pixels, nullptr);
    EXPECT_EQ(image_.width, 540);
    EXPECT_EQ(image_.height, 960);
}

TEST_F(ShowcaseScreenshotTest, ProbePixelsShowTheScene) {
    ASSERT_NE(image_.pixels, nullptr);
    ExpectProbePixelsShowTheScene(image_);
}

TEST_F(ShowcaseScreenshotTest, ShadowsDarkenTheGroundAndPedestal) {
    ASSERT_NE(image_.pixels, nullptr);
    // The tower's shadow crosses the pedestal's top: part of it is much darker than the rest.
    int darkest = 255 * 3, brightest = 0;
    for (int x = 200; x < 340; x += 2) {
        const Rgb c = At(x, 500);
        darkest = std::min(darkest, c.r + c.g + c.b);
        brightest = std::max(brightest, c.r + c.g + c.b);
    }
    EXPECT_LT(darkest * 10, brightest * 8);
}

// The multisampled target and its resolve into the window, which the software renderer skips
// unless asked: the same scene must come out of it.
TEST(MultisampledScreenshotTest, ShowsTheSameScene) {
    Capture image;
    image.Take("multisampled", "--msaa 4");
    ASSERT_EQ(image.exitCode, 0);
    ASSERT_NE(image.pixels, nullptr);
    EXPECT_EQ(image.width, 540);
    ExpectProbePixelsShowTheScene(image);
    image.Release();
}

// Everything on the main thread (no render thread, no helpers), as a browser page runs the
// game: the same fixed frames make the same picture, pixel for pixel.
TEST_F(ShowcaseScreenshotTest, DrawnOnTheMainThreadItIsTheSamePicture) {
    ASSERT_NE(image_.pixels, nullptr);
    Capture single;
    single.Take("single_thread", "", "ROLLWORKS_THREADS=1");
    ASSERT_EQ(single.exitCode, 0);
    ASSERT_NE(single.pixels, nullptr);
    ASSERT_EQ(single.width, image_.width);
    ASSERT_EQ(single.height, image_.height);
    int differing = 0;
    for (int y = 0; y < image_.height; ++y)
        for (int x = 0; x < image_.width; ++x) {
            const Rgb a = image_.At(x, y), b = single.At(x, y);
            if (a.r != b.r || a.g != b.g || a.b != b.b) ++differing;
        }
    EXPECT_EQ(differing, 0);
    single.Release();
}

}  // namespace
}  // namespace rollworks
