// The window bench as it is run: the rollworks executable under SDL's offscreen driver times
// the game's frames only once every saved ball is out (more than a player's build may hold),
// on the finished build, and reports the frames it was asked for.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace rollworks {
namespace {

// The value of `key=` in the bench's line, or -1.
long Field(const std::string& line, const std::string& key) {
    const std::size_t at = line.find(" " + key + "=");
    return at == std::string::npos ? -1 : std::strtol(line.c_str() + at + key.size() + 2, nullptr, 10);
}

TEST(WindowBenchTest, TimesTheFramesOnceEverySavedBallIsOut) {
    const std::string command =
        "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 "
        "ROLLWORKS_ASSETS=" ROLLWORKS_SOURCE_DIR "/assets " ROLLWORKS_EXECUTABLE
        " bench window --balls 25 --seconds 0.5 2>/dev/null";
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe.get())) output += buffer;
    ASSERT_EQ(output.rfind("window balls=25 ", 0), 0u) << output;
    EXPECT_EQ(Field(output, "live"), 25) << output;
    EXPECT_EQ(Field(output, "rolling"), 25) << output;
    EXPECT_EQ(Field(output, "frames"), 30) << output;
    const std::size_t pieces = output.find(" pieces=");
    ASSERT_NE(pieces, std::string::npos);
    int placed = 0, count = 0;
    ASSERT_EQ(std::sscanf(output.c_str() + pieces, " pieces=%d/%d", &placed, &count), 2);
    EXPECT_GT(count, 1);
    EXPECT_EQ(placed, count);
    EXPECT_GT(Field(output, "draw_calls"), 0) << output;
}

}  // namespace
}  // namespace rollworks
