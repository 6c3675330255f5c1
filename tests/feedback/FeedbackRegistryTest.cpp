// The effect and vibration registries: cues by name, what an unknown name does (nothing),
// emitters that start by themselves, emitters on inactive nodes, stopping, and vibrations that
// play only while switched on.
#include <gtest/gtest.h>

#include "engine/render/EffectSimulator.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/services/Haptics.h"
#include "engine/systems/StandardSystems.h"
#include "game/feedback/FXManager.h"
#include "game/feedback/VibrationsManager.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {
namespace {

// Two managers are tested, both filled in on an inactive node and then activated: one plays
// particle effects by name, the other vibrations. For effects, the tests look at the effect's
// node, its position and active state, and at the emitters on and below it, because a play moves
// and activates the node and starts emitters. For vibrations, the recording backend lists the
// calls that came through. Both fixtures give one name to two rows, so that the first match can be
// told from the second.
class FXManagerTest : public LoopFixture {
protected:
    FXManagerTest() {
        loop.AddSystem(systems);
        // "BlastEffect": an emitter on the root and one below it; "NewBallEffect": a bare root
        // whose child emitter starts by itself, and a second child on an inactive node.
        blast = &MakeEffectNode("blast");
        blastRoot = &AddEmitter(*blast, false);
        blastChild = &AddEmitter(blast->CreateChild("sparks"), false);
        newBall = &MakeEffectNode("newBall");
        awakeChild = &AddEmitter(newBall->CreateChild("glow"), true);
        Node& hidden = newBall->CreateChild("hidden");
        // Switched off by itself, so it stays inactive in the hierarchy even after newBall is
        // switched on.
        hidden.SetActive(false);
        hiddenChild = &AddEmitter(hidden, false);
        duplicate = &MakeEffectNode("duplicate");

        Node& node = scene->CreateNode("fx");
        // Activation must come after the effects list is set, because the dictionary is filled
        // from that list once at creation.
        node.SetActive(false);
        manager = &node.AddComponent<FXManager>();
        manager->effects = {{"BlastEffect", blast}, {"NewBallEffect", newBall}, {"BlastEffect", duplicate}};
        node.SetActive(true);
    }
    void TearDown() override {
        LoopFixture::TearDown();
        loop.RemoveSystem(systems);
    }
    Node& MakeEffectNode(const std::string& name) {
        Node& node = scene->CreateNode(name);
        // Effects start switched off and away from the origin, so a later activation or move can
        // be seen.
        node.SetActive(false);
        node.SetWorldPosition({1, 1, 1});
        return node;
    }
    static ParticleEmitter& AddEmitter(Node& node, bool playOnAwake) {
        auto& emitter = node.AddComponent<ParticleEmitter>();
        // Set after the component is added, which works because the emitters are added below
        // inactive nodes: the flag is in place before activation reads it.
        emitter.playOnAwake = playOnAwake;
        return emitter;
    }

