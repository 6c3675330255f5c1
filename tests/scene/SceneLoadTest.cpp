// Loading scene files: hooks over a finished scene, references between behaviours, persistent
// bindings, and every kind of field value.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <nlohmann/json.hpp>

#include "SceneFixture.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Layers.h"
#include "engine/core/SignalBindings.h"

namespace rollworks::testing {
namespace {

using SceneLoadTest = SceneFixture;

// Scene files are loaded through the fixture and judged by the hook log, by the references and
// bindings between behaviours, and by the values found in the components. A successful load is
// asserted first, because the nodes looked up by path afterwards are used without a further check.
// Creation and enabling happen at the end of the outermost load, while Start waits for a frame, so
// the log is read in those two stages. The last test needs no file and edits a plain component
// through the field reader.
TEST_F(SceneLoadTest, HooksRunInExecutionOrderOnlyOnceReferencesAndBindingsAreInPlace) {
    const SceneLoadResult result = LoadFile("scenes/Buttons.json");
    ASSERT_TRUE(result.ok()) << result.error.ToString();
    ASSERT_EQ(result.roots.size(), 2u);

    // The manager runs first (order -10) although it comes second in the file, and each
    // creation hook already sees the other behaviour.
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"Manager:Manager:Create worker=Worker", "Worker:Worker:Create manager=Manager",
                                        "Manager:Manager:Enable", "Worker:Worker:Enable"}));
    log.Clear();
    Frames(1);
    // Start keeps the execution order too, and nothing is created or enabled a second time.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Manager:Manager:Start", "Worker:Worker:Start"}));

    auto* manager = scene->Find("Managers/Manager")->GetComponent<Manager>();
    auto* worker = scene->Find("Workers/Worker")->GetComponent<Worker>();
    ASSERT_TRUE(manager && worker);
    // The default is 1, so 3 must have come from the file.
    EXPECT_EQ(worker->speed, 3);
    EXPECT_EQ(manager->worker.get(), worker);

    worker->onTap.Invoke();
    worker->onTap.Invoke();
    // No frame passes between the calls: a bound method runs inside Invoke.
    EXPECT_EQ(manager->presses, 2);
    // One binding without an argument receives the signal's, the other passes its own.
    worker->onValue.Invoke(2.5f);
    EXPECT_FLOAT_EQ(manager->amount, 2.5f);
    EXPECT_EQ(manager->label, "tapped");
}

TEST_F(SceneLoadTest, PersistentBindingsSurviveRemoveAllListenersAndRunBeforeCodeListeners) {
    ASSERT_TRUE(LoadFile("scenes/Buttons.json").ok());
    auto* manager = scene->Find("Managers/Manager")->GetComponent<Manager>();
    auto* worker = scene->Find("Workers/Worker")->GetComponent<Worker>();
    std::vector<int> seen;
    // Records the count as this listener finds it. It would see 0 if it ran ahead of the binding.
    worker->onTap.AddListener([&] { seen.push_back(manager->presses); });
    worker->onTap.Invoke();
    EXPECT_EQ(seen, std::vector<int>{1}) << "the bound listener ran first";
    worker->onTap.RemoveAllListeners();
    worker->onTap.Invoke();
    // The second call raises the count from 1 to 2 through the binding alone, while the removed
    // listener adds nothing to its list.
    EXPECT_EQ(manager->presses, 2);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(worker->onTap.PersistentListenerCount(), 1u);
}

// There is nothing to compare here: the test passes when both calls return although the bound
// manager is gone.
TEST_F(SceneLoadTest, BindingToADestroyedTargetDoesNothing) {
    ASSERT_TRUE(LoadFile("scenes/Buttons.json").ok());
    auto* worker = scene->Find("Workers/Worker")->GetComponent<Worker>();
    // Removes the parent, and the Manager node goes with it.
    Destroy(scene->Find("Managers"));
    // The frame gives a destruction that is put off until the frame's end time to finish before
    // the signals fire.
    Frames(1);
    worker->onTap.Invoke();
    worker->onValue.Invoke(1.0f);
}

