// Where the game's two analytics reports go: a local log file, a record in tests, or nowhere.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rollworks {

class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend() = default;
    virtual void MainMenuLoaded() = 0;
    virtual void LevelStarted(std::int32_t level) = 0;
};

// Until the app installs a backend, reports are dropped.
class NullAnalyticsBackend : public AnalyticsBackend {
public:
    void MainMenuLoaded() override {}
    void LevelStarted(std::int32_t) override {}
};

// Keeps every report, in order, for tests: "main_menu_loaded" or "level_started <n>".
class RecordingAnalyticsBackend : public AnalyticsBackend {
public:
    void MainMenuLoaded() override { calls.push_back("main_menu_loaded"); }
    void LevelStarted(std::int32_t level) override { calls.push_back("level_started " + std::to_string(level)); }
    std::vector<std::string> calls;
};

}  // namespace rollworks
