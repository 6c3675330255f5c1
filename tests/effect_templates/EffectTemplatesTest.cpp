// The game's two particle effects as the effect registry plays them: quiet until played (so an
// effect placed in the scene shows nothing at start), a burst from every emitter where it is
// played, over by itself within a second and a half so it can play again, and gone on stop.
// The preview scene that shows them loads too.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "app/AppComponents.h"
#include "engine/core/Clone.h"
#include "engine/core/SceneFile.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/render/EffectSimulator.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/systems/StandardSystems.h"
#include "game/feedback/FX.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {
namespace {

const std::string kAssets = std::string(ROLLWORKS_SOURCE_DIR) + "/assets";

class EffectTemplatesTest : public LoopFixture, public ::testing::WithParamInterface<const char*> {
protected:
    EffectTemplatesTest() {
        RegisterAllComponents();
        loop.AddSystem(systems);
    }
    void TearDown() override {
        LoopFixture::TearDown();
        loop.RemoveSystem(systems);
    }
    static std::vector<ParticleEmitter*> Emitters(Node& root) {
        std::vector<ParticleEmitter*> emitters;
        root.GetComponentsInChildren(emitters);
        return emitters;
    }

    StandardSystems systems{kEffects};
    EffectSimulator& effects = systems.effects();
    TemplateLibrary templates{kAssets + "/templates"};
};

TEST_P(EffectTemplatesTest, BurstsWherePlayedAndEndsByItself) {
    const std::string name = GetParam();
    const TemplateResult found = templates.Get("effects/" + name);
    ASSERT_TRUE(found.ok()) << found.error.ToString();
    const glm::vec3 at{3, 2, -1};
    Node* effect = Instantiate(*found.root, at, glm::quat(1, 0, 0, 0));
    ASSERT_NE(effect, nullptr);
    const std::vector<ParticleEmitter*> emitters = Emitters(*effect);
    ASSERT_GE(emitters.size(), 2u);
    Frames(5);
    for (ParticleEmitter* emitter : emitters) EXPECT_FALSE(emitter->isPlaying()) << emitter->node().name();

    const FX fx{name, effect};
    for (int round = 0; round < 2; ++round) {
        fx.Play();
        Frames(3);
        for (ParticleEmitter* emitter : emitters) {
            ASSERT_GT(emitter->particleCount(), 0u) << emitter->node().name() << " round " << round;
            for (const Particle& particle : emitter->particles())
                EXPECT_LT(glm::distance(particle.position, at), 1.5f) << emitter->node().name();
        }
        Frames(90);
        for (ParticleEmitter* emitter : emitters) EXPECT_FALSE(emitter->isPlaying()) << emitter->node().name();
    }

    fx.Play();
    Frames(3);
    fx.Stop();
    EXPECT_FALSE(effect->activeSelf());
    for (ParticleEmitter* emitter : emitters) EXPECT_EQ(emitter->particleCount(), 0u) << emitter->node().name();
}

INSTANTIATE_TEST_SUITE_P(GameEffects, EffectTemplatesTest, ::testing::Values("NewBallEffect", "BlastEffect"));

TEST_F(LoopFixture, ThePreviewSceneOfTheEffectsLoads) {
    RegisterAllComponents();
    TemplateLibrary templates{kAssets + "/templates"};
    Scene preview("effects_preview");
    const SceneLoadResult result = SceneFile::Load(kAssets + "/scenes/effects_preview.json", preview, templates);
    EXPECT_TRUE(result.ok()) << result.error.ToString();
}

}  // namespace
}  // namespace rollworks::testing
