// The order and timing of lifecycle hooks across loading, activation and destruction.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {
namespace {

// Recorders write "label:Hook" strings into one HookLog owned by the fixture, and the tests
// compare that log with a complete expected sequence, so a missing, extra or misplaced hook shows
// up as a difference. Scenes are built in code on the loop that LoopFixture provides, and
// Frames(n) advances it. Many tests run a first frame and then clear the log, which leaves just
// the hooks caused by the change under test. Between them they cover loading, activation,
// destruction, searching, scene reload and pausing.
class Recorder : public Behaviour {
public:
    // The log is held by reference, so recorders on different nodes append to one sequence and
    // their relative order can be checked.
    Recorder(HookLog& log, std::string label, int order = 0) : log_(log), label_(std::move(label)), order_(order) {}
    int ExecutionOrder() const override { return order_; }
    void OnCreate() override { Log("Create"); }
    void OnEnable() override { Log("Enable"); }
    void OnStart() override {
        Log("Start");
        // The callback runs after "Start" is logged, so hooks it triggers appear behind that
        // entry. The check is needed because calling an empty std::function throws.
        if (onStart) onStart();
    }
    void OnFrame() override { Log("Frame"); }
    void OnDisable() override { Log("Disable"); }
    void OnDestroy() override { Log("Destroy"); }
    std::function<void()> onStart;

private:
    void Log(const char* hook) { log_.Add(label_ + ":" + hook); }
    HookLog& log_;
    std::string label_;
    int order_;
};

class LifecycleTest : public LoopFixture {
protected:
    HookLog log;
};

TEST_F(LifecycleTest, LoadRunsAllCreationThenAllEnableHooksByExecutionOrderThenStartsBeforeFirstFrame) {
    // Between BeginLoad and EndLoad components are added without running hooks; EndLoad then runs
    // Create and Enable for the active ones.
    scene->BeginLoad();
    struct Case {
        const char* label;
        int order;
    };
    // Scene order is the order of this table; ties keep it.
    for (const Case& c :
         {Case{"a", 0}, Case{"save", -10}, Case{"analytics", -15}, Case{"b", 0}, Case{"late", 5}, Case{"wallet", -8}}) {
        Node& node = scene->CreateNode(c.label);
        node.AddComponent<Recorder>(log, c.label, c.order);
    }
    // None of the expected lists names this recorder: a behaviour on an inactive node gets no hook
    // from loading, nor from the first frame.
    Node& inactive = scene->CreateNode("inactive");
    inactive.SetActive(false);
    inactive.AddComponent<Recorder>(log, "inactive");
    EXPECT_TRUE(log.entries.empty()) << "no hook runs while the scene is assembled";
    scene->EndLoad();

    // Lowest execution order first: analytics -15, save -10, wallet -8, then a and b, both 0 and
    // in scene order, then late 5.
    const std::vector<std::string> order = {"analytics", "save", "wallet", "a", "b", "late"};
    std::vector<std::string> expected;
    // The hook is the outer loop, so the list holds six Create entries before the first Enable.
    // Looping over labels first would describe a different rule, where each behaviour finishes
    // both hooks before the next one begins.
    for (const char* hook : {"Create", "Enable"})
        for (const auto& label : order) expected.push_back(label + ":" + hook);
    EXPECT_EQ(log.entries, expected);

    log.Clear();
    Frames(1);
    expected.clear();
    // Both passes fall into a single frame: the six Starts finish before the first Frame hook
    // runs.
    for (const char* hook : {"Start", "Frame"})
        for (const auto& label : order) expected.push_back(label + ":" + hook);
    EXPECT_EQ(log.entries, expected);
}

// Outside a load, SetActive(true) runs Create and Enable before it returns, while Start waits for
// the next frame. Switching off and on again repeats Enable but neither Create nor Start.
TEST_F(LifecycleTest, ActivationDuringPlayRunsHooksInsideTheCallAndStartOnce) {
    Node& node = scene->CreateNode("late");
    node.SetActive(false);
    node.AddComponent<Recorder>(log, "r");
    Frames(1);
    EXPECT_TRUE(log.entries.empty());

    node.SetActive(true);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"r:Create", "r:Enable"}));
    Frames(1);
    node.SetActive(false);
    node.SetActive(true);
    Frames(1);
    // The log is not cleared in this test, so the list spans both activations: the first
    // contributes Create to Frame, the second switch adds Disable, Enable and one more Frame.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"r:Create", "r:Enable", "r:Start", "r:Frame", "r:Disable",
                                                     "r:Enable", "r:Frame"}));
}

