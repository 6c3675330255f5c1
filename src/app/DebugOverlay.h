// The debug overlay, shown and hidden with F1: frame times as a graph, draw calls and CPU
// submit time, the renderer and its multisampling, the scene tree, every reflected field of
// the selected node's components (editable), and the global time scale. Dear ImGui is started
// on first use, so runs that never open it (screenshots, tests) never touch it. The overlay is
// laid out on the main thread, next to the scene it shows, and drawn on the render thread
// over the frame; the main thread waits for that before it lays out the next one.
#pragma once

#include <SDL.h>

#include <array>

#include "app/FrameOverlay.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace rollworks {

class FramePresenter;
class Scene;

class DebugOverlay : public FrameOverlay {
public:
    // `presenter` holds the context: the overlay's GL side starts and stops where it draws.
    DebugOverlay(SDL_Window* window, SDL_GLContext context, FramePresenter& presenter)
        : window_(window), context_(context), presenter_(presenter) {}
    ~DebugOverlay() override;
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    void Toggle();
    bool visible() const { return visible_; }
    // Feeds an event to the overlay; true when the overlay wants it for itself (the pointer
    // over one of its windows, typing in a field), so the game should not see it.
    bool Handle(const SDL_Event& event);
    // Records this frame's figures and, while shown, lays the overlay out; true when there is
    // an overlay to draw (DrawOnRenderThread) over this frame.
    bool Draw(Scene* scene, const OverlayStats& stats) override;
    // On the render thread, over the frame: the overlay laid out last.
    static void DrawOnRenderThread();

private:
    void DrawTree(Node& node);
    void DrawInspector(Node& node);

    SDL_Window* window_;
    SDL_GLContext context_;
    FramePresenter& presenter_;
    bool started_ = false;
    bool visible_ = false;
    Ref<Node> selected_;
    std::array<float, 240> frameTimes_{};
    std::size_t nextSample_ = 0;
};

}  // namespace rollworks
