// The desktop window: SDL's video, one window (portrait, resizable, high-DPI aware) and its
// OpenGL 3.3 core context, owned together and let go in reverse order by the destructor on
// every way out. It keeps the window's state from the events it takes (closed, minimised,
// focused) and is the GL drawer's surface.
#pragma once

#include <SDL.h>

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "app/GlSurface.h"

namespace rollworks {

class SdlWindow : public GlSurface {
public:
    struct Settings {
        int width = 540, height = 960;
        bool hidden = false;  // a capture window nobody sees
    };

    // The window with its context current on this thread; nullptr with the reason when SDL,
    // the window or the context could not be had.
    static std::unique_ptr<SdlWindow> Open(const Settings& settings, std::string& error);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_GLContext context() const { return context_; }
    glm::ivec2 size() const;      // in points
    glm::ivec2 drawable() const;  // in pixels

    // Hands every waiting event to `handle`, after noting what it says of the window.
    void PollEvents(const std::function<void(const SDL_Event&)>& handle);
    // Sleeps until an event comes or `milliseconds` pass.
    static void WaitForEvent(int milliseconds);
    bool closed() const { return closed_; }
    bool minimised() const { return minimised_; }
    bool focused() const { return focused_; }

    // The drawing thread's side; the window draws without vsync, the frame pacer caps the rate.
    bool MakeCurrent(std::string& error) override;
    void ReleaseCurrent() override;
    void Present() override;

private:
    SdlWindow() = default;

    bool sdl_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool closed_ = false, minimised_ = false, focused_ = true;
};

}  // namespace rollworks
