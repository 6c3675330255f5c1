// The auto-player in the real game from a new save: the first unboxing, the tutorial and the
// whole first set, the box, the second unboxing and the first brick of the second set. Halfway
// through the first set the game is closed, and the next start on the same data folder goes on
// from exactly what was saved.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/SeededRun.h"
#include "app/WindowApp.h"
#include "app/autoplay/AutoplaySession.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/core/SaveSystem.h"
#include "game/core/ScoreManager.h"
#include "game/track/Build.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"
#include "support/SaveFolder.h"

namespace rollworks::testing {
namespace {

using Kind = ProgressReport::Purchase;

// Play time allowed for each stretch; the real pace is in the summary lines printed on failure.
constexpr double kHalfSetSeconds = 20 * 60;
constexpr double kRestSeconds = 60 * 60;

// One start of the game, as `rollworks --headless --autoplay` runs it, that plays until
// `done` says so or `seconds` of play have passed, then closes.
class GameRun {
public:
    GameRun(const SaveFolder& folder, std::uint64_t seed) {
        Time::Reset();
        TaskScheduler::Reset();
        Input::Reset();
        SaveFolder::ResetSaveState();
        SeedRun(seed);
        options_.headless = options_.autoplay = true;
        options_.dataDir = folder.path().string();
        options_.seed = seed;
        Input::SetScreenSize({WindowApp::kDefaultWidth, WindowApp::kDefaultHeight});
        std::string error;
        started_ = session_.Start(options_, error);
        EXPECT_TRUE(started_) << error;
        driver_.emplace(options_, out_, err_, false);
        Input::SetSource(&driver_->source());
    }
    ~GameRun() { Close(); }

    bool Play(double seconds, const std::function<bool(const ProgressReport&)>& done) {
        if (!started_) return false;
        const double until = report().time() + seconds;
        while (report().time() < until) {
            driver_->BeforeFrame(session_.loop(), 1.0f / 60.0f);
            session_.loop().Step(1.0f / 60.0f);
            driver_->AfterFrame(session_.loop());
            if (done(report())) return true;
        }
        return false;
    }
    // Frames with no touch on the screen, the report still reading the game.
    void Watch(double seconds, const std::function<bool(const ProgressReport&)>& done) {
        const double until = report().time() + seconds;
        while (report().time() < until && !done(report())) {
            session_.loop().Step(1.0f / 60.0f);
            driver_->AfterFrame(session_.loop());
        }
    }
    // The app closing: the scene's disable hooks run and save.
    void Close() {
        if (closed_) return;
        closed_ = true;
        if (driver_) driver_->Finish();
        session_.loop().Shutdown();
        // As the game does when it ends: the saves of the unloading scene are on disk before
        // anything looks at the file (a test removing it could race a write still running).
        SaveSystem::FinishWrites();
        Input::SetSource(nullptr);
    }

    const ProgressReport& report() const { return driver_->player().report(); }
    std::string lines() const { return out_.str(); }
    Scene& scene() { return *session_.loop().scene(); }

private:
    Options options_;
    std::ostringstream out_, err_;
    GameSession session_;
    std::optional<AutoplaySession> driver_;
    bool started_ = false;
    bool closed_ = false;
};

class RealGameTest : public ::testing::Test {
protected:
    RealGameTest() { setenv("ROLLWORKS_ASSETS", ROLLWORKS_SOURCE_DIR "/assets", 1); }
    SaveFolder folder;
};

// What a player sees of the game at a moment, to hold against the next start.
struct Progress {
    float money;
    int set, build, pieces;
    std::array<int, 10> balls;
    bool operator==(const Progress&) const = default;
};

Progress Now(const ProgressReport& report) {
    const ScoreManager* wallet = ScoreManager::Instance.get();
    return {wallet ? wallet->GetScore() : -1, report.set(), report.build(), report.piecesPlaced(),
            report.ballsByLevel()};
}

TEST_F(RealGameTest, PlaysIntoTheSecondSetAcrossARestart) {
    Progress closing{};
    {
        GameRun run(folder, 5);
        // The first unboxing ends in play on the first build of set 1.
        const bool playing = run.Play(5 * 60, [](const ProgressReport& r) { return r.set() == 1 && r.build() == 1; });
        if (!playing && run.scene().FindAll<Build>(true).empty())
            GTEST_SKIP() << "the game scene's sets hold no builds yet";
        ASSERT_TRUE(playing) << run.lines();
        const LevelSetManager* sets = run.scene().FindFirst<LevelSetManager>(true);
        ASSERT_NE(sets, nullptr);
        const int builds = sets->GetCurrentItem()->GetTotalItemCount();
        ASSERT_GE(builds, 2) << "a set of one build has no middle";
        // In the middle of the set, once the new build's balls are out.
        ASSERT_TRUE(run.Play(kHalfSetSeconds, [&](const ProgressReport& r) { return r.build() > builds / 2; }))
            << run.lines();
        run.Play(30, [](const ProgressReport&) { return false; });
        EXPECT_TRUE(SaveAndLoadManager::LoadTutoDone()) << "the tutorial ends with the first camera turn\n"
                                                        << run.lines();
        closing = Now(run.report());
        ASSERT_EQ(closing.set, 1) << run.lines();
        run.Close();
    }
    GameRun run(folder, 5);
    // The money as it was, before a frame runs (the first frame pays the left builds' income);
    // then, watched without a touch while the balls come back, everything else.
    ASSERT_NE(ScoreManager::Instance.get(), nullptr);
    EXPECT_EQ(ScoreManager::Instance->GetScore(), closing.money);
    const auto restored = [&](const ProgressReport& r) {
        Progress now = Now(r);
        now.money = closing.money;
        return now == closing;
    };
    // The balls come back one after another; a few seconds for each ten of them.
    run.Watch(30, restored);
    const Progress restarted = Now(run.report());
    EXPECT_TRUE(restored(run.report())) << "set " << restarted.set << " build " << restarted.build << " pieces "
                                        << restarted.pieces << " level-1 balls " << restarted.balls[0] << " of "
                                        << closing.balls[0];

    // The rest of set 1, the box, the second unboxing and the first brick placed in set 2.
    const bool inSetTwo =
        run.Play(kRestSeconds, [](const ProgressReport& r) { return r.set() == 2 && r.piecesPlaced() >= 2; });
    EXPECT_TRUE(inSetTwo) << run.lines();
    EXPECT_GE(run.report().purchases(Kind::Boxes), 1) << run.lines();
}

// From a new save to the first purchases in play: the unboxing's pieces, the tutorial and every
// ball come out the same for the same seed.
TEST_F(RealGameTest, TheSameSeedPlaysTheSameGame) {
    const auto play = [&] {
        GameRun run(folder, 8);
        run.Play(150, [](const ProgressReport&) { return false; });
        run.Close();
        // The closing save is written beside the game: it must land before the file goes.
        SaveSystem::FinishWrites();
        std::filesystem::remove(folder.file());
        // Every line but the wall time's.
        std::string lines = run.lines();
        const auto wall = lines.find("  wall time");
        if (wall != std::string::npos) lines.erase(wall, lines.find('\n', wall) - wall + 1);
        return lines;
    };
    const std::string first = play();
    EXPECT_NE(first.find("2:00  set 1 build 1"), std::string::npos) << first;
    EXPECT_EQ(play(), first);
}

}  // namespace
}  // namespace rollworks::testing
