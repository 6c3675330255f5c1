// The frame system that draws: at the draw phase it builds the scene's draw list for the main
// camera and the interface's triangles, and hands both to the OpenGL renderer. It keeps the
// CPU time that building and submitting took, for the debug overlay and the benchmarks.
#pragma once

#include "app/UiDrawList.h"
#include "engine/core/FrameLoop.h"
#include "engine/render/SceneDrawList.h"

namespace rollworks {

class GlRenderer;

class FrameRenderer : public FrameSystem {
public:
    explicit FrameRenderer(GlRenderer& renderer) : renderer_(renderer) {}

    void OnDraw() override;

    // Milliseconds of CPU time the last frame's building and submission took.
    double submitMilliseconds() const { return submitMilliseconds_; }
    int drawCalls() const;
    std::size_t meshTriangles() const;
    const SceneDrawList& sceneList() const { return sceneList_; }

private:
    GlRenderer& renderer_;
    SceneDrawList sceneList_;
    UiDrawList uiList_;
    double submitMilliseconds_ = 0;
};

}  // namespace rollworks
