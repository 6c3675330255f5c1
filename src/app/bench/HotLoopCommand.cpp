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

// A bad bench command line: its one-line reason, and exit code 2.
bool Refused(const std::string& error, std::ostream& err) {
    if (error.empty()) return false;
    err << "rollworks: " << error << "\n";
    return true;
}

int RunGameBenchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const GameBenchParseResult parsed = ParseGameBenchCommandLine({args.begin() + 2, args.end()});
    if (Refused(parsed.error, err)) return 2;
    for (const long balls : BenchBallCounts(parsed.options.balls)) {
        std::string error;
        const GameBenchResult r = RunGameBench(static_cast<int>(balls), parsed.options.seconds, error);
        if (!error.empty()) {
            err << "rollworks: " << error << "\n";
            return 1;
        }
        char line[400];
        std::snprintf(line, sizeof line,
                      "game balls=%d live=%d rolling=%d pieces=%d/%d frames=%ld game_seconds=%.1f "
                      "game_speed=%.2f raw_speed=%.2f game_share=%.2f raw_bodies=%d raw_others=%d "
                      "raw_respawns=%ld\n",
                      r.balls, r.liveBalls, r.rollingBalls, r.piecesPlaced, r.pieceCount, r.frames, r.gameSeconds,
                      r.gameSpeed(), r.rawSpeed(), r.rawSpeed() > 0 ? r.gameSpeed() / r.rawSpeed() : 0, r.rawBodies,
                      r.rawOthers, r.rawRespawns);
        out << line << std::flush;
    }
    return 0;
}

// Seconds of game time timed per ball count in the window unless --seconds says otherwise.
constexpr double kWindowSeconds = 10;

int RunWindowBenchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const GameBenchParseResult parsed = ParseGameBenchCommandLine({args.begin() + 2, args.end()}, kWindowSeconds);
    if (Refused(parsed.error, err)) return 2;
    // The game's sound as in a window of the game; without a sound card, the silent backend.
    AudioDevice::SetBackend(CreateOpenAlAudioBackendOrNull());
    int code = 0;
    for (const long balls : BenchBallCounts(parsed.options.balls)) {
        std::string error;
        const WindowBenchResult r = RunWindowBench(static_cast<int>(balls), parsed.options.seconds, error);
        if (!error.empty()) {
            err << "rollworks: " << error << "\n";
            code = 1;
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
    AudioDevice::SetBackend(nullptr);
    return code;
}

}  // namespace

int RunBenchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() >= 2 && args[1] == "game") return RunGameBenchCommand(args, out, err);
    if (args.size() >= 2 && args[1] == "window") return RunWindowBenchCommand(args, out, err);
    if (args.size() < 2 || args[1] != "hotloop") {
        err << "rollworks: usage: rollworks bench hotloop [--balls N] [--steps N]\n"
               "       rollworks bench game [--balls N] [--seconds S]\n"
               "       rollworks bench window [--balls N] [--seconds S]\n";
        return 2;
    }
    const HotLoopParseResult parsed = ParseHotLoopCommandLine({args.begin() + 2, args.end()});
    if (Refused(parsed.error, err)) return 2;
    for (const long balls : BenchBallCounts(parsed.options.balls)) {
        out << HotLoopLine(RunHotLoop(static_cast<int>(balls), parsed.options.steps)) << "\n";
    }
    return 0;
}

}  // namespace rollworks
