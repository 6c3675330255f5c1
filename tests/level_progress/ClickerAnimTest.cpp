// The flip-book: each frame for its time of game time, the last one frame longer, then again
// from the first; stopped for good by a deactivation; idle without frames.
#include "game/feedback/ClickerAnim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {
namespace {

class ClickerAnimTest : public LoopFixture {
protected:
    ClickerAnimTest() {
        node = &scene->CreateNode("Clicker");
        node->SetActive(false);
        anim = &node->AddComponent<ClickerAnim>();
        image = &node->AddComponent<Image>();
        anim->clickerImage = image;
        anim->secondsBetweenAnimationFrames = 0.2f;
        anim->clickerSpritesAnimationArray = {"f0", "f1", "f2"};
    }
    // The sprite shown after each of `count` frames of 0.1 s.
    std::vector<std::string> Shown(int count) {
        std::vector<std::string> shown;
        for (int i = 0; i < count; ++i) {
            Frames(1, 0.1f);
            shown.push_back(image->sprite);
        }
        return shown;
    }

    Node* node = nullptr;
    ClickerAnim* anim = nullptr;
    Image* image = nullptr;
};

TEST_F(ClickerAnimTest, ShowsEachFrameForItsTimeHoldsTheLastOneFrameLongerAndRestarts) {
    node->SetActive(true);
    EXPECT_EQ(Shown(15), (std::vector<std::string>{"f0", "f0", "f1", "f1", "f2", "f2", "f2", "f0", "f0", "f1", "f1",
                                                   "f2", "f2", "f2", "f0"}));
}

TEST_F(ClickerAnimTest, DeactivationStopsTheLoopForGood) {
    node->SetActive(true);
    Shown(3);
    node->SetActive(false);
    node->SetActive(true);
    const std::string frozen = image->sprite;
    for (const std::string& shown : Shown(10)) EXPECT_EQ(shown, frozen);
}

TEST_F(ClickerAnimTest, WithoutFramesOrFrameTimeTheLoopIdles) {
    anim->clickerSpritesAnimationArray.clear();
    image->sprite = "authored";
    node->SetActive(true);
    EXPECT_EQ(Shown(3), (std::vector<std::string>(3, "authored")));

    // Frames given later are picked up; a frame time of zero shows each for one frame, the last
    // for two.
    anim->clickerSpritesAnimationArray = {"f0", "f1"};
    anim->secondsBetweenAnimationFrames = 0;
    EXPECT_EQ(Shown(6), (std::vector<std::string>{"f0", "f1", "f1", "f0", "f1", "f1"}));
}

}  // namespace
}  // namespace rollworks::testing
