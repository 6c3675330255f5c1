// rollworks: the game, in a window or headless.
#include <iostream>

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/OpenAlAudioBackend.h"
#include "app/SeededRun.h"
#include "app/StartClock.h"
#include "app/ThreadChoice.h"
#include "app/WindowApp.h"
#include "app/bench/HotLoopCommand.h"
#include "engine/audio/AudioDevice.h"
#include "game/core/SaveDump.h"

namespace {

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
    ThreadChoice::FromEnvironment().Apply();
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
    if (parsed.options.headless) return RunHeadless(parsed.options);
    // Sound only with a window; without a sound card this is the silent backend.
    AudioDevice::SetBackend(CreateOpenAlAudioBackendOrNull());
    const int code = WindowApp::Run(parsed.options);
    AudioDevice::SetBackend(nullptr);
    return code;
}
