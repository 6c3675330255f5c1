// Each set of the game scene plays under its own sky and daylight: a return visit to each set
// clears the screen to that set's sky and lights the builds with its sun and ambient light,
// and the night set is dark.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "GameSceneFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"
#include "game/track/SetLook.h"

namespace rollworks::testing {
namespace {

float Brightness(Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

class SetLookTest : public GameSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(SetLookTest, TheSetOnShowPutsItsLookOnTheCameraAndLights) {
    ReturnVisit();
    PlayerData::Get()->currentSetIndex = GetParam();
    ASSERT_TRUE(Load());
    Wait(1);
    const auto* sets = scene->FindFirst<LevelSetManager>(true);
    ASSERT_NE(sets, nullptr);
    ASSERT_EQ(sets->GetCurrentItemIndex(), GetParam());
    const auto* look = sets->GetCurrentItem()->node().GetComponent<SetLook>();
    ASSERT_NE(look, nullptr);
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->background, look->sky);
    const Light* sun = Light::First(LightKind::Directional);
    const Light* ambient = Light::First(LightKind::Ambient);
    ASSERT_NE(sun, nullptr);
    ASSERT_NE(ambient, nullptr);
    EXPECT_EQ(sun->color, look->sunColor) << "the light that draws is the one the set changed";
    EXPECT_EQ(ambient->color, look->ambientColor);
    EXPECT_EQ(ambient->intensity, look->ambientIntensity);
    if (GetParam() == 2) {
        EXPECT_LT(Brightness(camera->background), 0.15f) << "the night set has a night sky";
    } else {
        EXPECT_GT(Brightness(camera->background), 0.6f) << "a day set has a bright sky";
    }
}

INSTANTIATE_TEST_SUITE_P(EverySet, SetLookTest, ::testing::Values(0, 1, 2));

// The three sets do not share one sky.
TEST_F(GameSceneTest, EverySetHasASkyOfItsOwn) {
    ASSERT_TRUE(Load());
    std::set<std::tuple<float, float, float>> skies;
    int looks = 0;
    for (const SetLook* look : scene->FindAll<SetLook>(true)) {
        ++looks;
        skies.insert({look->sky.r, look->sky.g, look->sky.b});
        EXPECT_TRUE(look->camera && look->sun && look->ambient) << look->node().name() << " misses a target";
    }
    EXPECT_EQ(looks, 3);
    EXPECT_EQ(skies.size(), 3u);
}

}  // namespace
}  // namespace rollworks::testing
