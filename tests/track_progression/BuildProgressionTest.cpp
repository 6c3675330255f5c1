// The builds of a set: restoring the current one, stepping forward and back with the delayed
// hiding of the previous build, collecting the builds, and the listeners that go with a disable.
#include <gtest/gtest.h>

#include "ProgressionFixture.h"

namespace rollworks::testing {
namespace {

// One saved record and the build that must be current after the start. `savedBuild` and
// `unboxingDue` go into the save, `current` is what the set must choose from them. PrintTo gives
// the case's name, so a failure shows that instead of raw bytes.
struct RestoreCase {
    const char* what;
    int savedBuild;
    bool unboxingDue;
    int current;
    friend void PrintTo(const RestoreCase& c, std::ostream* out) { *out << c.what; }
};

class RestoreTest : public ProgressionTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreTest, OnlyTheCurrentBuildIsShownAndAnnounced) {
    const RestoreCase& c = GetParam();
    // The record has to be in place before Begin, which initialises the manager that reads it. Set
    // 1 of two is the saved one, so a start that ignored the save and took set 0 would fail.
    Seed(1, c.savedBuild, c.unboxingDue);
    Begin(2, 4);

    EXPECT_FALSE(world.sets[0]->node().activeSelf());
    EXPECT_TRUE(world.sets[1]->node().activeSelf());
    EXPECT_EQ(initialized, (std::vector<const Set*>{world.sets[1]}));
    // Progress is index over count: set 1 of 2 gives 0.5.
    EXPECT_EQ(sets, (std::vector<Heard>{{1, 0.5f, "Set 1"}}));
    std::vector<bool> expected(4, false);
    expected[static_cast<std::size_t>(c.current)] = true;
    EXPECT_EQ(world.BuildsActive(1), expected);
    // The same rule with four builds: for the saved index 2 the one event heard is {2, 0.5, "Build
    // 2"}.
    EXPECT_EQ(
        builds,
        (std::vector<Heard>{{c.current, static_cast<float>(c.current) / 4.0f, "Build " + std::to_string(c.current)}}))
        << "the set's listeners subscribed at onInitialized, so they heard its first build";
    // The choice is written back. A saved 7 or -1, or a 2 with the unboxing due, reads 0 here, so
    // the record agrees with the build on show.
    EXPECT_EQ(SaveAndLoadManager::LoadCurrentBuildIndex(), c.current);
    EXPECT_EQ(SaveAndLoadManager::LoadCurrentSetIndex(), 1);
}

// Four builds make 0 to 3 the valid indices. An index outside them falls back to build 0 and is
// not clamped to the nearest end: 7 gives 0, not 3.
INSTANTIATE_TEST_SUITE_P(Progression, RestoreTest,
                         ::testing::Values(RestoreCase{"SavedBuild", 2, false, 2},
                                           RestoreCase{"UnboxingDueStartsAtTheFirst", 2, true, 0},
                                           // A save from content with more builds must not read past the list.
                                           RestoreCase{"SavedIndexPastTheBuilds", 7, false, 0},
                                           RestoreCase{"NegativeSavedIndex", -1, false, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ProgressionTest, ThePreviousBuildStaysForTheDelayAndMovesWaitForIt) {
    Seed(0, 1, false);
    Begin(1, 4);
    // Drops the events of the start, so `builds` holds just those of the moves below.
    Forget();
    Set& set = CurrentSet();

    // The index, the event and the save change at once. Only the hiding of build 1 waits, so
    // builds 1 and 2 are both lit.
    set.MoveToNextItem();
    EXPECT_EQ(set.GetCurrentItemIndex(), 2);
    EXPECT_EQ(world.BuildsActive(0), (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(builds, (std::vector<Heard>{{2, 0.5f, "Build 2"}}));
    EXPECT_EQ(SaveAndLoadManager::LoadCurrentBuildIndex(), 2);

    // One move comes straight after the first and one 0.3 s into the 0.5 s delay. Neither may
    // change the index, announce a build or touch what is lit.
    set.MoveToNextItem();
    Wait(kDelay * 0.6f);
    set.MoveToPreviousItem();
    EXPECT_EQ(set.GetCurrentItemIndex(), 2) << "moves within the delay are ignored";
    EXPECT_EQ(builds.size(), 1u);
    EXPECT_EQ(world.BuildsActive(0), (std::vector<bool>{false, true, true, false}));

    // Now 0.6 s have passed since the first move, so build 1 is gone. Had the move ignored at 0.3
    // s restarted the delay, it would still be lit.
    Wait(kDelay * 0.6f);
    EXPECT_EQ(world.BuildsActive(0), (std::vector<bool>{false, false, true, false}));
    // Ignored moves are dropped, not queued: this one goes a single step, from 2 to 3, and
    // progress is 3 / 4.
    set.MoveToNextItem();
    EXPECT_EQ(set.GetCurrentItemIndex(), 3);
    EXPECT_EQ(set.GetProgressNormalized(), 0.75f);
}

// A move at either end of the list: the starting build, the direction and which builds are lit
// before and after the delay. The length of `activeAtOnce` is also the number of builds in the
// set, so both lists need one entry per build.
struct EndCase {
    const char* what;
    int start;
    bool forward;
    std::vector<bool> activeAtOnce;
    std::vector<bool> activeAfterDelay;
    friend void PrintTo(const EndCase& c, std::ostream* out) { *out << c.what; }
};

class ListEndTest : public ProgressionTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ListEndTest, TheFirstBuildIsAnnouncedTwice) {
    const EndCase& c = GetParam();
    Seed(0, c.start, false);
    Begin(1, static_cast<int>(c.activeAtOnce.size()));
    Forget();

    if (c.forward)
        CurrentSet().MoveToNextItem();
    else
        CurrentSet().MoveToPreviousItem();
    const Heard first{0, 0.0f, "Build 0"};
    // All cases end at build 0, with progress 0 whatever the count. Listeners hear it twice for
    // one move, so a follower must cope with the repeat.
    EXPECT_EQ(builds, (std::vector<Heard>{first, first}));
    EXPECT_EQ(CurrentSet().GetCurrentItemIndex(), 0);
    EXPECT_EQ(SaveAndLoadManager::LoadCurrentBuildIndex(), 0);
    EXPECT_EQ(world.BuildsActive(0), c.activeAtOnce);
    // 0.6 s, just past the 0.5 s delay.
    Wait(kDelay * 1.2f);
    EXPECT_EQ(world.BuildsActive(0), c.activeAfterDelay);
}

// Forward from build 3 wraps to 0, and both are lit until the delay ends. Back from 0 stays at 0
// and does not wrap to 3. In the last two cases the build left and the build entered are the same
// one, so a delayed hiding that didn't check for this would leave nothing lit.
INSTANTIATE_TEST_SUITE_P(
    Progression, ListEndTest,
    ::testing::Values(EndCase{"WrapFromTheLast", 3, true, {true, false, false, true}, {true, false, false, false}},
                      // The build that is current again stays lit after the delay.
                      EndCase{"BackFromTheFirst", 0, false, {true, false, false, false}, {true, false, false, false}},
                      EndCase{"RoundAOneBuildSet", 0, true, {true}, {true}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ProgressionTest, ItemsAreCollectedDepthFirstWithInactiveNodes) {
    // The load block holds the hooks back until EndLoad, so the flag, the authored list and the
    // children are all there when the sets collect.
    scene->BeginLoad();
    Node& collected = scene->CreateNode("Collected");
    auto& collecting = collected.AddComponent<Set>();
    collecting.getItemsFromChildren = true;
    Build& a = collected.CreateChild("A").AddComponent<Build>();
    Node& group = collected.CreateChild("Group");
    // B and C sit below an inactive node, and C below another build: neither may stop the search.
    group.SetActive(false);
    Node& bNode = group.CreateChild("B");
    Build& b = bNode.AddComponent<Build>();
    Build& c = bNode.CreateChild("C").AddComponent<Build>();
    Build& d = collected.CreateChild("D").AddComponent<Build>();
    Node& authored = scene->CreateNode("Authored");
    auto& listed = authored.AddComponent<Set>();
    // The list names builds from the other set, out of tree order, while this set has its own
    // child E. Collecting anyway would show up as E in the list.
    listed.itemsArray = {&d, &a};
    authored.CreateChild("E").AddComponent<Build>();
    scene->EndLoad();

    EXPECT_EQ(collecting.itemsArray, (std::vector<Ref<Build>>{&a, &b, &c, &d}));
    EXPECT_EQ(listed.itemsArray, (std::vector<Ref<Build>>{&d, &a})) << "an authored list is kept";
}

TEST_F(ProgressionTest, DisablingDropsOnlyTheListenersAddedByCode) {
    Seed(0, 0, false);
    Begin(1, 2);
    Set& set = CurrentSet();
    // Begin has already added a listener by code to this event, so with this one it has both
    // kinds. The two lines below do the same for `onInitialized`.
    set.onCurrentItemChanged.AddPersistentListener([](int, float, Build*) {});
    set.onInitialized.AddPersistentListener([](Build*) {});
    set.onInitialized.AddListener([](Build*) {});

    set.node().SetActive(false);
    // Both counts are 1, so the listener that remains is the persistent one.
    EXPECT_EQ(set.onCurrentItemChanged.ListenerCount(), 1u);
    EXPECT_EQ(set.onCurrentItemChanged.PersistentListenerCount(), 1u);
    EXPECT_EQ(set.onInitialized.ListenerCount(), 1u);
    EXPECT_EQ(set.onInitialized.PersistentListenerCount(), 1u);
}

TEST_F(ProgressionTest, WithoutItemsNothingHappens) {
    Seed(0, 0, false);
    scene->BeginLoad();
    auto& manager = scene->CreateNode("No sets").AddComponent<LevelSetManager>();
    auto& set = scene->CreateNode("No builds").AddComponent<Set>();
    scene->EndLoad();
    int heard = 0;
    // The listeners are added before the first frame, so an event from a start hook would be
    // counted too.
    set.onInitialized.AddListener([&](Build*) { ++heard; });
    set.onCurrentItemChanged.AddListener([&](int, float, Build*) { ++heard; });
    manager.onCurrentItemChanged.AddListener([&](int, float, Set*) { ++heard; });

    Frames(1);
    set.Initialize();
    set.MoveToNextItem();
    set.MoveToPreviousItem();
    manager.MoveToNextBuild();
    manager.MoveToPreviousBuild();
    manager.MoveToNextItem();
    // Two more frames give anything the moves might have put off the chance to show itself.
    Frames(2);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(set.GetCurrentItem(), nullptr);
    // With no items progress is 0, not a division by the count of 0.
    EXPECT_EQ(set.GetProgressNormalized(), 0.0f);
    EXPECT_EQ(set.GetTotalItemCount(), 0);
}

}  // namespace
}  // namespace rollworks::testing
