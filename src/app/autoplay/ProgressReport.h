// What an auto-play run shows of the game: one line per minute of play (time, set and build,
// money, income per second, balls by level, pieces placed, purchases so far), the moments each
// build and set was reached, the longest wait with nothing affordable, and the summary at the
// end. It watches the game (the wallet, the
// sets, the balls, the purchase buttons' presses) and never changes it.
#pragma once

#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"

namespace rollworks {

class BallSpawnManager;
class InteractableButton;
class LevelSetManager;
class NewBoxButton;
class Scene;
class ScoreManager;
class ScreenReader;

class ProgressReport {
public:
    enum Purchase { Balls, Merges, Bricks, Builds, Boxes, PurchaseKinds };
    struct Sample {
        double time;
        double money;
        double income;  // per second, over the last half minute
    };
    struct Unlock {
        double time;
        int set;    // from 1
        int build;  // from 1
    };

    explicit ProgressReport(std::ostream& out) : out_(out) {}
    ~ProgressReport();
    ProgressReport(const ProgressReport&) = delete;
    ProgressReport& operator=(const ProgressReport&) = delete;

    // Called before each line is printed (the progress bar clears itself from the terminal).
    void SetBeforeLine(std::function<void()> beforeLine) { beforeLine_ = std::move(beforeLine); }
    // After every frame: reads the game, prints the minute's line when one is due.
    void Observe(const Scene& scene, ScreenReader& screen);
    void PrintSummary(double wallSeconds, const std::string& saveLine) const;

    // Seconds of play so far: frame time, which the game's pauses and speed-ups leave alone.
    double time() const { return time_; }
    const std::vector<Sample>& samples() const { return samples_; }
    const std::vector<Unlock>& unlocks() const { return unlocks_; }
    int purchases(Purchase kind) const { return purchases_[kind]; }
    int highestBallLevel() const { return highestLevel_; }
    // The current set and build (from 1; 0 before the game shows one) and its pieces placed.
    int set() const { return set_; }
    int build() const { return build_; }
    int piecesPlaced() const { return piecesPlaced_; }
    // Live balls of the current build by level (index 0 is level 1).
    const std::array<int, 10>& ballsByLevel() const { return ballsByLevel_; }
    // The longest time the purchase buttons were on show with none of them pressable (nothing
    // affordable, or usable), and when it ended. Time without any of them on show (an
    // unboxing) neither counts nor ends a wait.
    double longestWait() const { return longestWait_; }
    double longestWaitEnd() const { return longestWaitEnd_; }

    // "m:ss" (and "h:mm:ss" from an hour on).
    static std::string Clock(double seconds);

private:
    void BindButtons(ScreenReader& screen);
    void Unbind();
    void ReadProgress(const Scene& scene);
    void MeasureWait(double elapsed);
    void PrintLine();
    double IncomeOver(double window) const;

    std::ostream& out_;
    std::function<void()> beforeLine_;
    double time_ = 0;
    double nextLine_ = 60;
    double nextSample_ = 0;
    unsigned long observations_ = 0;

    Ref<ScoreManager> wallet_;
    double money_ = 0;
    double earned_ = 0;  // every rise of the money, so purchases do not hide the income
    // (time, earned) once per second, for the incomes over a window.
    std::deque<std::pair<double, double>> earnings_;

    Ref<LevelSetManager> sets_;
    Ref<BallSpawnManager> balls_;
    int set_ = 0, build_ = 0, piecesPlaced_ = 0, pieceCount_ = 0;
    std::array<int, 10> ballsByLevel_{};
    int highestLevel_ = 0;

    std::array<Ref<InteractableButton>, PurchaseKinds> buttons_;
    std::array<Connection, PurchaseKinds> connections_;
    std::array<std::size_t, PurchaseKinds> subscribers_{};  // the list's length once this one joined
    Ref<NewBoxButton> boxButton_;
    Connection boxConnection_;
    std::array<int, PurchaseKinds> purchases_{};
    double wait_ = 0, longestWait_ = 0, longestWaitEnd_ = 0;

    std::vector<Sample> samples_;
    std::vector<Unlock> unlocks_;
};

}  // namespace rollworks
