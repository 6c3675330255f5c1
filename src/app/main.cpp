// rollworks: the game, in a window or headless.
#include <iostream>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/WindowApp.h"
#include "engine/core/Input.h"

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
    const long frames = options.frames.value_or(600);
    for (long frame = 0; frame < frames; ++frame) session.loop().Step(1.0f / 60.0f);
    session.loop().Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace rollworks;
    const ParseResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "rollworks: " << parsed.error << "\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << UsageText();
        return 0;
    }
    if (parsed.options.headless) return RunHeadless(parsed.options);
    return WindowApp::Run(parsed.options);
}
