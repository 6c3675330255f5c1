// Particle emitters: bursts and rates, stop-emitting with particles running out, play on
// activation, child emitters and the simulation advancing in the frame loop.
#include <gtest/gtest.h>

#include "engine/render/EffectSimulator.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/systems/StandardSystems.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {
namespace {

// Runs particle emitters in a real frame loop and reads back their particle counts and their
// emitting and playing flags. The effects system is put into the loop on construction, a test sets
// up an emitter on a scene node, and Frames then moves time on, 60 frames to the second. Burst
// gives a one-shot with no steady rate and a fixed lifetime, so tests built on it can expect exact
// counts, while the steady-rate test allows a small tolerance.
class ParticleEmitterTest : public LoopFixture {
protected:
    ParticleEmitterTest() { loop.AddSystem(systems); }
    void TearDown() override {
        // The base tears down first, with the effects system still in the loop. The system is a
        // member of this class and dies before the inherited loop, so it has to be taken out here.
        LoopFixture::TearDown();
        loop.RemoveSystem(systems);
    }
    // A one-shot burst of `count` particles that live `lifetime` seconds, not yet played. It is
    // set up on an inactive node, as a scene file would before the enable hook.
    ParticleEmitter& Burst(Node& node, int count, float lifetime) {
        // The node's own state is put back at the end, so a node that was inactive stays so.
        const bool active = node.activeSelf();
        node.SetActive(false);
        auto& emitter = node.AddComponent<ParticleEmitter>();
        // Must be off before the node is activated again, or the activation would start the burst
        // ahead of the test's own Play.
        emitter.playOnAwake = false;
        emitter.looping = false;
        emitter.rateOverTime = 0;
        emitter.bursts = {{0, count}};
        // Equal ends of the range leave no spread, so the whole burst dies together.
        emitter.startLifetime = {lifetime, lifetime};
        node.SetActive(active);
        return emitter;
    }
    StandardSystems systems{kEffects};
    // Initialised from systems, so it has to be declared after it.
    EffectSimulator& effects = systems.effects();
};

TEST_F(ParticleEmitterTest, BurstLivesItsLifetimeThenThePlayEnds) {
    Node& node = scene->CreateNode("Blast");
    ParticleEmitter& emitter = Burst(node, 30, 0.5f);
    Frames(3);
    EXPECT_EQ(emitter.particleCount(), 0u) << "not played yet";
    emitter.Play();
    Frames(1);
    EXPECT_EQ(emitter.particleCount(), 30u);
    EXPECT_TRUE(emitter.isPlaying());
    Frames(60);  // one second: the one-shot cycle is over and every particle has died
    EXPECT_EQ(emitter.particleCount(), 0u);
    EXPECT_FALSE(emitter.isEmitting());
    EXPECT_FALSE(emitter.isPlaying());
}

TEST_F(ParticleEmitterTest, StopEmittingLetsLiveParticlesRunOut) {
    Node& node = scene->CreateNode("Smoke");
    auto& emitter = node.AddComponent<ParticleEmitter>();  // looping, 10 per second, 1 s each
    emitter.rateOverTime = 60;
    Frames(30);
    const std::size_t alive = emitter.particleCount();
    // Half a second at 60 per second gives about 30, and none has reached its 1 s lifetime yet.
    // The tolerance covers rounding at frame edges.
    EXPECT_NEAR(static_cast<double>(alive), 30, 2);
    emitter.Stop();
    EXPECT_FALSE(emitter.isEmitting());
    EXPECT_TRUE(emitter.isPlaying()) << "particles alive keep it playing";
    Frames(1);
    EXPECT_LE(emitter.particleCount(), alive) << "no new particles";
    // With the frame before, this is 63 frames, just past the 1 s that the youngest particle can
    // live.
    Frames(62);
    EXPECT_EQ(emitter.particleCount(), 0u);
    EXPECT_FALSE(emitter.isPlaying());
}

TEST_F(ParticleEmitterTest, PlaysOnActivationAndLosesParticlesOnDeactivation) {
    Node& node = scene->CreateNode("Effect");
    node.SetActive(false);
    auto& emitter = node.AddComponent<ParticleEmitter>();
    emitter.rateOverTime = 0;
    emitter.bursts = {{0, 5}};
    // Refused while the node is inactive, so the emission seen after activation comes from
    // playOnAwake, which is left at its default here.
    emitter.Play();
    EXPECT_FALSE(emitter.isEmitting()) << "an inactive emitter cannot play";
    node.SetActive(true);
    EXPECT_TRUE(emitter.isEmitting()) << "playOnAwake";
    Frames(1);
    EXPECT_EQ(emitter.particleCount(), 5u);
    // The particles are gone at once, with no frame needed in between.
    node.SetActive(false);
    EXPECT_EQ(emitter.particleCount(), 0u);
    EXPECT_FALSE(emitter.isPlaying());
}

TEST_F(ParticleEmitterTest, PlayAndStopReachChildEmittersUnlessToldNot) {
    Node& root = scene->CreateNode("Effect");
    ParticleEmitter& parent = Burst(root, 4, 1);
    ParticleEmitter& child = Burst(root.CreateChild("Sparks"), 6, 1);
    ParticleEmitter& hidden = Burst(root.CreateChild("Hidden"), 6, 1);
    hidden.node().SetActive(false);
    parent.Play(false);
    EXPECT_FALSE(child.isEmitting());
    parent.Play();
    EXPECT_TRUE(child.isEmitting());
    EXPECT_FALSE(hidden.isEmitting()) << "emitters on inactive nodes are not found";
    Frames(1);
    // The parent was played twice with no frame between, yet its burst comes once: 4 of its own
    // and 6 from the child.
    EXPECT_EQ(parent.particleCount() + child.particleCount(), 10u);
    parent.Stop();
    EXPECT_FALSE(child.isEmitting());
    EXPECT_EQ(child.particleCount(), 6u) << "stopping only ends the emission";
    // Clear reaches the children as Play and Stop do, and unlike Stop it removes live particles.
    parent.Clear();
    EXPECT_EQ(child.particleCount(), 0u);
}

TEST_F(ParticleEmitterTest, LoopingRepeatsBurstsAndRespectsTheCap) {
    Node& node = scene->CreateNode("Fountain");
    auto& emitter = node.AddComponent<ParticleEmitter>();
    emitter.duration = 0.5f;
    emitter.rateOverTime = 0;
    emitter.bursts = {{0, 10}};
    // Ten seconds outlast the whole test, so no death lowers the counts.
    emitter.startLifetime = {10, 10};
    Frames(61);  // cycles start at 0, 0.5 and 1.0 s
    EXPECT_EQ(emitter.particleCount(), 30u);
    emitter.maxParticles = 35;
    // Two more cycles would bring 30 to 50, but the cap lets in just 5 of those 20.
    Frames(60);
    EXPECT_EQ(emitter.particleCount(), 35u);
}

TEST_F(ParticleEmitterTest, ParticlesFallAndChangeOverTheirLife) {
    Node& node = scene->CreateNode("Drops");
    ParticleEmitter& emitter = Burst(node, 1, 2);
    emitter.startSpeed = {0, 0};
    emitter.gravity = 1;
    emitter.sizeOverLifetime = {1, 0};
    emitter.startSize = {2, 2};
    emitter.startColor = {1, 0, 0, 1};
    emitter.endColor = {0, 0, 1, 0};
    emitter.Play();
    // About one second, half of the 2 s lifetime: the size is 2 x 0.5 = 1, and the alpha is
    // halfway from 1 to 0.
    Frames(61);
    ASSERT_EQ(emitter.particleCount(), 1u);
    const Particle& p = emitter.particles().front();
    EXPECT_NEAR(p.position.y, -0.5 * 9.81, 0.3);  // one second of free fall
    EXPECT_NEAR(emitter.SizeAt(p), 1, 0.02);
    EXPECT_NEAR(emitter.ColorAt(p).a, 0.5, 0.01);
}

TEST_F(ParticleEmitterTest, EmittedParticlesStayInTheWorldWhenTheNodeMoves) {
    Node& node = scene->CreateNode("Spray");
    ParticleEmitter& emitter = Burst(node, 1, 5);
    emitter.startSpeed = {0, 0};
    emitter.Play();
    Frames(1);
    // Moved after the particle was born. One that followed its node would be at x = 10, and with
    // no start speed it stays exactly at the origin.
    node.SetWorldPosition({10, 0, 0});
    Frames(1);
    EXPECT_EQ(emitter.particles().front().position, glm::vec3(0));
}

TEST_F(ParticleEmitterTest, TimeScaleZeroFreezesEffects) {
    Node& node = scene->CreateNode("Frozen");
    ParticleEmitter& emitter = Burst(node, 3, 0.1f);
    emitter.Play();
    Frames(1);
    Time::SetTimeScale(0);
    // Half a second of frames, five times the 0.1 s lifetime, so the burst would be gone if time
    // still ran.
    Frames(30);
    EXPECT_EQ(emitter.particleCount(), 3u);
    // The time scale is static and would stay at zero for later tests. The check above is an
    // EXPECT, so this line is reached even when it fails.
    Time::SetTimeScale(1);
}

}  // namespace
}  // namespace rollworks::testing
