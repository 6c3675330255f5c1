// Small components for the scene file tests and the loader's fuzz target: a manager and a
// worker that reference each other and log their hooks, signals to bind, and one component
// with a field of every kind.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Reflect.h"

namespace rollworks::testing {

// Manager and Worker hold references to each other and write their hooks to one shared log, so a
// test can read both the order of the hooks and whether the references were already set. Worker's
// signals are the source of bindings, and Manager's methods are their targets and store what
// arrives. Reflect gives the fields and methods the names that scene files use.
// RegisterSceneTestComponents has to run before a file that names these types is loaded.
enum class Level { Lvl1, Lvl2, Lvl3 };

// The hook log of the test that runs ("node:Class:Hook"), or nullptr.
inline std::vector<std::string>* sceneLog = nullptr;

// The entry is only made when a log listens, so benchmarks do not pay for it.
template <class MakeEntry>
void LogHook(MakeEntry makeEntry) {
    // The callable runs before this returns, so callers can capture by reference.
    if (sceneLog) sceneLog->push_back(makeEntry());
}

// The two classes refer to each other, so one has to be declared ahead of its definition.
class Worker;

class Manager : public Behaviour {
public:
    // Lower values run first. This puts a Manager ahead of a Worker within each kind of hook,
    // which the expected logs rely on.
    int ExecutionOrder() const override { return -10; }
    Ref<Worker> worker;
    int presses = 0;
    float amount = 0;
    std::string label;
    int untracked = 7;  // not reflected: a copy keeps this default

    void BTN_Press() { ++presses; }
    void BE_Amount(float value) { amount = value; }
    void BE_Label(std::string text) { label = std::move(text); }
    // Absent from Reflect, so a binding that names it is rejected when the scene loads.
    void NotBindable() {}

    // Defined below Worker, because its body uses the referenced worker and needs the complete
    // type.
    void OnCreate() override;
    void OnEnable() override {
        LogHook([&] { return node().name() + ":Manager:Enable"; });
    }
    void OnStart() override {
        LogHook([&] { return node().name() + ":Manager:Start"; });
    }
    void Reflect(Fields& f) override {
        f("worker", worker);
        f("presses", presses);
        // Bindings find a method by this text, and its parameter decides which argument fits: none
        // here, a float and a text for the next two.
        f.Method("BTN_Press", &Manager::BTN_Press);
        f.Method("BE_Amount", &Manager::BE_Amount);
        f.Method("BE_Label", &Manager::BE_Label);
    }
};

class Worker : public Behaviour {
public:
    Ref<Manager> manager;
    Ref<Node> part;
    Ref<Node> shared;
    int speed = 1;
    // Passes nothing, so a binding to a method with a parameter must bring its own argument. The
    // signal below can hand on its float.
    Signal<> onTap;
    Signal<float> onValue;

    void OnCreate() override {
        // An entry with "none" would reveal a creation hook that ran before the references were
        // set.
        LogHook(
            [&] { return node().name() + ":Worker:Create manager=" + (manager ? manager->node().name() : "none"); });
    }
    void OnEnable() override {
        LogHook([&] { return node().name() + ":Worker:Enable"; });
    }
    void OnStart() override {
        LogHook([&] { return node().name() + ":Worker:Start"; });
    }
    // The field listing test expects these names in exactly this order.
    void Reflect(Fields& f) override {
        f("manager", manager);
        f("part", part);
        f("shared", shared);
        f("speed", speed);
        f("onTap", onTap);
        f("onValue", onValue);
    }
};

inline void Manager::OnCreate() {
    LogHook([&] { return node().name() + ":Manager:Create worker=" + (worker ? worker->node().name() : "none"); });
}

// A record with its own Reflect but no node. Its fields are addressed through the owner, as in
// "tuning.onDone" or "tunings[1].onDone".
struct Tuning {
    int count = 0;
    float factor = 1;
    std::vector<int> steps;
    Signal<> onDone;
    void Reflect(Fields& f) {
        f("count", count);
        f("factor", factor);
        f("steps", steps);
        f("onDone", onDone);
    }
};

// Not a behaviour: values only.
class Everything : public Component {
public:
    bool flag = false;
    int count = 0;
    float ratio = 0;
    double precise = 0;
    std::string text;
    glm::vec2 size{0};
    glm::vec3 offset{0};
    glm::vec4 rect{0};
    // The real part comes first in this constructor, so this is the identity rotation.
    glm::quat turn{1, 0, 0, 0};
    glm::quat raw{1, 0, 0, 0};
    Color tint;
    Color shade;
    Level level = Level::Lvl1;
    std::array<int, 3> fixed{};
    std::vector<float> growable;
    Tuning tuning;
    std::vector<Tuning> tunings;
    Ref<Node> node_;
    Ref<Manager> manager;
    std::vector<Ref<Node>> nodes;
    Ref<Node> templateRoot;

    void Reflect(Fields& f) override {
        f("flag", flag);
        f("count", count);
        f("ratio", ratio);
        f("precise", precise);
        f("text", text);
        f("size", size);
        f("offset", offset);
        f("rect", rect);
        f("turn", turn);
        f("raw", raw);
        f("tint", tint);
        f("shade", shade);
        f("level", level);
        f("fixed", fixed);
        f("growable", growable);
        f("tuning", tuning);
        f("tunings", tunings);
        // The key in the file has no underscore, unlike the member.
        f("node", node_);
        f("manager", manager);
        f("nodes", nodes);
        f("templateRoot", templateRoot);
    }
};

// Each fixture calls this again in the same process, so registering a name repeatedly has to be
// harmless.
inline void RegisterSceneTestComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<Manager>("Manager");
    registry.Register<Worker>("Worker");
    registry.Register<Everything>("Everything");
}

}  // namespace rollworks::testing

// The names follow the order of the enumerators, so a new level needs its name here at the same
// position.
ROLLWORKS_ENUM_NAMES(rollworks::testing::Level, "Lvl1", "Lvl2", "Lvl3");
