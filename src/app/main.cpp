// rollworks: the game. Until the window backends land it runs the game loop headless.
#include <iostream>

#include "app/CommandLine.h"
#include "engine/core/FrameLoop.h"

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
    FrameLoop loop;
    auto scene = std::make_unique<Scene>("Game");
    scene->BeginLoad();
    scene->EndLoad();
    loop.SetScene(std::move(scene));
    const long frames = parsed.options.frames.value_or(600);
    for (long frame = 0; frame < frames; ++frame) loop.Step(1.0f / 60.0f);
    loop.Shutdown();
    return 0;
}
