// The frame system that builds the frame to draw: at the draw phase it fills a frame packet
// with the scene's draw list for the main camera, the interface's triangles, the drawable
// size, copies of the materials the draw list points at and of the glyph atlas when it grew,
// for the render thread to draw while the next frame runs. It keeps the CPU time that building
// took, for the debug overlay and the benchmarks.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "app/FramePacket.h"
#include "app/UiDrawList.h"
#include "engine/core/FrameLoop.h"

namespace rollworks {

class FrameRenderer : public FrameSystem {
public:
    // `next` gives the packet each frame is built into.
    explicit FrameRenderer(std::function<FramePacket&()> next) : next_(std::move(next)) {}

    void OnDraw() override;
    // A disabled renderer builds nothing: the frame is stepped but not drawn.
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // Milliseconds of CPU time the last frame's building took.
    double buildMilliseconds() const { return buildMilliseconds_; }

private:
    void CopyMaterials(FramePacket& packet);

    std::function<FramePacket&()> next_;
    UiDrawList uiList_;
    std::vector<std::pair<const Material*, const Material*>> materialCopies_;  // library, copy
    AtlasImage glyphs_;
    long frames_ = 0;
    double buildMilliseconds_ = 0;
    bool enabled_ = true;
};

}  // namespace rollworks