TEST_F(LifecycleTest, ParentDeactivationDisablesTheSubtreeAndDisabledBehavioursGetNoFrames) {
    Node& parent = scene->CreateNode("parent");
    Node& child = parent.CreateChild("child");
    auto& recorder = child.AddComponent<Recorder>(log, "c");
    Frames(1);
    log.Clear();

    // Just the parent's own flag changes. The child keeps activeSelf true but is inactive in the
    // hierarchy, which is enough to run its Disable hook and stop its frames.
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    Frames(1);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"c:Disable"}));

    log.Clear();
    parent.SetActive(true);
    // Disabled before a frame has passed, so the Enable from the parent is followed directly by a
    // Disable, and the next frame adds nothing. Start does not come back either, as it already ran
    // in the first frame.
    recorder.SetEnabled(false);
    Frames(1);
    recorder.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"c:Enable", "c:Disable", "c:Enable", "c:Frame"}));
}

// The activation happens inside another behaviour's Start. Create and Enable of the second node
// run nested in that call, and its Start still comes before the Frame hooks of the same frame.
TEST_F(LifecycleTest, NodeActivatedDuringAnotherStartGetsItsStartBeforeItsFirstFrame) {
    // Created ahead of "first", so it stands earlier in the scene. Its Frame entry nevertheless
    // comes after that of "first", which was active sooner.
    Node& second = scene->CreateNode("second");
    second.SetActive(false);
    second.AddComponent<Recorder>(log, "second");
    Node& first = scene->CreateNode("first");
    auto& opener = first.AddComponent<Recorder>(log, "first");
    opener.onStart = [&] { second.SetActive(true); };

    Frames(1);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"first:Create", "first:Enable", "first:Start", "second:Create",
                                                     "second:Enable", "second:Start", "first:Frame", "second:Frame"}));
}

// Destruction has two stages. Destroy makes the subtree vanish from Refs and searches immediately,
// and the Disable and Destroy hooks follow when the frame ends.
TEST_F(LifecycleTest, DestroyHidesAtOnceAndRunsHooksAndFreesAtTheEndOfTheFrame) {
    Node& parent = scene->CreateNode("parent");
    Node& child = parent.CreateChild("child");
    child.AddComponent<Recorder>(log, "child");
    Node& never = parent.CreateChild("never");
    never.SetActive(false);
    never.AddComponent<Recorder>(log, "never");
    Frames(1);
    log.Clear();

    // Refs to the node, to its child and to a component of the child, to show that destroying the
    // parent clears references throughout the subtree.
    Ref<Node> parentRef(parent), childRef(child);
    Ref<Recorder> recorderRef(child.GetComponent<Recorder>());
    Destroy(parent);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    // Passing true includes inactive nodes, so a null result also proves that the recorder on
    // "never" is hidden.
    EXPECT_EQ(scene->FindFirst<Recorder>(true), nullptr);
    EXPECT_EQ(scene->Find("parent"), nullptr);
    EXPECT_TRUE(log.entries.empty()) << "hooks wait for the end of the frame";

    Frames(1);
    // The never-activated behaviour was never created, so it gets no destroy hook.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"child:Disable", "child:Destroy"}));
    EXPECT_TRUE(scene->roots().empty());
}

// The component stops being found as soon as Destroy returns, while its hooks wait for the frame.
// The node itself survives and can still be found by name.
TEST_F(LifecycleTest, DestroyingAComponentLeavesItsNode) {
    Node& node = scene->CreateNode("n");
    auto& recorder = node.AddComponent<Recorder>(log, "r");
    Frames(1);
    log.Clear();
    Destroy(recorder);
    EXPECT_EQ(node.GetComponent<Recorder>(), nullptr);
    Frames(1);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"r:Disable", "r:Destroy"}));
    EXPECT_TRUE(node.components().empty());
    EXPECT_EQ(scene->Find("n"), &node);
}

