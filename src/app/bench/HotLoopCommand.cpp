/*
 * Runs the benchmark a parsed invocation names and prints one result line per ball count. The
 * counts come from `BenchBallCounts`, and each one is a separate run, so a failure in the game or
 * window bench leaves the earlier lines printed, writes the reason to `err` and returns 1. The hot
 * loop has no error to report and returns 0.
 */
#include "app/bench/HotLoopCommand.h"

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/OpenAlAudioBackend.h"
#include "app/bench/GameBench.h"
#include "app/bench/HotLoop.h"
#include "app/bench/WindowBench.h"
#include "engine/audio/AudioDevice.h"

namespace rollworks {
namespace {

int RunGameBenchCommand(const GameBenchOptions& options, std::ostream& out, std::ostream& err) {
    for (const long balls : BenchBallCounts(options.balls)) {
        std::string error;
        const GameBenchResult r = RunGameBench(static_cast<int>(balls), options.seconds, error);
        if (!error.empty()) {
            err << "rollworks: " << error << "\n";
            return 1;
        }
        char line[400];
        // The zero test keeps `game_share` from dividing by a raw speed of 0 and prints 0 instead;
        // a game speed of 30 against a raw speed of 40 prints 0.75. The buffer holds 399
        // characters and a terminator, so an added field must fit or the closing newline is cut
        // off.
        std::snprintf(line, sizeof line,
                      "game balls=%d live=%d rolling=%d pieces=%d/%d frames=%ld game_seconds=%.1f "
                      "game_speed=%.2f raw_speed=%.2f game_share=%.2f raw_bodies=%d raw_others=%d "
                      "raw_respawns=%ld\n",
                      r.balls, r.liveBalls, r.rollingBalls, r.piecesPlaced, r.pieceCount, r.frames, r.gameSeconds,
                      r.gameSpeed(), r.rawSpeed(), r.rawSpeed() > 0 ? r.gameSpeed() / r.rawSpeed() : 0, r.rawBodies,
                      r.rawOthers, r.rawRespawns);
        // Flushed per count, so a finished result is visible while the next count is still
        // running.
        out << line << std::flush;
    }
    return 0;
}

int RunWindowBenchCommand(const GameBenchOptions& options, std::ostream& out, std::ostream& err) {
    // The game's sound as in a window of the game; without a sound card, the silent backend.
    AudioDevice::SetBackend(CreateOpenAlAudioBackendOrNull());
    int code = 0;
    for (const long balls : BenchBallCounts(options.balls)) {
        std::string error;
        const WindowBenchResult r = RunWindowBench(static_cast<int>(balls), options.seconds, error);
        if (!error.empty()) {
            err << "rollworks: " << error << "\n";
            code = 1;
            // Leaves the loop rather than the function, so that the audio backend is still taken
            // down below.
            break;
        }
        char line[400];
        std::snprintf(line, sizeof line,
                      "window balls=%d live=%d rolling=%d pieces=%d/%d frames=%zu median_ms=%.1f p99_ms=%.1f "
                      "work_ms=%.1f draw_ms=%.1f finish_ms=%.1f cpu_ms_per_frame=%.1f draw_calls=%d draw_calls_most=%d "
                      "triangles=%ld restore_s=%.1f render_ms=%.1f gl_ms=%.1f wait_ms=%.1f\n",
                      r.balls, r.liveBalls, r.rollingBalls, r.piecesPlaced, r.pieceCount, r.frames.frames,
                      r.frames.medianMs, r.frames.percentile99Ms, r.workMs, r.drawMs, r.finishMs, r.cpuMsPerFrame,
                      r.frames.drawCallsMedian, r.frames.drawCallsMost, r.meshTriangles, r.restoreWallSeconds,
                      r.renderMs, r.glMs, r.waitMs);
        out << line << std::flush;
    }
    // Reached after success and failure alike, since the backend was set once for all the counts.
    AudioDevice::SetBackend(nullptr);
    return code;
}

}  // namespace

int RunBenchCommand(const Invocation& invocation, std::ostream& out, std::ostream& err) {
    if (invocation.command == Invocation::Command::BenchGame) return RunGameBenchCommand(invocation.bench, out, err);
    if (invocation.command == Invocation::Command::BenchWindow)
        return RunWindowBenchCommand(invocation.bench, out, err);
    // Any command other than the two above ends here as the hot loop; `main` passes in bench
    // commands only.
    const HotLoopOptions& options = invocation.hotLoop;
    for (const long balls : BenchBallCounts(options.balls)) {
        out << HotLoopLine(RunHotLoop(static_cast<int>(balls), options.steps)) << "\n";
    }
    return 0;
}

}  // namespace rollworks
