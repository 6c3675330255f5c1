// Appends one JSON line per report to analytics.jsonl in the data folder, with the time of the
// report in UTC:
//   {"time":"2026-12-23T14:05:09.123Z","event":"main_menu_loaded"}
//   {"time":"2026-12-23T14:05:09.123Z","event":"level_started","level":25}
// Each line is written and flushed on its own, so a crash loses at most the report in flight.
// A failed write is dropped, as the game drops every file error, and remembered for the app.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/services/AnalyticsBackend.h"

namespace rollworks {

class JsonLinesAnalyticsBackend : public AnalyticsBackend {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // `clock` gives the report times; the system clock when empty.
    explicit JsonLinesAnalyticsBackend(std::filesystem::path dataFolder, Clock clock = {});

    void MainMenuLoaded() override;
    void LevelStarted(std::int32_t level) override;

    const std::filesystem::path& file() const { return file_; }
    // The last write error, naming the file; empty while every write succeeded.
    const std::string& lastError() const { return lastError_; }

    // The report time as written: ISO 8601, UTC, milliseconds.
    static std::string FormatTime(std::chrono::system_clock::time_point time);

private:
    void Append(const std::string& eventFields);

    std::filesystem::path file_;
    Clock clock_;
    std::string lastError_;
};

}  // namespace rollworks
