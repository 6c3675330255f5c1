#include "game/feedback/ClickerAnim.h"

#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"

namespace rollworks {

void ClickerAnim::OnStart() {
    StartTask(COR_Animate());
}

Task ClickerAnim::COR_Animate() {
    // Every pass waits at least one frame, so a loop without frames or frame time cannot spin.
    // The frames are indexed afresh after each wait, since the list may change meanwhile.
    while (node().activeInHierarchy()) {
        for (std::size_t i = 0; i < clickerSpritesAnimationArray.size(); ++i) {
            if (clickerImage) clickerImage->sprite = clickerSpritesAnimationArray[i];
            co_await Seconds(secondsBetweenAnimationFrames);
        }
        co_await NextFrame();
    }
}

void ClickerAnim::Reflect(Fields& f) {
    f("secondsBetweenAnimationFrames", secondsBetweenAnimationFrames);
    f("clickerSpritesAnimationArray", clickerSpritesAnimationArray);
    f("clickerImage", clickerImage);
}

}  // namespace rollworks
