// rollworks: the game, in a window or headless, and its subcommands.
#include <iostream>

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/OpenAlAudioBackend.h"
#include "app/OutputFiles.h"
#include "app/ProcessSignals.h"
#include "app/SeededRun.h"
#include "app/StartClock.h"
#include "app/ThreadChoice.h"
#include "app/WindowApp.h"
#include "app/bench/HotLoopCommand.h"
#include "engine/audio/AudioDevice.h"
#include "game/core/SaveDump.h"

// Exit codes: 2 for a bad command line, 1 for a refused output file, 0 after help, otherwise
// whatever the chosen command or run returns.
int main(int argc, char** argv) {
    using namespace rollworks;
    MarkProcessStart();
    InstallProcessSignals();
    ThreadChoice::FromEnvironment().Apply();
    const Invocation invocation = ParseInvocation({argv + 1, argv + argc});
    // Tested before help, so a command line with an error is refused even if it also asks for
    // help.
    if (!invocation.error.empty()) {
        std::cerr << "rollworks: " << invocation.error << "\n";
        return 2;
    }
    if (!invocation.help.empty()) {
        std::cout << invocation.help;
        return 0;
    }
    switch (invocation.command) {
        case Invocation::Command::SaveDump:
            return RunSaveDump(invocation.saveFile, std::cout, std::cerr);
        // Save dump and benches return from the switch, so the output file check and seeding below
        // apply to the game alone.
        case Invocation::Command::BenchHotLoop:
        case Invocation::Command::BenchGame:
        case Invocation::Command::BenchWindow:
            return RunBenchCommand(invocation, std::cout, std::cerr);
        case Invocation::Command::Game:
            break;
    }
    const Options& options = invocation.options;
    if (const std::string error = CheckOutputFiles(options); !error.empty()) {
        std::cerr << "rollworks: " << error << "\n";
        return 1;
    }
    // Auto-play without a seed gets the default one, so it is seeded too; ordinary play is seeded
    // only on request.
    if (options.seed || options.autoplay) SeedRun(options.seed.value_or(Options::kDefaultSeed));
    int code = 0;
    if (options.headless) {
        code = RunHeadless(options);
    } else {
        // Sound only with a window; without a sound card this is the silent backend.
        AudioDevice::SetBackend(CreateOpenAlAudioBackendOrNull());
        code = WindowApp::Run(options);
        AudioDevice::SetBackend(nullptr);
    }
    // A stop signal adds this line but leaves the exit code as the run set it.
    if (const int signal = StopSignalReceived())
        std::cerr << "rollworks: ended on " << SignalName(signal) << " as a closed window ends\n";
    return code;
}