// The child is reached twice, once directly and once through its parent, yet each of its hooks may
// run just once. The order does not follow the Destroy calls: the parent comes before the child,
// and both Disable hooks run before the first Destroy hook.
TEST_F(LifecycleTest, DestroyingAChildAndThenItsParentInOneFrameRunsEachHookOnce) {
    Node& parent = scene->CreateNode("parent");
    parent.AddComponent<Recorder>(log, "parent");
    Node& child = parent.CreateChild("child");
    child.AddComponent<Recorder>(log, "child");
    Frames(1);
    log.Clear();
    Destroy(child);
    Destroy(parent);
    Frames(1);
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"parent:Disable", "child:Disable", "parent:Destroy", "child:Destroy"}));
}

TEST_F(LifecycleTest, FindAllSearchesDepthFirstAndSkipsInactiveUnlessAsked) {
    Node& a = scene->CreateNode("a");
    a.AddComponent<Recorder>(log, "a");
    Node& a1 = a.CreateChild("a1");
    a1.AddComponent<Recorder>(log, "a1");
    a1.SetActive(false);
    Node& b = scene->CreateNode("b");
    b.AddComponent<Recorder>(log, "b");

    // Turns the found components into the names of their nodes, so a failed comparison prints
    // readable text and also checks the order.
    auto names = [](const std::vector<Recorder*>& found) {
        std::vector<std::string> out;
        for (auto* r : found) out.push_back(r->node().name());
        return out;
    };
    EXPECT_EQ(names(scene->FindAll<Recorder>()), (std::vector<std::string>{"a", "b"}));
    // Depth first puts a1 directly after its parent a and before the next root b.
    EXPECT_EQ(names(scene->FindAll<Recorder>(true)), (std::vector<std::string>{"a", "a1", "b"}));
    // A slash separates the path steps, and the node is found although it is inactive.
    EXPECT_EQ(scene->Find("a/a1"), &a1);
}

TEST_F(LifecycleTest, SceneReloadUnloadsAtTheEndOfTheFrameAndLoadsOnTheNext) {
    int builds = 0;
    // The factory builds a complete scene with its own load bracket, so Create and Enable of the
    // new recorder are logged while the factory runs. The build counter tells in which frame the
    // loop calls it.
    loop.SetSceneFactory([&] {
        ++builds;
        auto fresh = std::make_unique<Scene>("Again");
        fresh->BeginLoad();
        fresh->CreateNode("n").AddComponent<Recorder>(log, "new");
        fresh->EndLoad();
        return fresh;
    });
    scene->CreateNode("n").AddComponent<Recorder>(log, "old");
    Frames(1);
    log.Clear();
    // The request takes effect during the next frame: the old scene still gets its Frame hook,
    // then Disable and Destroy, and the factory has not been called yet. The frame after that
    // builds the new scene and takes it through Start and Frame.
    loop.ReloadScene();
    Frames(1);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"old:Frame", "old:Disable", "old:Destroy"}));
    EXPECT_EQ(builds, 0);
    log.Clear();
    Frames(1);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"new:Create", "new:Enable", "new:Start", "new:Frame"}));
}

// SetPaused calls the hook directly, with no frame in between, and passes the new state. The
// behaviour on the inactive node hears nothing.
TEST_F(LifecycleTest, PauseHookReachesActiveBehaviours) {
    struct Pausable : Behaviour {
        std::vector<bool> calls;
        void OnPause(bool paused) override { calls.push_back(paused); }
    };
    auto& active = scene->CreateNode("a").AddComponent<Pausable>();
    Node& off = scene->CreateNode("b");
    off.SetActive(false);
    auto& inactive = off.AddComponent<Pausable>();
    Frames(1);
    loop.SetPaused(true);
    loop.SetPaused(false);
    EXPECT_EQ(active.calls, (std::vector<bool>{true, false}));
    EXPECT_TRUE(inactive.calls.empty());
}

}  // namespace
}  // namespace rollworks::testing
