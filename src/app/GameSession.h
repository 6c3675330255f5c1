// What a run of the game needs with or without a window: every component type registered,
// the asset folders and the data folder set, the materials loaded, the chosen scene built
// (again on each reload) with the geometry of the builds it shows, and the engine's frame systems that do not draw in
// the loop: the interface's events, physics, value animations, particles and trails, sound, cameras and animation
// controllers.
#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "content/BuildGeometry.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/systems/StandardSystems.h"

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
    // The systems outlive the loop that calls them. The builds' geometry runs first in each
    // phase, before physics and drawing may need it; the engine's own follow in their order.
    BuildGeometry geometry_{templates_};
    StandardSystems systems_;
    FrameLoop loop_;
};

}  // namespace rollworks
