// Where code that frees render data meets the thread that draws: a frame is drawn from its
// own copy of the draw lists, but those still point at the meshes of the mesh library. Code
// that frees a mesh (or replaces it under its name) calls ReleaseMesh first, from the main
// thread: it returns once no frame is being drawn, and the mesh's GPU copies go with the next
// frame. Without a drawing thread (headless runs, tests) both calls do nothing.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/render/Mesh.h"

namespace rollworks {

class DrawingFence {
public:
    // What the drawing thread provides; installed while it runs.
    class Drawer {
    public:
        virtual ~Drawer() = default;
        // Returns once no frame is being drawn (at once when none is).
        virtual void WaitUntilIdle() = 0;
        // The GPU copy of the mesh with this id goes before the next frame is drawn.
        virtual void ReleaseMesh(std::uint64_t meshId) = 0;
    };

    // Returns once nothing the last frame handed over is still being read.
    static void WaitUntilIdle() {
        if (Drawer* drawer = drawer_.load(std::memory_order_acquire)) drawer->WaitUntilIdle();
    }
    // Before `mesh` is freed: waits until no frame is being drawn, and lets the GPU copies of
    // the mesh and of its levels of detail go with the next frame.
    static void ReleaseMesh(const Mesh& mesh) {
        Drawer* drawer = drawer_.load(std::memory_order_acquire);
        if (!drawer) return;
        drawer->WaitUntilIdle();
        drawer->ReleaseMesh(mesh.id());
        for (const MeshLod& lod : mesh.lods)
            if (lod.mesh) drawer->ReleaseMesh(lod.mesh->id());
    }

    // The drawing thread's, or nullptr when it stops.
    static void SetDrawer(Drawer* drawer) { drawer_.store(drawer, std::memory_order_release); }

private:
    static inline std::atomic<Drawer*> drawer_{nullptr};
};

}  // namespace rollworks
