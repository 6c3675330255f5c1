// A looping flip-book on one image: each frame in turn for a fixed time of game time, the
// last held one frame longer. It runs while its node is active and, once stopped by a
// deactivation, stays stopped: only the start hook starts it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rollworks {

class Image;

class ClickerAnim : public Behaviour {
public:
    float secondsBetweenAnimationFrames = 0;
    std::vector<std::string> clickerSpritesAnimationArray;  // the frames in order
    Ref<Image> clickerImage;

    void OnStart() override;
    void Reflect(Fields& f) override;

private:
    Task COR_Animate();
};

}  // namespace rollworks
