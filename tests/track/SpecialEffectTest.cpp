// The special piece: a ball's pass hides the piece behind a shaking copy with a blast effect
// until the shake is over; passes meanwhile, the measuring ball and drag copies start nothing.
#include <gtest/gtest.h>

#include "TrackFixture.h"
#include "engine/render/ParticleEmitter.h"
#include "game/feedback/FXManager.h"
#include "game/track/SpecialEffect.h"

namespace rollworks::testing {
namespace {

class SpecialEffectTest : public TrackTest {
protected:
    // The effect's fields are all filled inside the Load call, before the frame at the end of the
    // constructor; the tests then expect the copy of the frag to exist.
    SpecialEffectTest() {
        Load([&] {
            Node& fxNode = scene->CreateNode("Effects");
            FXManager& fx = fxNode.AddComponent<FXManager>();
            Node& blastNode = fxNode.CreateChild("Blast");
            blast = &blastNode.AddComponent<ParticleEmitter>();
            // With this off, an emitting blast means that the effect started it.
            blast->playOnAwake = false;
            fx.effects = {{SpecialEffect::BLAST_EFFECT_PARTICLE_NAME, blastNode}};
            piece = &MakePiece(scene->CreateNode("Pieces"), "Piece", {{1, 0, 0}});
            Node& effectNode = piece->node().CreateChild("Special");
            // The same place as Frag0, so a copy at this node's origin covers the frag exactly.
            effectNode.SetLocalPosition({1, 0, 0});
            effectNode.AddComponent<BoxCollider>().SetTrigger(true);
            effect = &effectNode.AddComponent<SpecialEffect>();
            effect->piece = piece->node().Find("Frag0");
            effect->buildPiece = *piece;
            effect->shakeStrenght = 0.3f;
            effect->shakeDuration = 0.5f;
            effect->shakeVibration = 10;
        });
        Frames(1);
    }
    // The tests pass this collider to OnTriggerEntry themselves, so a pass does not depend on
    // physics contacts.
    Collider& Sphere(Ball& ball) { return *ball.node().GetComponent<Collider>(); }
    MeshRenderer& Visible() { return *piece->node().Find("Frag0")->GetComponent<MeshRenderer>(); }

    BuildPiece* piece = nullptr;
    SpecialEffect* effect = nullptr;
    ParticleEmitter* blast = nullptr;
};

TEST_F(SpecialEffectTest, APassShakesACopyOfThePieceUntilTheShakeEndsAndPassesMeanwhileChangeNothing) {
    ASSERT_TRUE(effect->pieceCopy);
    // The same node is watched through the whole test: it is shown for the shake and hidden after
    // it, not made anew.
    Node& copy = *effect->pieceCopy;
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(copy.parent(), &effect->node());
    EXPECT_EQ(copy.worldPosition(), glm::vec3(1, 0, 0));
    EXPECT_EQ(copy.GetComponent<MeshHolder>()->mesh, "primitive:cube");
    EXPECT_EQ(copy.GetComponent<MeshRenderer>()->materials, (std::vector<std::string>{"Stone", "Moss"}));

    Ball& first = MakeBall(*scene, {1, 0, 0});
    effect->OnTriggerEntry(Sphere(first));
    EXPECT_TRUE(effect->animationStarted);
    EXPECT_FALSE(Visible().enabled());
    EXPECT_TRUE(copy.activeSelf());
    EXPECT_TRUE(blast->isEmitting());
    Frames(10, 0.02f);
    // Stopped by hand 0.2 s into the 0.5 s shake, so a blast started by the second pass would show
    // up as emitting.
    blast->Stop();
    Ball& second = MakeBall(*scene, {1, 0, 0});
    effect->OnTriggerEntry(Sphere(second));
    EXPECT_FALSE(blast->isEmitting());  // no second blast
    Frames(20, 0.02f);                  // 0.6 s after the first pass
    // The shake is timed from the first pass; had the second pass at 0.2 s restarted it, it would
    // still be running until 0.7 s.
    EXPECT_FALSE(effect->animationStarted);
    EXPECT_TRUE(Visible().enabled());
    EXPECT_FALSE(copy.activeSelf());
    // The shake must leave no scale behind, or the next one would start from a distorted copy.
    EXPECT_EQ(copy.localScale(), glm::vec3(1));

    effect->OnTriggerEntry(Sphere(second));  // the first pass after the shake starts a new one
    EXPECT_TRUE(effect->animationStarted);
    EXPECT_TRUE(blast->isEmitting());
}

TEST_F(SpecialEffectTest, TheMeasuringBallStartsNothing) {
    Ball& ball = MakeBall(*scene, {1, 0, 0});
    // The tag is the only difference from the ball whose pass starts the shake in the test above.
    ball.node().SetTag(SpecialEffect::MEASURE_PATH_BALL_TAG);
    effect->OnTriggerEntry(Sphere(ball));
    EXPECT_FALSE(effect->animationStarted);
    EXPECT_TRUE(Visible().enabled());
    EXPECT_FALSE(blast->isEmitting());
}

TEST_F(SpecialEffectTest, ADragCopyOfThePieceDropsItsSpecialEffectAtStart) {
    BuildPiece* copy = piece->MakeRaycastedCopy(false);
    ASSERT_NE(copy, nullptr);
    // The effect is still there right after copying and goes within the next frame, so both
    // moments are checked.
    ASSERT_NE(copy->node().Find("Special"), nullptr);
    Frames(1);
    EXPECT_EQ(copy->node().Find("Special"), nullptr);
    // Only the copy loses it: the effect in the original piece has to stay active.
    EXPECT_TRUE(effect->node().activeInHierarchy());
    EXPECT_FALSE(effect->IsDestroyed());
}

}  // namespace
}  // namespace rollworks::testing
