// The set icons: the saved set's icon and the next one's, the first set's after the last, read
// again on every activation; a saved set without an icon changes nothing.
#include "game/feedback/LevelProgressIconChanger.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/core/SaveAndLoadManager.h"
#include "support/LoopFixture.h"
#include "support/SaveFolder.h"

namespace rollworks::testing {
namespace {

class LevelProgressIconChangerTest : public LoopFixture {
protected:
    LevelProgressIconChangerTest() {
        scene->CreateNode("Save").AddComponent<SaveAndLoadManager>();
        node = &scene->CreateNode("Icons");
        // The node stays inactive while it is wired up, so the changer's first activation finds
        // its images and sprites in place.
        node->SetActive(false);
        changer = &node->AddComponent<LevelProgressIconChanger>();
        current = &node->CreateChild("Current").AddComponent<Image>();
        next = &node->CreateChild("Next").AddComponent<Image>();
        // A name that is not among the level sprites, so an image the changer has left alone can
        // be told from one it has set.
        current->sprite = next->sprite = "authored";
        changer->currentlevelImage = current;
        changer->nextlevelImage = next;
        changer->levelSprites = {"box0", "box1", "box2"};
    }
    // The index is saved first because the icons are read on activation. Switching off before on
    // makes every call a fresh activation, even when the node is already active from the call
    // before.
    void ShowSet(int setIndex) {
        SaveAndLoadManager::SaveCurrentSetIndex(setIndex);
        node->SetActive(false);
        node->SetActive(true);
    }

    SaveFolder folder;
    Node* node = nullptr;
    LevelProgressIconChanger* changer = nullptr;
    Image* current = nullptr;
    Image* next = nullptr;
};

TEST_F(LevelProgressIconChangerTest, ShowsTheSavedSetAndTheNextOneWithTheFirstAfterTheLast) {
    struct Case {
        int set;
        const char* current;
        const char* next;
    };
    // With three sprites, set 2 is the last, so its next icon goes back to box0.
    for (const Case& c : {Case{0, "box0", "box1"}, Case{1, "box1", "box2"}, Case{2, "box2", "box0"}}) {
        SCOPED_TRACE(c.set);
        ShowSet(c.set);
        EXPECT_EQ(current->sprite, c.current);
        EXPECT_EQ(next->sprite, c.next);
    }
}

TEST_F(LevelProgressIconChangerTest, SavedSetWithoutAnIconLeavesBothImages) {
    // Index 3 is one past the last sprite and -1 is before the first. The images are not reset
    // between the two, so the second pass also relies on the first having changed nothing.
    for (int set : {3, -1}) {
        SCOPED_TRACE(set);
        ShowSet(set);
        EXPECT_EQ(current->sprite, "authored");
        EXPECT_EQ(next->sprite, "authored");
    }
}

}  // namespace
}  // namespace rollworks::testing
