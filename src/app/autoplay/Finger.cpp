/*
 * Queues gestures as strokes and plays them back at most one per frame. Tap, Drag and Rest only
 * append, so gestures queued together run in order; Step sends to the input source and tracks
 * whether the finger is down and where.
 */
#include "app/autoplay/Finger.h"

#include <algorithm>

namespace rollworks {

void Finger::Tap(glm::vec2 at) {
    strokes_.push_back({Stroke::Kind::Down, at});
    strokes_.push_back({Stroke::Kind::Up, at});
}

void Finger::Drag(glm::vec2 from, glm::vec2 to, int moveFrames, int holdFrames) {
    strokes_.push_back({Stroke::Kind::Down, from});
    const int steps = std::max(moveFrames, 1);
    // With 12 steps the first move lands a twelfth of the way along and the last exactly on `to`.
    for (int step = 1; step <= steps; ++step)
        strokes_.push_back({Stroke::Kind::Move, from + (to - from) * (static_cast<float>(step) / steps)});
    for (int hold = 0; hold < holdFrames; ++hold) strokes_.push_back({Stroke::Kind::Move, to});
    strokes_.push_back({Stroke::Kind::Up, to});
}

void Finger::Rest(float seconds) {
    strokes_.push_back({Stroke::Kind::Wait, {}, seconds});
}

void Finger::LiftIfDown() {
    // This also drops the queued release, so a finger that is down must be lifted here.
    strokes_.clear();
    waited_ = 0;
    if (!down_) return;
    input_.PointerUp(last_);
    down_ = false;
}

void Finger::Step(float realDelta) {
    // Waits are measured over the frames that follow them, so a rest of one frame's time
    // keeps the screen untouched for exactly that frame.
    while (!strokes_.empty() && strokes_.front().kind == Stroke::Kind::Wait) {
        // Tested before adding: a rest of 0.1 s at 0.05 s frames skips two frames, and the third
        // sends the next stroke.
        if (waited_ >= strokes_.front().seconds) {
            waited_ = 0;
            strokes_.pop_front();
            continue;
        }
        waited_ += realDelta;
        return;
    }
    if (strokes_.empty()) return;
    const Stroke stroke = strokes_.front();
    strokes_.pop_front();
    last_ = stroke.at;
    switch (stroke.kind) {
        case Stroke::Kind::Down:
            input_.PointerDown(stroke.at);
            down_ = true;
            break;
        case Stroke::Kind::Move:
            input_.PointerMove(stroke.at);
            break;
        case Stroke::Kind::Up:
            input_.PointerUp(stroke.at);
            down_ = false;
            break;
        case Stroke::Kind::Wait:
            break;
    }
}

}  // namespace rollworks
