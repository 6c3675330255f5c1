/*
 * Opens one SDL window with its OpenGL context, tracks its state from events and presents frames.
 * Open goes step by step, and when a step fails the half-built object is destroyed on return, its
 * destructor undoing just the steps that were reached. The context starts out current on the
 * thread that called Open. It can be current on one thread at a time, so ReleaseCurrent has to run
 * there before another thread calls MakeCurrent.
 */
#include "app/SdlWindow.h"

#include "app/SdlInput.h"

namespace rollworks {

std::unique_ptr<SdlWindow> SdlWindow::Open(const Settings& settings, std::string& error) {
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    SdlInput::SetHints();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    w->sdl_ = true;
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    w->window_ = SDL_CreateWindow("Rollworks", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                                  settings.height, flags);
    if (!w->window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    return w;
}

SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdl_) SDL_Quit();
}

glm::ivec2 SdlWindow::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 SdlWindow::drawable() const {
    int w = 0, h = 0;
    // Differs from size() on a high-DPI screen: at a scale of 2, a window 540 points wide is 1080
    // pixels wide.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void SdlWindow::PollEvents(const std::function<void(const SDL_Event&)>& handle) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Nothing sets closed_ back, so one quit request lasts for the life of the window.
        if (event.type == SDL_QUIT) closed_ = true;
        if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimised_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    break;
                default:
                    break;
            }
        }
        handle(event);
    }
}

void SdlWindow::WaitForEvent(int milliseconds) {
    // With a null event pointer SDL leaves the event in the queue, so the next PollEvents still
    // gets it.
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

bool SdlWindow::MakeCurrent(std::string& error) {
    if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return false;
    }
    // The swap interval belongs to the current context, so it can be set only after the context is
    // made current.
    SDL_GL_SetSwapInterval(0);
    return true;
}

void SdlWindow::ReleaseCurrent() {
    // A null context detaches the one current on the calling thread, so this has to run on the
    // thread that holds it.
    SDL_GL_MakeCurrent(window_, nullptr);
}

void SdlWindow::Present() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace rollworks
