// The OpenGL API the renderer is written against: desktop OpenGL 3.3 core through libepoxy, or
// OpenGL ES 3.0 (WebGL2) in the browser. The renderer's calls are the subset both have; only
// the shaders' first lines differ (GlProgram).
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace rollworks {

inline bool GlIsDesktop() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

}  // namespace rollworks
