// Cloning live subtrees: current values, remapped and kept references, bindings re-bound on
// the copy, and the odd cases (a copy placed inside its own original, destroyed originals).
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/core/Clone.h"

namespace rollworks::testing {
namespace {

// Loads a small rig from scene text, clones it and compares the copy with the live original. The
// rig's manager and worker refer to each other, and the worker also refers to a node outside the
// rig, so both the remapped and the kept references can be seen. Its events carry bindings from
// the text, and tests invoke them on the copy to see which manager responds. Each test gets a
// freshly loaded rig, so it may change or destroy it freely.
class CloneTest : public SceneFixture {
protected:
    // Rig (Manager) / Arm (Worker, bound to Rig's manager) and Outside, which Arm references.
    void SetUp() override {
        const SceneLoadResult result = LoadText(R"({"nodes": [
            {"name": "Outside"},
            {"name": "Rig", "components": [{"type": "Manager", "fields": {"worker": "Rig/Arm"}}],
             "children": [{"name": "Arm", "components": [{"type": "Worker", "fields": {
                 "manager": "Rig", "part": "Rig/Arm", "shared": "Outside", "speed": 1,
                 "onTap": [{"target": "Rig", "component": "Manager", "method": "BTN_Press"}],
                 "onValue": [{"target": "Rig", "component": "Manager", "method": "BE_Amount", "argument": 3}]}}]}]}
        ]})");
        // A fatal failure here also keeps the test body from running, so rig and arm are not used
        // after a failed load.
        ASSERT_TRUE(result.ok()) << result.error.ToString();
        rig = scene->Find("Rig");
        arm = scene->Find("Rig/Arm")->GetComponent<Worker>();
    }

    Node* rig = nullptr;
    Worker* arm = nullptr;
};

TEST_F(CloneTest, ACopyTakesTheValuesTheOriginalHasNowAndRemapsOnlyInternalReferences) {
    arm->speed = 42;
    rig->GetComponent<Manager>()->presses = 5;
    // This member is not reflected, so 99 must not reach the copy, which starts from the default
    // of 7.
    rig->GetComponent<Manager>()->untracked = 99;
    arm->node().SetLocalPosition({0, 3, 0});

    Node* copy = Clone(*rig);
    ASSERT_TRUE(copy);
    auto* copyManager = copy->GetComponent<Manager>();
    // The path is looked up from the copy's root, so this finds the copied arm and not the
    // original.
    auto* copyArm = copy->Find("Arm")->GetComponent<Worker>();
    EXPECT_EQ(copyArm->speed, 42) << "the live value, not the file's";
    EXPECT_EQ(copyManager->presses, 5);
    EXPECT_EQ(copyManager->untracked, 7) << "members that are not reflected keep their defaults";
    EXPECT_EQ(copyArm->node().localPosition(), glm::vec3(0, 3, 0));
    // References that point inside the cloned subtree are redirected to their counterparts, while
    // the one to Outside still names the same node.
    EXPECT_EQ(copyArm->manager.get(), copyManager);
    EXPECT_EQ(copyManager->worker.get(), copyArm);
    EXPECT_EQ(copyArm->part.get(), copy->Find("Arm"));
    EXPECT_EQ(copyArm->shared.get(), scene->Find("Outside"));
    EXPECT_EQ(arm->manager.get(), rig->GetComponent<Manager>()) << "the original is untouched";
}

TEST_F(CloneTest, BindingsAreReboundOnTheCopyAndSurviveRemoveAllListenersButCodeListenersAreNotCopied) {
    int codeCalls = 0;
    arm->onTap.AddListener([&] { ++codeCalls; });
    Node* copy = Clone(*rig);
    auto* copyArm = copy->Find("Arm")->GetComponent<Worker>();
    auto* copyManager = copy->GetComponent<Manager>();
    // The original has two listeners by now, the binding and the lambda. One on the copy means
    // only the binding came across.
    EXPECT_EQ(copyArm->onTap.ListenerCount(), 1u);

    copyArm->onTap.RemoveAllListeners();
    copyArm->onTap.Invoke();
    // The binding carries its own argument, so the manager receives 3 and not the 0.5 passed here.
    copyArm->onValue.Invoke(0.5f);
    EXPECT_EQ(copyManager->presses, 1);
    EXPECT_FLOAT_EQ(copyManager->amount, 3) << "the authored argument is copied with the binding";
    EXPECT_EQ(rig->GetComponent<Manager>()->presses, 0);
    EXPECT_EQ(codeCalls, 0);

    // A copy of the copy binds the same way.
    Node* again = Clone(*copy);
    // The press must land on the newest manager. Its count began at the copied 1 and becomes 2,
    // while the first copy stays at 1.
    again->Find("Arm")->GetComponent<Worker>()->onTap.Invoke();
    EXPECT_EQ(again->GetComponent<Manager>()->presses, 2) << "values copied (1) plus this press";
    EXPECT_EQ(copyManager->presses, 1);
}

TEST_F(CloneTest, ACopyPlacedInsideItsOriginalIsNotCopiedAgain) {
    // The new parent is itself part of what is being copied, so a copy that picked up children as
    // they were added would run into itself.
    Node* copy = Clone(*rig, scene->Find("Rig/Arm"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->parent(), scene->Find("Rig/Arm"));
    EXPECT_EQ(copy->childCount(), 1u);
    // The original arm has the copy as a child by now, but the copied arm has none.
    EXPECT_EQ(copy->Find("Arm")->childCount(), 0u);
    EXPECT_EQ(copy->GetComponent<Manager>()->worker->node().parent(), copy);
}

TEST_F(CloneTest, InactiveOriginalsGiveInactiveCopiesThatRunNoHooks) {
    rig->SetActive(false);
    // Deactivating the rig may log hooks of its own, so the log is emptied to show only what
    // cloning and the later activation add.
    log.Clear();
    Node* copy = Clone(*rig);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(log.entries.empty());
    copy->SetActive(true);
    // These entries come from the copy's manager and worker, whose hooks were held back until now.
    EXPECT_EQ(log.entries.size(), 4u);
}

TEST_F(CloneTest, DestroyedOriginalsAndParentsGiveNoCopy) {
    // The parent is destroyed first, while the rig is still alive, so each refusal has a single
    // cause. Both nodes are passed to Clone after Destroy, which relies on the objects still
    // existing at that point.
    Node& parent = scene->CreateNode("Parent");
    Destroy(parent);
    EXPECT_EQ(Clone(*rig, &parent), nullptr);
    Destroy(*rig);
    EXPECT_EQ(Clone(*rig), nullptr);
}

}  // namespace
}  // namespace rollworks::testing
