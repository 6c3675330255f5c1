// The level-set manager: the change of set with its resets and the scene reload, a repeated
// Initialize(), the build moves it passes on, its debug keys, and its scene-file face.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

#include "ProgressionFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "game/track/TrackComponents.h"

namespace rollworks::testing {
namespace {

// Counts the reloads: the loop builds the same content again from its scene factory.
class ReloadTest : public ProgressionTest {
protected:
    // The factory is in place before a test body runs, so a reload asked for by the manager ends
    // up here. It counts the call and keeps the new world, so that a test can go on in the scene
    // that replaces the old one. The size of 3 sets with 2 builds has to match the Begin(3, 2) of
    // the tests, or their indices would not fit the reloaded content.
    ReloadTest() {
        loop.SetSceneFactory([this] {
            ++reloads;
            auto next = std::make_unique<Scene>("Reloaded");
            reloaded = MakeWorld(*next, 3, 2, kDelay);
            return next;
        });
    }
    int reloads = 0;
    // Filled by the factory, so it is of use only after the first reload. The scene itself belongs
    // to the loop.
    World reloaded;
};

struct SetChangeCase {
    const char* what;
    int from;
    std::vector<Heard> announced;
    friend void PrintTo(const SetChangeCase& c, std::ostream* out) { *out << c.what; }
};

class SetChangeTest : public ReloadTest, public ::testing::WithParamInterface<SetChangeCase> {};

TEST_P(SetChangeTest, ResetsTheProgressSchedulesTheUnboxingAndReloadsOnce) {
    const SetChangeCase& c = GetParam();
    // The target set is taken from the first announcement, so a case cannot name one set and
    // expect events for another.
    const int to = c.announced.front().index;
    Seed(c.from, 1, false);
    // Counts and score are saved before Begin(), so the scene starts with progress that can be
    // lost.
    SaveAndLoadManager::SaveBallsCount(5);
    SaveAndLoadManager::SaveMergeCount(3);
    SaveAndLoadManager::SaveCurrentScore(100);
    Begin(3, 2);
    // Proves that the saved 100 reached the wallet. Without it, the zero score further down could
    // pass with nothing to reset.
    ASSERT_EQ(world.wallet->GetScore(), 100);
    Forget();

    // The S key asks for the next set: 1 goes to 2, and 2, the last of three, wraps round to 0.
    Tap(Key::S);
    EXPECT_EQ(sets, c.announced);
    // The save is already reset while the old scene is still running, so the scene made by the
    // reload starts from clean values.
    EXPECT_EQ(SaveAndLoadManager::LoadCurrentBuildIndex(), 0);
    EXPECT_EQ(SaveAndLoadManager::LoadBallsCount(), 0);
    EXPECT_EQ(SaveAndLoadManager::LoadMergeCount(), 0);
    EXPECT_EQ(SaveAndLoadManager::LoadScore(), 0);
    EXPECT_EQ(SaveAndLoadManager::LoadCurrentSetIndex(), to);
    EXPECT_TRUE(SaveAndLoadManager::LoadShowUnboxing());
    EXPECT_EQ(reloads, 0) << "the old scene runs to the end of its frame";
    Frames(1);
    EXPECT_EQ(reloads, 1);
    // Three more frames would bring out a second reload if the request were not used up by the
    // first.
    Frames(3);
    EXPECT_EQ(reloads, 1);

    // The unboxing of the new set ends and gameplay begins at its first build.
    EXPECT_EQ(reloaded.manager->GetCurrentItemIndex(), to);
    // The flag is cleared before Initialize(), as an unboxing that is still due would keep this
    // from being the normal start of play.
    SaveAndLoadManager::SaveShowUnboxing(false);
    reloaded.manager->Initialize();
    Frames(1);
    EXPECT_TRUE(reloaded.sets[static_cast<std::size_t>(to)]->node().activeSelf());
    EXPECT_EQ(reloaded.BuildsActive(to), (std::vector<bool>{true, false}));
    EXPECT_EQ(reloads, 1);

    // The deferred money reached the file when the old scene's save manager was disabled.
    const auto file = SaveFolder::ReadBack();
    // An assertion that stops the test, because the lines after it dereference the result.
    ASSERT_TRUE(file);
    EXPECT_EQ(file->currentSetIndex, to);
    EXPECT_EQ(file->currentBuildIndex, 0);
    EXPECT_EQ(file->currentScore, 0);
}

// The progress is the index divided by the three sets, so set 2 announces 2 / 3. The wrap from the
// last set announces set 0 twice, as a set does with its builds.
INSTANTIATE_TEST_SUITE_P(Progression, SetChangeTest,
                         ::testing::Values(SetChangeCase{"FromTheMiddle", 1, {{2, 2.0f / 3.0f, "Set 2"}}},
                                           SetChangeCase{"FromTheLast", 2, {{0, 0.0f, "Set 0"}, {0, 0.0f, "Set 0"}}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ReloadTest, InitializeAgainAnnouncesTheSameSetWithoutReload) {
    Seed(1, 1, false);
    Begin(3, 2);
    Forget();

    world.manager->Initialize();
    // A reload would come at the end of a frame, so some frames have to pass before its absence
    // means anything.
    Frames(3);
    EXPECT_EQ(initialized, (std::vector<const Set*>{world.sets[1]}));
    EXPECT_EQ(sets, (std::vector<Heard>{{1, 1.0f / 3.0f, "Set 1"}}));
    EXPECT_TRUE(builds.empty()) << "the set itself is not initialised again";
    // Build 1 stays on show: the repeated call does not send the set back to its first build.
    EXPECT_EQ(world.BuildsActive(1), (std::vector<bool>{false, true}));
    EXPECT_FALSE(world.sets[0]->node().activeSelf());
    EXPECT_FALSE(world.sets[2]->node().activeSelf());
    EXPECT_EQ(reloads, 0);
    EXPECT_FALSE(SaveAndLoadManager::LoadShowUnboxing());
}

TEST_F(ProgressionTest, BuildMovesReachTheCurrentSetAndOnlyTheCallsRaiseTheBuildEvent) {
    Seed(0, 1, false);
    Begin(1, 4);
    std::vector<bool> raised;
    const Object* sender = nullptr;
    // The event carries the direction, true for next and false for previous, and the object that
    // raised it. Both are kept for the checks below.
    world.manager->onBuildChanged.Subscribe([&](Object* from, const bool& next) {
        sender = from;
        raised.push_back(next);
    });
    struct Step {
        const char* what;
        std::function<void()> act;
        int index;
        std::vector<bool> raised;
    };
    // The steps depend on each other, as each starts from the index the last one left: 1, then 2,
    // 1, 2, 1 and 1. The keys move the set but raise nothing, the manager's two move calls do
    // both, and SetOnBuildChanged raises the event without a move.
    const Step steps[] = {
        {"right key", [&] { Tap(Key::Right); }, 2, {}},
        {"left key", [&] { Tap(Key::Left); }, 1, {}},
        {"MoveToNextBuild", [&] { world.manager->MoveToNextBuild(); }, 2, {true}},
        {"MoveToPreviousBuild", [&] { world.manager->MoveToPreviousBuild(); }, 1, {false}},
        {"SetOnBuildChanged", [&] { world.manager->SetOnBuildChanged(true); }, 1, {true}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        raised.clear();
        step.act();
        EXPECT_EQ(CurrentSet().GetCurrentItemIndex(), step.index);
        EXPECT_EQ(SaveAndLoadManager::LoadCurrentBuildIndex(), step.index);
        EXPECT_EQ(raised, step.raised);
        // Waits out the delay of the move, since the set ignores another move within it and the
        // next step would then fail.
        Wait(kDelay * 1.2f);
    }
    EXPECT_EQ(sender, world.manager);
}

// What a scene file sees of a component.
struct FieldLister : Fields {
    using Fields::Method;
    // The name is copied into strings, so the lists do not depend on how long the caller's view
    // lasts. For a repeated name the map keeps the first entry.
    void Field(std::string_view name, const FieldRef& field) override {
        names.emplace_back(name);
        refs.emplace(std::string(name), field);
    }
    void Method(std::string_view name, const MethodRef& method) override { methods.emplace(std::string(name), method); }
    // Keeps the order in which the fields were reported, which the map, sorted by name, would
    // lose.
    std::vector<std::string> names;
    std::map<std::string, FieldRef> refs;
    std::map<std::string, MethodRef> methods;
};

TEST_F(ReloadTest, SceneFilesCreateTheTrackAndBindTheSetChange) {
    // The registry creates components by name, so the track's types have to be registered before
    // the Create calls.
    RegisterTrackComponents();
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    EXPECT_TRUE(dynamic_cast<LevelSetManager*>(registry.Create("LevelSetManager").get()));
    EXPECT_TRUE(dynamic_cast<Set*>(registry.Create("Set").get()));
    EXPECT_TRUE(dynamic_cast<Build*>(registry.Create("Build").get()));

    Seed(0, 1, false);
    Begin(3, 2);
    FieldLister lister;
    world.manager->Reflect(lister);
    // Compares order as well as names, so adding, renaming or moving a reflected field means
    // changing this list.
    EXPECT_EQ(lister.names,
              (std::vector<std::string>{"getItemsFromChildren", "initOnStart", "currentItemIndex", "deactivateDelay",
                                        "itemsArray", "onCurrentItemChanged", "onInitialized"}));
    const FieldRef& items = lister.refs.at("itemsArray");
    ASSERT_EQ(items.kind, FieldKind::List);
    // Takes the first of the three sets through the list access, as a loader would, to learn what
    // type of reference an element takes.
    const FieldRef first = items.listAccess->element(items.storage, 0);
    ASSERT_EQ(first.kind, FieldKind::Ref);
    EXPECT_TRUE(first.refAccess->accepts(world.sets[1]));
    EXPECT_FALSE(first.refAccess->accepts(world.builds[0][0])) << "a build is no set";
    for (const char* method : {"Initialize", "MoveToNextItem", "MoveToPreviousItem", "MoveToNextBuild",
                               "MoveToPreviousBuild", "SetOnBuildChanged"})
        EXPECT_TRUE(lister.methods.count(method)) << method;

    // The new-box purchase is bound to the set change in scene data.
    lister.methods.at("MoveToNextItem").invoke(*world.manager, std::monostate{});
    // The call made by name has the same effect as a direct one: set 0 gives way to set 1, and the
    // reload follows within the next frames.
    EXPECT_EQ(SaveAndLoadManager::LoadCurrentSetIndex(), 1);
    Frames(2);
    EXPECT_EQ(reloads, 1);
}

}  // namespace
}  // namespace rollworks::testing
