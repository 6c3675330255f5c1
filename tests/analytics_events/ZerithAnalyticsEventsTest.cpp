// Level starts reported for every build on show, with the set-then-build level number.
#include "game/feedback/ZerithAnalyticsEvents.h"

#include <gtest/gtest.h>

#include "engine/services/Analytics.h"
#include "track_progression/ProgressionFixture.h"

namespace rollworks::testing {
namespace {

// Checks the number built from a set and a build, and the order in which a loaded world reports
// its analytics. The fixture installs a recording backend, the test moves a set from item to item,
// and the recorded strings are compared whole, so an extra or misplaced call fails.
TEST(LevelNumberTest, JoinsTheDecimalDigitsOfSetAndBuild) {
    struct Case {
        int set, build;
        std::int32_t level;
    };
    // The digits are joined, so 2 and 5 give 25, while 1 with 12 and 11 with 2 both give 112.
    // Results past 2147483647, the largest std::int32_t, stay at that value.
    for (const Case& c :
         {Case{0, 0, 0}, Case{0, 3, 3}, Case{2, 5, 25}, Case{1, 12, 112}, Case{11, 2, 112},
          Case{21474, 83647, 2147483647}, Case{21474, 83648, 2147483647}, Case{999999, 99999, 2147483647}}) {
        EXPECT_EQ(ZerithAnalyticsEvents::LevelNumber(c.set, c.build), c.level) << c.set << " " << c.build;
    }
}

class AnalyticsEventsTest : public LoopFixture {
protected:
    AnalyticsEventsTest() {
        auto backend = std::make_unique<RecordingAnalyticsBackend>();
        // Taken before the move below leaves backend empty.
        recorder = backend.get();
        Analytics::SetBackend(std::move(backend));
    }
    void TearDown() override {
        // The base teardown goes first, so calls made during it still find the recorder.
        LoopFixture::TearDown();
        Analytics::SetBackend(nullptr);
    }
    SaveFolder folder;
    RecordingAnalyticsBackend* recorder = nullptr;
};

TEST_F(AnalyticsEventsTest, EveryBuildOnShowIsReportedMainMenuFirst) {
    SaveAndLoadManager::saveData = true;
    World world = MakeWorld(*scene, 3, 6, 0);
    SaveAndLoadManager::SaveCurrentSetIndex(2);
    SaveAndLoadManager::SaveShowUnboxing(false);
    SaveAndLoadManager::SaveCurrentBuildIndex(4);
    world.manager->currentItemIndex = 2;
    scene->CreateNode("Analytics").AddComponent<ZerithAnalyticsEvents>();
    world.manager->Initialize();
    Frames(1);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"main_menu_loaded", "level_started 24"}));

    recorder->calls.clear();
    world.sets[2]->MoveToNextItem();
    Frames(1);
    // No frame runs after this move, so both of its calls must be recorded before it returns.
    world.sets[2]->MoveToPreviousItem();
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"main_menu_loaded", "level_started 25", "main_menu_loaded",
                                                         "level_started 24"}));
}

}  // namespace
}  // namespace rollworks::testing
