// Haptics requests and the analytics line format.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/services/JsonLinesAnalyticsBackend.h"

namespace rollworks::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// Calls on the static Haptics and Analytics functions are followed to the installed backend, and
// the JSON lines backend is followed on to its file. Installed backends are shared by the whole
// process, so the fixture removes them after each test, together with its temporary folder. The
// time comes from a callable that the test supplies, which makes the written lines predictable to
// the millisecond. The recording backends keep calls in memory for comparison.
class ServicesTest : public ::testing::Test {
protected:
    // The process number keeps test programs that run side by side apart. Leftovers under the same
    // number are deleted, and the folder itself is not created here.
    ServicesTest() : folder(fs::temp_directory_path() / ("rollworks-services-" + std::to_string(getpid()))) {
        fs::remove_all(folder);
    }
    ~ServicesTest() override {
        fs::remove_all(folder);
        // The installed backend may hold a clock that refers to a local variable of the finished
        // test, so it must not stay in use.
        Analytics::SetBackend(nullptr);
        Haptics::SetBackend(nullptr);
    }
    // Returns an empty list if the file does not exist. The line breaks are not part of the
    // returned texts.
    std::vector<std::string> Lines() const {
        std::ifstream in(folder / "data" / "analytics.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    fs::path folder;
};

TEST_F(ServicesTest, HapticsReachTheInstalledBackend) {
    Haptics::Play(HapticType::Success, true);  // the desktop backend drops it quietly
    auto recording = std::make_unique<RecordingHapticsBackend>();
    // Taken before the move, because the unique pointer is empty afterwards. It stays usable as
    // long as this backend is installed.
    RecordingHapticsBackend* record = recording.get();
    Haptics::SetBackend(std::move(recording));
    Haptics::Play(HapticType::LightImpact, true);
    Haptics::Play(HapticType::RigidImpact, false);
    EXPECT_EQ(record->calls, (std::vector<RecordingHapticsBackend::Call>{{HapticType::LightImpact, true},
                                                                         {HapticType::RigidImpact, false}}));
}

TEST_F(ServicesTest, AnalyticsAppendsOneTimestampedJsonLinePerReport) {
    const auto start = sys_days{2026y / 12 / 23} + 14h + 5min + 9s + 123ms;
    auto now = start;
    // The clock captures the variable by reference, so advancing it later changes the time of the
    // following reports.
    Analytics::SetBackend(std::make_unique<JsonLinesAnalyticsBackend>(folder / "data", [&] { return now; }));
    Analytics::MainMenuLoaded();
    Analytics::LevelStarted(25);
    // Carries over into the seconds: 09.123 plus 1.001 gives 10.124.
    now += 1001ms;
    // The smallest int. It is written as a difference because 2147483648 by itself does not fit an
    // int.
    Analytics::LevelStarted(-2147483647 - 1);

    // A second run appends to the same file.
    Analytics::SetBackend(std::make_unique<JsonLinesAnalyticsBackend>(folder / "data", [&] { return now; }));
    Analytics::MainMenuLoaded();

    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           R"({"time":"2026-12-23T14:05:09.123Z","event":"main_menu_loaded"})",
                           R"({"time":"2026-12-23T14:05:09.123Z","event":"level_started","level":25})",
                           R"({"time":"2026-12-23T14:05:10.124Z","event":"level_started","level":-2147483648})",
                           R"({"time":"2026-12-23T14:05:10.124Z","event":"main_menu_loaded"})",
                       }));
    // With exceptions switched off, the parser returns a discarded value for a bad line instead of
    // throwing.
    for (const std::string& line : Lines()) EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded());
}

TEST_F(ServicesTest, UnwritableFileIsRememberedNotThrown) {
    fs::create_directories(folder);
    // A plain file now occupies the folder's path, so no file can be opened beneath it. The
    // temporary stream closes at the end of the statement.
    std::ofstream(folder / "data") << "a file where the folder should be";
    JsonLinesAnalyticsBackend backend(folder / "data");
    backend.MainMenuLoaded();
    EXPECT_EQ(backend.lastError(),
              (folder / "data" / "analytics.jsonl").string() + ": cannot append the analytics line");
}

TEST(AnalyticsTimeTest, FormatsUtcWithMilliseconds) {
    EXPECT_EQ(JsonLinesAnalyticsBackend::FormatTime(system_clock::time_point{}), "1970-01-01T00:00:00.000Z");
    // Before the epoch the time has to be rounded down to the second: -1 ms is second -1 plus 999
    // ms. Rounding towards zero would leave a negative millisecond part.
    EXPECT_EQ(JsonLinesAnalyticsBackend::FormatTime(system_clock::time_point{} - 1ms), "1969-12-31T23:59:59.999Z");
}

TEST(AnalyticsRecordingTest, KeepsTheOrderOfReports) {
    RecordingAnalyticsBackend record;
    record.MainMenuLoaded();
    record.LevelStarted(112);
    // The recorder writes the event name and, where there is one, the level after a space.
    EXPECT_EQ(record.calls, (std::vector<std::string>{"main_menu_loaded", "level_started 112"}));
}

}  // namespace
}  // namespace rollworks::testing
