// What a run of the game needs with or without a window: every component type registered,
// the materials loaded, the chosen scene built (again on each reload) and the engine's frame
// systems that do not draw (the interface's events, particles and trails) in the loop.
#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/render/EffectSimulator.h"
#include "engine/ui/UiEventSystem.h"

namespace rollworks {

class GameSession {
public:
    GameSession();
    ~GameSession();

    // False with a one-line reason (naming the file and field) when content cannot be loaded.
    bool Start(const Options& options, std::string& error);
    FrameLoop& loop() { return loop_; }

private:
    std::unique_ptr<Scene> BuildScene(std::string& error);

    std::string sceneName_;
    TemplateLibrary templates_;
    // The systems outlive the loop that calls them.
    UiEventSystem interfaceEvents_;
    EffectSimulator effects_;
    FrameLoop loop_;
};

}  // namespace rollworks
