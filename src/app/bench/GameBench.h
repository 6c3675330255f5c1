// The whole game, headless, against raw physics: the game scene with its content as the app
// loads it, started from a save at the first build of the second set with every piece placed
// and a given number of level-1 balls, stepped in fixed 1/60 s frames as fast as one core
// goes. Once the saved balls are all out and rolling, the same bodies, shapes and triggers
// are copied into a plain Bullet world (`RawPhysicsMirror`), and both are timed over as many
// frames.
#pragma once

#include <string>

namespace rollworks {

struct GameBenchResult {
    int balls = 0;         // asked for
    int liveBalls = 0;     // the spawner's live balls when timing starts
    int rollingBalls = 0;  // of those, moving faster than a crawl when timing ends
    int piecesPlaced = 0;  // pieces of the build in place, of `pieceCount`
    int pieceCount = 0;
    long frames = 0;  // timed frames of each side
    double gameSeconds = 0;
    double gameWallSeconds = 0;
    double rawWallSeconds = 0;
    int rawBodies = 0;
    int rawOthers = 0;
    long rawRespawns = 0;
    double gameSpeed() const { return gameWallSeconds > 0 ? gameSeconds / gameWallSeconds : 0; }
    double rawSpeed() const { return rawWallSeconds > 0 ? gameSeconds / rawWallSeconds : 0; }
};

// Empty `error` when the run happened. The save goes to a fresh folder of its own.
GameBenchResult RunGameBench(int balls, double seconds, std::string& error);

}  // namespace rollworks
