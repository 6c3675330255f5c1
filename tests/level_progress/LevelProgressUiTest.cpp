// The build indicators: the open, complete and authored colours for the saved unlocks (the
// builds before the furthest unlocked one are complete) and the build on show, on the current set only, with saved
// values outside the indicator row; the row following build changes and unlocks.
#include "game/feedback/LevelProgressUi.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "track_progression/ProgressionFixture.h"

namespace rollworks::testing {
namespace {

const Color kAuthored{0.5f, 0.5f, 0.5f, 0.3f};
const Color kOpen{1, 0, 0, 1};
const Color kComplete{0, 1, 0, 1};

class LevelProgressUiTest : public ProgressionTest {
protected:
    // Seeds the save with the set and build on show and each set's highest unlocked build, then
    // lets gameplay begin with the display in the scene: 2 sets of 4 builds, 5 indicators.
    void Show(int set, int build, std::vector<int> completedPerSet) {
        Seed(set, build, false);
        world = MakeWorld(*scene, 2, 4, kDelay);
        for (std::size_t s = 0; s < completedPerSet.size(); ++s) {
            SaveAndLoadManager::LoadCompletedBuildsInTheSet(static_cast<int>(s), 2);
            SaveAndLoadManager::SaveCompletedBuildsInTheSet(static_cast<int>(s), completedPerSet[s]);
        }
        Node& node = scene->CreateNode("Progress");
        node.SetActive(false);
        ui = &node.AddComponent<LevelProgressUi>();
        ui->levelSetManager = world.manager;
        ui->openBuildColor = {1, 0, 0, 0.2f};  // the alpha of the authored colours is not used
        ui->completeBuildColor = {0, 1, 0, 0.2f};
        for (int i = 0; i < 5; ++i) {
            Image& image = node.CreateChild("Indicator " + std::to_string(i)).AddComponent<Image>();
            image.color = kAuthored;
            ui->imagesIndicators.emplace_back(&image);
        }
        node.SetActive(true);
        world.manager->Initialize();
        Frames(1);
    }
    // One letter per indicator: O open, C complete, - authored.
    std::string Row() const {
        std::string row;
        for (const Ref<Image>& image : ui->imagesIndicators) {
            const Color& c = image->color;
            row += c == kOpen ? 'O' : c == kComplete ? 'C' : c == kAuthored ? '-' : '?';
        }
        return row;
    }

    LevelProgressUi* ui = nullptr;
};

struct RowCase {
    const char* name;
    int set, build;
    std::vector<int> completed;  // saved highest unlocked build, per set
    std::string row;
};

void PrintTo(const RowCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelProgressRowTest : public LevelProgressUiTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(LevelProgressRowTest, IndicatorsShowTheSavedUnlocksOfTheCurrentSetAndTheBuildOnShow) {
    const RowCase& c = GetParam();
    Show(c.set, c.build, c.completed);
    EXPECT_EQ(Row(), c.row);
    EXPECT_EQ(ui->currentBuildIndex, c.build);
}

INSTANTIATE_TEST_SUITE_P(Saves, LevelProgressRowTest,
                         ::testing::Values(RowCase{"NewSaveFirstBuild", 0, 0, {}, "O----"},
                                           // Build 2 is unlocked, not built: it is not shown done.
                                           RowCase{"UnlockedUpTo2Build1OnShow", 0, 1, {2}, "CO---"},
                                           RowCase{"UnlockedUpTo2Build0OnShow", 0, 0, {2}, "OC---"},
                                           RowCase{"TheCurrentSetsUnlocksNotAnothers", 1, 0, {3, 2}, "OC---"},
                                           RowCase{"NegativeSavedValueColoursOnlyTheBuildOnShow", 0, 1, {-1}, "-O---"},
                                           RowCase{"MoreUnlocksThanIndicatorsColourTheWholeRow", 0, 2, {9}, "CCOCC"}),
                         [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

TEST_F(LevelProgressUiTest, RowFollowsTheBuildOnShow) {
    Show(0, 1, {2});
    world.manager->MoveToNextBuild();
    EXPECT_EQ(Row(), "CCO--");
    Wait(kDelay + 0.1f);
    world.manager->MoveToPreviousBuild();
    Wait(kDelay + 0.1f);
    world.manager->MoveToPreviousBuild();
    EXPECT_EQ(Row(), "OC---");
}

TEST_F(LevelProgressUiTest, UnlockColoursOneMoreIndicatorAtOnceAndKeepsTheBuildOnShow) {
    Show(0, 1, {1});
    SaveAndLoadManager::SaveCompletedBuildsInTheSet(0, 2);
    ui->ButtonShowcaseInteractionManager_onNewBuildUnlocked(nullptr, {});
    EXPECT_EQ(Row(), "CO---") << "the build on show is complete now, but it is still the one on show";
    world.manager->MoveToPreviousBuild();
    EXPECT_EQ(Row(), "OC---");
    EXPECT_EQ(ui->completedBuildsCount, 2);
    EXPECT_EQ(ui->currentBuildIndex, 0);
}

TEST_F(LevelProgressUiTest, ASecondInitializationRepeatsTheSameColouring) {
    Show(0, 1, {2});
    world.manager->Initialize();
    Frames(1);
    EXPECT_EQ(Row(), "CO---");
}

TEST_F(LevelProgressUiTest, DestroyedDisplayIsSkippedByTheProgression) {
    Show(0, 1, {2});
    Destroy(ui->node());
    Frames(1);
    world.manager->MoveToNextBuild();
    world.manager->Initialize();
    Frames(1);
    EXPECT_EQ(world.manager->GetCurrentItem()->GetCurrentItemIndex(), 2);
}

}  // namespace
}  // namespace rollworks::testing
