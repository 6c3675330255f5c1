// The game in its window, timed: the game scene started from the bench save (the first build
// of the second set with every piece placed and N level-1 balls), its balls restored, settled,
// then a number of frames timed one by one, back to back as the game runs them (the picture of
// one frame is drawn on the render thread while the next one's step runs). The restore, one
// ball per 0.25 s of game time as in the game, runs in frames of the longest game step a frame
// may take, so a thousand balls are out after a thousand drawn frames instead of 15,000. The
// run is seeded, so every run plays the same game.
#pragma once

#include <string>

#include "app/FrameTimeReport.h"

namespace rollworks {

struct WindowBenchResult {
    int balls = 0;         // asked for
    int liveBalls = 0;     // the spawner's live balls when timing starts
    int rollingBalls = 0;  // of those, moving faster than a crawl when timing ends
    int piecesPlaced = 0;  // pieces of the build in place, of `pieceCount`
    int pieceCount = 0;
    FrameTimeReport::Figures frames;  // the timed frames
    // Medians over the timed frames of the parts of a frame (see WindowFrameCost).
    double workMs = 0, drawMs = 0, finishMs = 0;
    long meshTriangles = 0;
    // The render thread's time per frame, of it handing draw calls to GL, and the main
    // thread's wait to hand a frame over.
    double renderMs = 0, glMs = 0, waitMs = 0;
    double cpuMsPerFrame = 0;       // CPU time of all the process's threads per timed frame
    double restoreWallSeconds = 0;  // from the first frame until the balls had settled
};

// Empty `error` when the run happened. The save goes to a fresh folder of its own.
WindowBenchResult RunWindowBench(int balls, double seconds, std::string& error);

}  // namespace rollworks
