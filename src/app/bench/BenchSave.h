// The player's state the in-game benches start from, written with the game's own save
// operations into a data folder of the bench's own: the first build of the second set with
// every piece placed and a given number of level-1 balls, the tutorial done, no unboxing due.
#pragma once

#include <filesystem>
#include <string>

namespace rollworks {

class BallSpawnManager;
class FrameLoop;

// A new, empty data folder for this process's bench run (under the system's temporary folder).
std::filesystem::path MakeBenchDataFolder();
// Writes the save into the data folder set in `SaveSystem`, and unloads it again, so the game
// reads it back from the file as at a launch.
void WriteBenchSave(int balls);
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
