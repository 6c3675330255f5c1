// The debug overlay, shown and hidden with F1: frame times as a graph, draw calls and CPU
// submit time, the renderer and its multisampling, the scene tree, every reflected field of
// the selected node's components (editable), and the global time scale. Dear ImGui is started
// on first use, so runs that never open it (screenshots, tests) never touch it.
#pragma once

#include <SDL.h>

#include <array>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace rollworks {

class Scene;

struct OverlayStats {
    float frameMilliseconds = 0;
    double submitMilliseconds = 0;
    int drawCalls = 0;
    // The GL renderer and how the picture is sampled, e.g. "llvmpipe, no MSAA (software renderer)".
    std::string_view rendering;
};

class DebugOverlay {
public:
    DebugOverlay(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    void Toggle();
    bool visible() const { return visible_; }
    // Feeds an event to the overlay; true when the overlay wants it for itself (the pointer
    // over one of its windows, typing in a field), so the game should not see it.
    bool Handle(const SDL_Event& event);
    // Records this frame's figures and draws the overlay on the window's framebuffer.
    void Draw(Scene* scene, const OverlayStats& stats);

private:
    void DrawTree(Node& node);
    void DrawInspector(Node& node);

    SDL_Window* window_;
    SDL_GLContext context_;
    bool started_ = false;
    bool visible_ = false;
    Ref<Node> selected_;
    std::array<float, 240> frameTimes_{};
    std::size_t nextSample_ = 0;
};

}  // namespace rollworks