TEST_F(SceneLoadTest, EveryFieldKindReadsFromItsAuthoredForm) {
    const SceneLoadResult result = LoadFile("scenes/AllKinds.json");
    ASSERT_TRUE(result.ok()) << result.error.ToString();
    Node& holder = *scene->Find("Holder");
    EXPECT_EQ(holder.tag(), "Frag");
    EXPECT_EQ(holder.layer(), Layers::IndexOf("Pieces"));
    EXPECT_EQ(holder.localPosition(), glm::vec3(1, 2, 3));
    // Angles worked out from a rotation are seldom exact, so they are compared with a tolerance,
    // unlike the position and scale.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(holder.localEulerAngles(), glm::vec3(0, 90, 0), 1e-3f)));
    EXPECT_EQ(holder.localScale(), glm::vec3(2));
    EXPECT_FALSE(scene->Find("Holder/Inner")->activeSelf());
    EXPECT_FALSE(scene->Find("Boss")->GetComponent<Manager>()->enabled());

    const auto& e = *holder.GetComponent<Everything>();
    EXPECT_TRUE(e.flag);
    EXPECT_EQ(e.count, -4);
    EXPECT_FLOAT_EQ(e.ratio, 0.25f);
    EXPECT_DOUBLE_EQ(e.precise, 1e-12);
    EXPECT_EQ(e.text, "hello");
    EXPECT_EQ(e.size, glm::vec2(1, 2));
    EXPECT_EQ(e.offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(e.rect, glm::vec4(1, 2, 3, 4));
    // The dot product of two unit quaternions is 1 when they are equal. A quaternion of opposite
    // sign describes the same rotation but would give -1 and fail here.
    EXPECT_NEAR(glm::dot(e.turn, glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0))), 1.0f, 1e-5f);
    // The expected value has its real part first and is a half turn about z.
    EXPECT_NEAR(glm::dot(e.raw, glm::quat(0, 0, 0, 1)), 1.0f, 1e-6f) << "x, y, z, w order, normalised";
    // A channel is a byte divided by 255, so 128 gives about 0.502 and not exactly one half.
    EXPECT_NEAR(e.tint.g, 128 / 255.0f, 1e-6f);
    EXPECT_NEAR(e.tint.a, 64 / 255.0f, 1e-6f);
    // These fractions are exact in binary, so plain equality is enough.
    EXPECT_EQ(e.shade, Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(e.level, Level::Lvl3);
    EXPECT_EQ(e.fixed, (std::array<int, 3>{7, 8, 9}));
    EXPECT_EQ(e.growable, (std::vector<float>{0.5f, 1.5f}));
    EXPECT_EQ(e.tuning.count, 2);
    EXPECT_EQ(e.tuning.steps, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(e.tunings.size(), 2u);
    EXPECT_FLOAT_EQ(e.tunings[0].factor, 1) << "an empty record keeps its defaults";
    EXPECT_FLOAT_EQ(e.tunings[1].factor, 3);
    EXPECT_EQ(e.node_.get(), scene->Find("Holder/Inner"));
    EXPECT_EQ(e.manager.get(), scene->Find("Boss")->GetComponent<Manager>());
    ASSERT_EQ(e.nodes.size(), 3u);
    EXPECT_EQ(e.nodes[0].get(), scene->Find("Boss"));
    // An empty reference keeps its place in the list, so the entries after it do not move up.
    EXPECT_FALSE(e.nodes[1]);
    EXPECT_EQ(e.nodes[2].get(), &holder);
    // A reference to a template leads to the stored original and not to a copy. The addresses can
    // be compared because the library returns the same root each time.
    EXPECT_EQ(e.templateRoot.get(), templates.Get("Shared").root);

    // Signals nested in records and lists are bound too.
    auto* boss = scene->Find("Boss")->GetComponent<Manager>();
    // Only this view of the component is const, not the component itself, so the cast is allowed.
    const_cast<Everything&>(e).tuning.onDone.Invoke();
    const_cast<Everything&>(e).tunings[1].onDone.Invoke();
    EXPECT_EQ(boss->presses, 1);
    // The signal passes nothing, so the 4 is the argument written in the binding.
    EXPECT_FLOAT_EQ(boss->amount, 4);
    // The record names each signal by its path from the component, with a dot for a nested field
    // and brackets for a list position.
    const auto* recorded = SignalBindings::Of(e);
    ASSERT_TRUE(recorded);
    ASSERT_EQ(recorded->size(), 2u);
    EXPECT_EQ((*recorded)[0].signalField, "tuning.onDone");
    EXPECT_EQ((*recorded)[1].signalField, "tunings[1].onDone");
}

// The file's own load ends inside the caller's. The scene must still count as loading then, and
// the hooks must wait for the outer EndLoad.
TEST_F(SceneLoadTest, ALoadInsideACallersLoadLeavesTheHooksToItsEnd) {
    scene->BeginLoad();
    ASSERT_TRUE(LoadFile("scenes/Buttons.json").ok());
    EXPECT_TRUE(log.entries.empty());
    EXPECT_TRUE(scene->loading());
    scene->EndLoad();
    // Two behaviours with a creation and an enabling hook each make four entries; Start would need
    // a frame.
    EXPECT_EQ(log.entries.size(), 4u);
}

TEST_F(SceneLoadTest, TheDocumentedExampleLoads) {
    const SceneLoadResult result = LoadFile("scenes/Example.json");
    ASSERT_TRUE(result.ok()) << result.error.ToString();
    Node* gate = scene->Find("Track/Gate 1");
    ASSERT_TRUE(gate);
    EXPECT_EQ(gate->GetComponent<Manager>()->presses, 10);
    // Find on a node searches from that node, so this is the Pad of this gate.
    EXPECT_EQ(gate->Find("Pad")->GetComponent<Worker>()->shared.get(), scene->Find("Managers"));
    const auto* values = scene->Find("Values")->GetComponent<Everything>();
    EXPECT_EQ(values->nodes[1].get(), gate->Find("Pad"));
    // The template's own Pad, a different object from the gate's Pad compared just above.
    EXPECT_EQ(values->templateRoot.get(), templates.Get("Gate").root->Find("Pad"));
}

// What an inspector needs: every field and bindable method by name, editable from a value.
TEST_F(SceneLoadTest, FieldsAreListedByNameAndEditableThroughTheReader) {
    // Lets the reader work without a scene: every reference reads as empty and succeeds, and every
    // binding is refused with a reason.
    struct NoLinks : SceneFileLinks {
        bool ResolveReference(const nlohmann::json&, const RefAccess&, Object*& out, std::string&) override {
            out = nullptr;
            return true;
        }
        bool BindSignal(const nlohmann::json&, const FieldRef&, const std::string&, std::string& error) override {
            error = "not here";
            return false;
        }
    } links;
    Worker worker;
    // The list refers to the worker's members instead of copying them, so the worker must outlive
    // it and an edit below shows up in the worker directly.
    const FieldList fields = FieldList::Of(worker);
    std::vector<std::string> names;
    for (const NamedField& field : fields.fields()) names.push_back(field.name);
    EXPECT_EQ(names, (std::vector<std::string>{"manager", "part", "shared", "speed", "onTap", "onValue"}));
    Manager manager;
    EXPECT_TRUE(FieldList::Of(manager).FindMethod("BE_Amount"));

    FieldReader reader(links);
    EXPECT_TRUE(reader.Read(nlohmann::json(8), *fields.Find("speed"), "speed"));
    EXPECT_EQ(worker.speed, 8);
    EXPECT_FALSE(reader.Read(nlohmann::json("x"), *fields.Find("speed"), "speed"));
    EXPECT_EQ(worker.speed, 8) << "a rejected value leaves the field as it was";
}

}  // namespace
}  // namespace rollworks::testing
