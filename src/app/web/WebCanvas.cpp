/*
 * Creates the page's WebGL 2 context and keeps the canvas's buffer matched to its size on the
 * page. `CreateContext` comes first and does an initial `Fit`; later calls to `Fit` touch the
 * canvas only when the size in pixels changed.
 */
#include "app/web/WebCanvas.h"

#include <algorithm>
#include <cmath>

namespace rollworks {

WebCanvas::~WebCanvas() {
    if (context_) emscripten_webgl_destroy_context(context_);
}

bool WebCanvas::CreateContext(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.stencil = false;
    // The renderer picks its own multisampling; the page's buffer has none.
    attributes.antialias = false;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    context_ = emscripten_webgl_create_context(kSelector, &attributes);
    if (context_ <= 0) {
        // Failure can come back as a negative handle; 0 is what the destructor and `MakeCurrent`
        // take as no context.
        context_ = 0;
        error = "this browser cannot draw with WebGL 2";
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    Fit();
    return true;
}

bool WebCanvas::MakeCurrent(std::string& error) {
    if (context_ && emscripten_webgl_make_context_current(context_) == EMSCRIPTEN_RESULT_SUCCESS) return true;
    error = "the page's WebGL 2 context is gone";
    return false;
}

glm::ivec2 WebCanvas::Fit() {
    double width = 0, height = 0;
    emscripten_get_element_css_size(kSelector, &width, &height);
    // A canvas 400 wide at a device ratio of 3 is capped to 800 pixels.
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
    const glm::ivec2 wanted(std::max(1, static_cast<int>(std::lround(width * ratio))),
                            std::max(1, static_cast<int>(std::lround(height * ratio))));
    // Setting a canvas's size clears it, even to the same size.
    if (wanted != drawable_) {
        emscripten_set_canvas_element_size(kSelector, wanted.x, wanted.y);
        drawable_ = wanted;
    }
    // At least 1, so the division below stays finite for a collapsed canvas.
    page_ = {std::max(width, 1.0), std::max(height, 1.0)};
    ratio_ = glm::dvec2(drawable_) / page_;
    return drawable_;
}

}  // namespace rollworks
