/*
 * Turns each report into a line of JSON and appends it to a file. The report methods supply the
 * event's fields, and Append adds the time from the clock, writes the line and records the outcome
 * in the last error.
 */
#include "engine/services/JsonLinesAnalyticsBackend.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>

namespace rollworks {

JsonLinesAnalyticsBackend::JsonLinesAnalyticsBackend(std::filesystem::path dataFolder, Clock clock)
    : file_(std::move(dataFolder) / "analytics.jsonl"), clock_(std::move(clock)) {
    if (!clock_) clock_ = [] { return std::chrono::system_clock::now(); };
}

void JsonLinesAnalyticsBackend::MainMenuLoaded() {
    Append(R"("event":"main_menu_loaded")");
}

void JsonLinesAnalyticsBackend::LevelStarted(std::int32_t level) {
    Append(R"("event":"level_started","level":)" + std::to_string(level));
}

std::string JsonLinesAnalyticsBackend::FormatTime(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // One millisecond before 1970 is -1: the division gives seconds 0 and rest -1, which become -1
    // and 999, so the text ends in 23:59:59.999Z.
    const auto millis = duration_cast<milliseconds>(time.time_since_epoch()).count();
    // Floor division, so times before 1970 still get a millisecond part in 0..999.
    std::int64_t seconds = millis / 1000;
    std::int64_t rest = millis % 1000;
    if (rest < 0) {
        rest += 1000;
        --seconds;
    }
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(rest));
    return text;
}

// eventFields must be finished JSON members without the braces, since nothing is escaped here.
void JsonLinesAnalyticsBackend::Append(const std::string& eventFields) {
    const std::string line = R"({"time":")" + FormatTime(clock_()) + "\"," + eventFields + "}\n";
    // The error code keeps this from throwing; if the folder can't be made, opening the file fails
    // and is reported below.
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    // Flushing before the check brings buffered write errors into the stream's state.
    if (out) out << line << std::flush;
    if (!out) {
        lastError_ = file_.string() + ": cannot append the analytics line";
        return;
    }
    lastError_.clear();
}

}  // namespace rollworks
