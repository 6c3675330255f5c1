// rollworks: the game, in a window or headless.
#include <unistd.h>

#include <iostream>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/OpenAlAudioBackend.h"
#include "app/ProcessSignals.h"
#include "app/SeededRun.h"
#include "app/StartClock.h"
#include "app/WindowApp.h"
#include "app/autoplay/AutoplaySession.h"
#include "app/bench/HotLoopCommand.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Input.h"
#include "game/core/SaveDump.h"

namespace {

// No window, no GL: the frame loop at a steady 1/60 s per frame, as fast as it goes.
int RunHeadless(const rollworks::Options& options) {
    using namespace rollworks;
    Input::SetScreenSize({WindowApp::kDefaultWidth, WindowApp::kDefaultHeight});
    GameSession session;
    std::string error;
    if (!session.Start(options, error)) {
        std::cerr << "rollworks: " << error << "\n";
        return 1;
    }
    const double readyAt = MillisecondsSinceStart();
    if (options.autoplay) {
        const int code = RunHeadlessAutoplay(session.loop(), options, std::cout, std::cerr, isatty(STDOUT_FILENO) != 0);
        session.loop().Shutdown();
        return code;
    }
    const long frames = options.frames.value_or(600);
    for (long frame = 0; frame < frames && !StopSignalReceived(); ++frame) {
        session.loop().Step(1.0f / 60.0f);
        if (options.verbose) ReportFirstFrame(std::cerr, readyAt);
    }
    session.loop().Shutdown();
    return 0;
}

// `rollworks save dump FILE`: the save file as JSON.
int RunSaveCommand(const std::vector<std::string>& args) {
    if (args.size() != 3 || args[1] != "dump") {
        std::cerr << "rollworks: usage: rollworks save dump FILE\n";
        return 2;
    }
    return rollworks::RunSaveDump(args[2], std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace rollworks;
    MarkProcessStart();
    InstallProcessSignals();
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "save") return RunSaveCommand(args);
    if (!args.empty() && args[0] == "bench") return RunBenchCommand(args, std::cout, std::cerr);
    const ParseResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "rollworks: " << parsed.error << "\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << UsageText();
        return 0;
    }
    if (parsed.options.seed || parsed.options.autoplay) SeedRun(parsed.options.seed.value_or(Options::kDefaultSeed));
    int code = 0;
    if (parsed.options.headless) {
        code = RunHeadless(parsed.options);
    } else {
        // Sound only with a window; without a sound card this is the silent backend.
        AudioDevice::SetBackend(CreateOpenAlAudioBackendOrNull());
        code = WindowApp::Run(parsed.options);
        AudioDevice::SetBackend(nullptr);
    }
    if (const int signal = StopSignalReceived())
        std::cerr << "rollworks: ended on " << SignalName(signal) << " as a closed window ends\n";
    return code;
}
