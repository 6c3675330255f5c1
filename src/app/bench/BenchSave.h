// The player's state the in-game benches start from, written with the game's own save
// operations into a data folder of the bench's own: the first build of the second set with
// every piece placed and a given number of level-1 balls, the tutorial done, no unboxing due.
#pragma once

#include <filesystem>
#include <string>

namespace rollworks {

class BallSpawnManager;
class FrameLoop;

// One bench run's data: a new data folder of this process's own (under the system's temporary
// folder), set in `SaveSystem`, holding the save with `balls` balls, written and unloaded again
// so the game reads it back from the file as at a launch; the game's clocks and tasks start
// afresh. When the run ends, on every way out, the loaded save and the folder go.
class BenchRun {
public:
    explicit BenchRun(int balls);
    ~BenchRun();
    BenchRun(const BenchRun&) = delete;
    BenchRun& operator=(const BenchRun&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};
// The scene's ball spawner with its add-balls limit raised to `balls` (a player's build stops
// at fewer); nullptr with `error` set when the scene has none.
BallSpawnManager* RaiseBallLimit(FrameLoop& loop, int balls, std::string& error);

// The pieces of the build on show that are in place, of all its pieces: both 0 without one.
struct BuildProgress {
    int placed = 0;
    int count = 0;
};
BuildProgress CurrentBuildProgress(const FrameLoop& loop);

}  // namespace rollworks
