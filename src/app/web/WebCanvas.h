// The page's canvas and its WebGL2 context: the drawing buffer follows the canvas's size on
// the page at the device pixel ratio, capped where a phone's fill rate would not keep up. The
// GL drawer draws into it as into the desktop's window; the browser shows each picture when
// the animation frame returns, so presenting it is nothing to do.
#pragma once

#include <emscripten/html5.h>

#include <glm/vec2.hpp>
#include <string>

#include "app/GlSurface.h"

namespace rollworks {

class WebCanvas : public GlSurface {
public:
    // Drawing-buffer pixels per page pixel at most: a phone's 2.6 or 3 would cost its GPU (and
    // a CPU renderer) twice the pixels for a picture that looks the same at arm's length.
    static constexpr double kMaxPixelRatio = 2.0;
    static constexpr const char* kSelector = "#canvas";

    ~WebCanvas() override;
    // A WebGL2 context on the canvas, made current. False with the reason when there is none.
    bool CreateContext(std::string& error);
    // Fits the drawing buffer to the canvas's size on the page; the buffer's size in pixels.
    glm::ivec2 Fit();
    glm::ivec2 drawable() const { return drawable_; }
    // Drawing-buffer pixels per page pixel, as last fitted.
    glm::dvec2 pixelRatio() const { return ratio_; }
    glm::dvec2 pageSize() const { return page_; }

    bool MakeCurrent(std::string& error) override;
    void ReleaseCurrent() override {}
    void Present() override {}

private:
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    glm::ivec2 drawable_{0, 0};
    glm::dvec2 ratio_{1, 1};
    glm::dvec2 page_{0, 0};
};

}  // namespace rollworks
