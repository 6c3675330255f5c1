// One frame as the main thread hands it to the render thread: everything the renderer reads,
// owned by the packet or unchanging while it is drawn. The scene's draw list points at its
// meshes in the mesh library (a mesh leaving it waits for the frame being drawn, see
// RenderThread) and at materials copied into the packet; the glyph atlas is
// a copy taken when it last grew.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/QuadVertex.h"
#include "engine/render/Material.h"
#include "engine/render/SceneDrawList.h"

namespace rollworks {

// A single-channel atlas image and its version, for the texture cache.
struct AtlasImage {
    std::shared_ptr<const std::vector<std::uint8_t>> pixels;
    std::uint64_t version = 0;
};

struct FramePacket {
    long frame = 0;  // counts from 1 as the frames are built
    bool hasScene = false;
    SceneDrawList scene;
    // The materials the scene's batches point at, as they were when the frame was built (a
    // material replaced under its name changes in place). Reserved before it is filled, so the
    // batches' pointers into it hold.
    std::vector<Material> materials;
    std::vector<QuadVertex> ui;
    glm::ivec2 drawableSize{0, 0};
    AtlasImage glyphs, sprites;
    // GPU copies of meshes to let go before drawing (see RenderThread); the render thread
    // empties it, the main thread adds to it while it builds the next frame.
    std::vector<std::uint64_t> releasedMeshes;
    // The debug overlay's ImGui draw data is drawn over the frame; the main thread waits for it.
    bool overlay = false;
    // Saved from the finished picture before the swap when not empty.
    std::string screenshotPath;
    glm::ivec2 screenshotSize{0, 0};
};

}  // namespace rollworks