    StandardSystems systems{kEffects};
    EffectSimulator& effects = systems.effects();
    Node* blast = nullptr;
    Node* newBall = nullptr;
    Node* duplicate = nullptr;
    ParticleEmitter* blastRoot = nullptr;
    ParticleEmitter* blastChild = nullptr;
    ParticleEmitter* awakeChild = nullptr;
    ParticleEmitter* hiddenChild = nullptr;
    FXManager* manager = nullptr;
};

TEST_F(FXManagerTest, EffectsAreFiledByNameOnceAtCreation) {
    EXPECT_EQ(FXManager::Instance.get(), manager);
    // Three rows carry two names; the second BlastEffect row is dropped and the first keeps its
    // node.
    ASSERT_EQ(manager->fxDictionary.size(), 2u);
    EXPECT_EQ(manager->fxDictionary.at("BlastEffect").effect.get(), blast);
}

TEST_F(FXManagerTest, PositionedPlayMovesSwitchesOnAndStartsTheEmitters) {
    manager->PlayEffect("BlastEffect", {4, 5, 6});
    EXPECT_EQ(blast->worldPosition(), glm::vec3(4, 5, 6));
    EXPECT_TRUE(blast->activeSelf());
    EXPECT_TRUE(blastRoot->isEmitting());
    EXPECT_TRUE(blastChild->isEmitting());
    EXPECT_FALSE(duplicate->activeSelf());

    // Playing it again while it runs moves the running effect.
    Frames(3);
    manager->PlayEffect("BlastEffect", {0, 0, 0});
    EXPECT_EQ(blast->worldPosition(), glm::vec3(0, 0, 0));
    EXPECT_TRUE(blastRoot->isEmitting());
}

TEST_F(FXManagerTest, ActivationAloneStartsSelfStartingEmittersAndInactiveOnesStayOff) {
    manager->PlayEffect("NewBallEffect");
    EXPECT_TRUE(newBall->activeSelf());
    // Playing without a position leaves the effect where it was placed.
    EXPECT_EQ(newBall->worldPosition(), glm::vec3(1, 1, 1));
    EXPECT_TRUE(awakeChild->isEmitting());
    EXPECT_FALSE(hiddenChild->node().activeInHierarchy());
    EXPECT_FALSE(hiddenChild->isEmitting());

    // A self-starting emitter that was stopped is not restarted by a play: only by its
    // node's activation.
    awakeChild->Stop();
    // The node is already active, so this play activates nothing and the stopped emitter stays
    // stopped.
    manager->PlayEffect("NewBallEffect");
    EXPECT_FALSE(awakeChild->isEmitting());
}

TEST_F(FXManagerTest, StopSwitchesOffAnEffectWithARootEmitter) {
    // Also one that was never played.
    manager->StopEffect("BlastEffect");
    EXPECT_FALSE(blast->activeSelf());

    manager->PlayEffect("BlastEffect", {0, 0, 0});
    manager->StopEffect("BlastEffect");
    EXPECT_FALSE(blast->activeSelf());
    EXPECT_FALSE(blastRoot->isEmitting());

    // Without a root emitter the effect stays on and its emitters stop emitting.
    manager->PlayEffect("NewBallEffect");
    // Gives the emitter time to make particles, so that the check after the stop has some left to
    // find.
    Frames(10);
    ASSERT_GT(awakeChild->particleCount(), 0u);
    manager->StopEffect("NewBallEffect");
    // The root has no emitter of its own here, and that is what decides whether a stop switches
    // the node off. Switching it off would take the living particles away with it.
    EXPECT_TRUE(newBall->activeSelf());
    EXPECT_FALSE(awakeChild->isEmitting());
    EXPECT_GT(awakeChild->particleCount(), 0u);  // those alive run out
}

TEST_F(FXManagerTest, UnknownNamesChangeNothing) {
    // The name is in the wrong case, and it must not move or switch on the effect filed as
    // BlastEffect.
    manager->PlayEffect("blasteffect", {9, 9, 9});
    manager->PlayEffect("Nothing");
    manager->StopEffect("Nothing");
    for (Node* node : {blast, newBall, duplicate}) {
        EXPECT_FALSE(node->activeSelf());
        EXPECT_EQ(node->worldPosition(), glm::vec3(1, 1, 1));
    }
}

class VibrationsManagerTest : public LoopFixture {
protected:
    VibrationsManagerTest() {
        auto haptics = std::make_unique<RecordingHapticsBackend>();
        // The list lives inside the backend object, which stays where it is when the unique_ptr is
        // moved, so the pointer holds until TearDown replaces the backend.
        calls = &haptics->calls;
        Haptics::SetBackend(std::move(haptics));
        Node& node = scene->CreateNode("vibrations");
        node.SetActive(false);
        manager = &node.AddComponent<VibrationsManager>();
        // The two ButtonPress rows have different haptic types, so the recorded call shows which
        // of them was played.
        manager->vibrationsArray = {{"BallPass", HapticType::SoftImpact},
                                    {"ButtonPress", HapticType::LightImpact},
                                    {"ButtonPress", HapticType::HeavyImpact}};
        node.SetActive(true);
    }
    void TearDown() override {
        LoopFixture::TearDown();
        Haptics::SetBackend(nullptr);
    }
    using Call = RecordingHapticsBackend::Call;
    std::vector<Call>* calls = nullptr;
    VibrationsManager* manager = nullptr;
};

TEST_F(VibrationsManagerTest, PlaysTheFirstMatchOnlyWhileSwitchedOn) {
    EXPECT_EQ(VibrationsManager::Instance.get(), manager);
    EXPECT_FALSE(manager->active);
    manager->Play("ButtonPress");
    // A play while switched off is dropped and not saved up: switching on afterwards does not
    // bring it back, as the full list below shows.
    EXPECT_TRUE(calls->empty());

    manager->SetActive(true);
    manager->Play("ButtonPress");
    manager->Play("buttonPress");
    manager->Play("KnifeCutting");
    manager->Play("BallPass");
    // Four plays leave two records, since buttonPress differs in case and KnifeCutting has no row.
    // ButtonPress gives its first row's light impact and not the heavy one.
    EXPECT_EQ(*calls, (std::vector<Call>{{HapticType::LightImpact, true}, {HapticType::SoftImpact, true}}));

    manager->SetActive(false);
    manager->Play("BallPass");
    // Still the two calls from before, so switching off takes effect at once.
    EXPECT_EQ(calls->size(), 2u);
}

}  // namespace
}  // namespace rollworks::testing
