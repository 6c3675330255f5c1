#include "app/FrameFence.h"

#include <cstdint>

namespace rollworks {
namespace {

// A frame that takes longer than this is not waited for further: a slow frame must not hang
// the window.
constexpr std::uint64_t kWaitNanoseconds = 1'000'000'000;

}  // namespace

FrameFence::~FrameFence() {
    if (previous_) glDeleteSync(previous_);
}

void FrameFence::AfterSwap() {
#ifdef __EMSCRIPTEN__
    // A page's frames are paced by the browser, and WebGL lets no client wait block.
    return;
#endif
    if (previous_) {
        glClientWaitSync(previous_, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNanoseconds);
        glDeleteSync(previous_);
    }
    previous_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

}  // namespace rollworks
