// Templates: loaded once into a store that runs no hooks, instantiated with internal
// references remapped to each copy and external ones kept, nested inside scene files with
// overrides.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/core/Clone.h"

namespace rollworks::testing {
namespace {

using TemplateTest = SceneFixture;

// Templates are fetched from the library by name and copied into the scene, either by Instantiate
// or by an instance entry in a scene file. A reference that stays within the template has to lead
// to the copy's own part, while one that points outside keeps its target. The stored originals run
// no hooks, so entries in the log come from copies, and the log is cleared between stages. A
// result is checked before its root is used.
TEST_F(TemplateTest, EachInstanceReferencesItsOwnPartsAndSharesTheExternalObject) {
    const TemplateResult gate = templates.Get("Gate");
    ASSERT_TRUE(gate.ok()) << gate.error.ToString();
    EXPECT_TRUE(log.entries.empty()) << "the store runs no hooks";
    EXPECT_EQ(templates.Get("Gate").root, gate.root) << "loaded once";

    Node* first = Instantiate(*gate.root, {1, 0, 0}, glm::quat(1, 0, 0, 0));
    Node* second = Instantiate(*gate.root, {0, 0, 7}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    ASSERT_TRUE(first && second);
    for (Node* copy : {first, second}) {
        auto* manager = copy->GetComponent<Manager>();
        auto* worker = copy->Find("Pad")->GetComponent<Worker>();
        ASSERT_TRUE(manager && worker);
        EXPECT_EQ(manager->worker.get(), worker);
        EXPECT_EQ(worker->manager.get(), manager);
        EXPECT_EQ(worker->part.get(), copy->Find("Pad"));
        // The target lies outside the Gate template, so both copies share the one stored object.
        EXPECT_EQ(worker->shared.get(), templates.Get("Shared").root);
        // Differs from the default of 1, so it shows that values are copied along with the
        // references.
        EXPECT_EQ(worker->speed, 2);
    }
    EXPECT_EQ(&first->scene(), scene);
    // A quarter turn about y takes a local offset (x, y, z) to (z, y, -x). An offset of the Pad
    // along z therefore moves it along world x and leaves it at depth 7.
    EXPECT_NEAR(second->Find("Pad")->worldPosition().z, 7, 1e-5f);

    // Each copy's bound signal calls its own manager.
    first->Find("Pad")->GetComponent<Worker>()->onTap.Invoke();
    EXPECT_EQ(first->GetComponent<Manager>()->presses, 1);
    EXPECT_EQ(second->GetComponent<Manager>()->presses, 0);
    // The stored original must not count the press either, or later copies would start with it.
    EXPECT_EQ(gate.root->GetComponent<Manager>()->presses, 0);
}

TEST_F(TemplateTest, AnActiveInstanceRunsCreateAndEnableInsideTheCallAndStartsBeforeItsFirstFrame) {
    const TemplateResult gate = templates.Get("Gate");
    ASSERT_TRUE(gate.ok());
    Node* copy = Instantiate(*gate.root, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(copy);
    // The nodes are still named after the template, and the manager comes first because of its
    // execution order.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Gate:Manager:Create worker=Pad", "Pad:Worker:Create manager=Gate",
                                                     "Gate:Manager:Enable", "Pad:Worker:Enable"}));
    log.Clear();
    Frames(1);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Gate:Manager:Start", "Pad:Worker:Start"}));

    // Under an inactive parent the copy waits for the parent's activation.
    Node& shelf = scene->CreateNode("Shelf");
    // Switched off before the copy is made, because an active parent would let the hooks run
    // inside the call.
    shelf.SetActive(false);
    log.Clear();
    Instantiate(*gate.root, {0, 0, 0}, glm::quat(1, 0, 0, 0), &shelf);
    EXPECT_TRUE(log.entries.empty());
    shelf.SetActive(true);
    // Creation and enabling of both behaviours arrive within SetActive; their Start hooks still
    // wait for a frame.
    EXPECT_EQ(log.entries.size(), 4u);
}

TEST_F(TemplateTest, SceneInstancesTakeOverridesAndKeepTheirOwnActiveFlag) {
    const SceneLoadResult result = LoadFile("scenes/Gates.json");
    ASSERT_TRUE(result.ok()) << result.error.ToString();
    Node* a = scene->Find("Gate A");
    Node* b = scene->Find("Gate B");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->localPosition(), glm::vec3(5, 0, 0));
    EXPECT_FALSE(b->activeSelf());
    auto* workerA = a->Find("Pad")->GetComponent<Worker>();
    auto* workerB = b->Find("Pad")->GetComponent<Worker>();
    // The override changes this copy only: the other gate keeps the template's 2.
    EXPECT_EQ(workerA->speed, 9);
    EXPECT_EQ(workerB->speed, 2);
    // Overriding some fields of the Pad leaves its remapped reference intact.
    EXPECT_EQ(workerA->manager.get(), a->GetComponent<Manager>());

    // The override's binding is added to the template's own.
    workerA->onTap.Invoke();
    workerA->onValue.Invoke(6.0f);
    // The press comes from the template's own binding, and the amount below from the one that the
    // override added.
    EXPECT_EQ(a->GetComponent<Manager>()->presses, 1);
    EXPECT_FLOAT_EQ(scene->Find("Shop")->GetComponent<Manager>()->amount, 6.0f);
    workerB->onValue.Invoke(1.0f);
    // Gate B has no such override, so its 1.0 does not reach the shop and the earlier 6.0 stays.
    EXPECT_FLOAT_EQ(scene->Find("Shop")->GetComponent<Manager>()->amount, 6.0f);
}

TEST_F(TemplateTest, TemplatesFromTextAndTheirFailuresAreRemembered) {
    // Stores the text under the given name, and a later Get with that name returns the same root.
    const TemplateResult made = templates.Add("Inline", R"({"nodes": [{"name": "Inline",
        "components": [{"type": "Worker", "fields": {"speed": 4}}]}]})");
    ASSERT_TRUE(made.ok()) << made.error.ToString();
    EXPECT_EQ(templates.Get("Inline").root, made.root);

    // An instance is made from a single root node, so a file with two is refused as a whole.
    const TemplateResult two = templates.Get("TwoRoots");
    EXPECT_FALSE(two.ok());
    EXPECT_NE(two.error.ToString().find("exactly one top-level node"), std::string::npos) << two.error.ToString();
    EXPECT_TRUE(templates.store().Find("One") == nullptr) << "a failed template leaves nothing in the store";
}

}  // namespace
}  // namespace rollworks::testing
