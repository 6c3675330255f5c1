// What a player reads off a 540 x 960 phone screen, measured in the real scene as the window
// draws it: the balls' size and level numbers, the gain pop-ups, the interface's labels, and
// every build of every set inside the play area the interface leaves free.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "GameSceneFixture.h"
#include "engine/render/Font.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/economy/GainTextPopUp.h"
#include "game/track/Build.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"

namespace rollworks::testing {
namespace {

constexpr glm::vec2 kPhone{540, 960};

class ReadableAtAGlanceTest : public GameSceneTest {
protected:
    // A return visit on the phone's screen, a few seconds into play.
    void Play(glm::vec2 screen = kPhone) {
        Input::SetScreenSize(screen);
        ReturnVisit();
        ASSERT_TRUE(Load());
        Wait(4);
        ASSERT_NE(Camera::Main(), nullptr);
    }
    // Screen pixels per world unit across the view, measured by projecting a unit step.
    static float PixelsPerUnit(glm::vec3 at) {
        const Camera& camera = *Camera::Main();
        const glm::vec3 a = camera.WorldToScreenPoint(at, kPhone);
        const glm::vec3 b = camera.WorldToScreenPoint(at + camera.node().right(), kPhone);
        return glm::length(glm::vec2(b - a));
    }
    // The height of a capital letter of a 3D label, in screen pixels.
    static float CapPixels(const TextLabel& label) {
        const auto font = Font::Default(label.bold);
        return label.size * label.node().lossyScale().y * font->capHeight() *
               PixelsPerUnit(label.node().worldPosition());
    }
};

TEST_F(ReadableAtAGlanceTest, BallsAreAtLeast16PixelsAcrossAndTheirLevelsReadAtLeast9) {
    if (!Font::Default(true)) GTEST_SKIP() << "no font on this machine";
    Play();
    const std::vector<Ball*> balls = PlayBalls();
    ASSERT_FALSE(balls.empty());
    float smallestBall = 1e9f, smallestLevel = 1e9f;
    for (const Ball* ball : balls) {
        const Node* body = ball->node().Find("Body");
        const TextLabel* level = nullptr;
        if (const Node* n = ball->node().Find("Level")) level = n->GetComponent<TextLabel>();
        ASSERT_TRUE(body && level);
        const auto* holder = body->GetComponent<MeshHolder>();
        ASSERT_TRUE(holder && holder->GetMesh());
        const Bounds& bounds = holder->GetMesh()->bounds();
        const float diameter = (bounds.max.x - bounds.min.x) * body->lossyScale().x;
        smallestBall = std::min(smallestBall, diameter * PixelsPerUnit(body->worldPosition()));
        smallestLevel = std::min(smallestLevel, CapPixels(*level));
        EXPECT_GT(level->outlineColor.a, 0) << "the number reads on light and dark grounds";
    }
    EXPECT_GE(smallestBall, 16) << "ball diameter in pixels";
    EXPECT_GE(smallestLevel, 9) << "level number height in pixels";
}

TEST_F(ReadableAtAGlanceTest, GainPopUpsReadAtLeast14PixelsTallWithAnOutline) {
    if (!Font::Default(true)) GTEST_SKIP() << "no font on this machine";
    Play();
    const std::vector<GainTextPopUp*> popUps = scene->FindAll<GainTextPopUp>(true);
    ASSERT_FALSE(popUps.empty()) << "the balls passed a gate";
    float smallest = 1e9f;
    for (const GainTextPopUp* popUp : popUps) {
        ASSERT_NE(popUp->popUpText.get(), nullptr);
        smallest = std::min(smallest, CapPixels(*popUp->popUpText));
        EXPECT_GT(popUp->popUpText->outlineColor.a, 0.5f);
    }
    EXPECT_GE(smallest, 14) << "pop-up height in pixels";
}

TEST_F(ReadableAtAGlanceTest, EveryInterfaceLabelReadsAtLeast14PixelsTall) {
    if (!Font::Default(true)) GTEST_SKIP() << "no font on this machine";
    Play();
    int measured = 0;
    for (const Text* text : scene->FindAll<Text>(true)) {
        const Canvas* canvas = nullptr;
        for (const Node* n = &text->node(); n; n = n->parent())
            if (const auto* c = n->GetComponent<Canvas>()) canvas = c;
        ASSERT_NE(canvas, nullptr) << text->node().name();
        float smallest = std::numeric_limits<float>::max();
        for (const TextRun& run : text->runs()) smallest = std::min(smallest, run.size);
        if (text->runs().empty()) smallest = text->fontSize;
        const float cap = smallest * canvas->scaleFactor() * Font::Default(text->bold)->capHeight();
        EXPECT_GE(cap, 14) << text->node().name() << " '" << text->PlainText() << "'";
        ++measured;
    }
    EXPECT_GT(measured, 15) << "the gameplay interface and the unboxing's";
}

// Every brick of every build, all of them placed, seen from the unturned view at that build's
// own framing, lies right of the speed bar, left of the screen's edge, below the progress row
// and above the purchase buttons: on the 540 x 960 screen the builds are framed for, and on the
// taller phones, where the view widens to keep the same width.
class EveryBuildFitsThePlayArea : public ReadableAtAGlanceTest, public ::testing::WithParamInterface<glm::vec2> {};

TEST_P(EveryBuildFitsThePlayArea, AtItsOwnFraming) {
    const glm::vec2 screen = GetParam();
    Play(screen);
    const Camera& camera = *Camera::Main();
    const Set* current = scene->FindFirst<LevelSetManager>(true)->GetCurrentItem();
    ASSERT_TRUE(current && current->GetCurrentItem());
    const Build& framed = *current->GetCurrentItem();
    const glm::vec3 centreOnScreen =
        camera.WorldToScreenPoint(framed.GetBuildCenterTransform()->worldPosition(), screen);
    const glm::vec3 right = camera.node().right(), up = camera.node().up();
    const float left = On<UiRect>("SpeedBar")->screenBox().max.x;
    const float top = On<UiRect>("LevelProgress")->screenBox().min.y;
    const float bottom = On<UiRect>("AddBallButton")->screenBox().max.y;
    // The current build's scale on screen, measured by projection, gives every build's from its own view size.
    const float framedPixelsPerUnit = glm::length(
        glm::vec2(camera.WorldToScreenPoint(framed.GetBuildCenterTransform()->worldPosition() + right, screen)) -
        glm::vec2(centreOnScreen));
    int builds = 0;
    for (const Set* set : scene->FindAll<Set>(true)) {
        // The sets not played yet have not collected their builds: read them off the tree.
        std::vector<Build*> setBuilds;
        set->node().GetComponentsInChildren<Build>(setBuilds, true);
        for (const Build* build : setBuilds) {
            ASSERT_TRUE(build->GetBuildCenterTransform());
            const glm::vec3 centre = build->GetBuildCenterTransform()->worldPosition();
            const float pixelsPerUnit = framedPixelsPerUnit * framed.GetFovValue() / build->GetFovValue();
            // The track: every brick's parts and the lift that carries the balls back up.
            std::vector<const Node*> track;
            for (int i = 0; i < build->GetTotalPieceCount(); ++i)
                for (const Ref<Node>& frag : build->GetBuildPiece(i)->childrenFrags)
                    if (frag) track.push_back(frag.get());
            const Node* lift = FindNamed(const_cast<Node&>(build->node()), "Lift Track");
            ASSERT_NE(lift, nullptr);
            track.push_back(lift);
            glm::vec2 low{1e9f}, high{-1e9f};
            for (const Node* part : track) {
                const auto* holder = part->GetComponent<MeshHolder>();
                if (!holder || !holder->GetMesh()) continue;
                for (const auto& vertex : holder->GetMesh()->vertices) {
                    const glm::vec3 d = part->TransformPoint(vertex.position) - centre;
                    const glm::vec2 p =
                        glm::vec2(centreOnScreen) + glm::vec2(glm::dot(d, right), glm::dot(d, up)) * pixelsPerUnit;
                    low = glm::min(low, p);
                    high = glm::max(high, p);
                }
            }
            const std::string name = set->node().name() + "/" + build->node().name();
            EXPECT_GE(low.x, left) << name;
            EXPECT_LE(high.x, screen.x) << name;
            EXPECT_GE(low.y, bottom) << name;
            EXPECT_LE(high.y, top) << name;
            ++builds;
        }
    }
    EXPECT_EQ(builds, 12);
}

// The screen the builds are framed for, a 412 x 915 phone (19.5 : 9) and a 360 x 800 one (20 : 9).
INSTANTIATE_TEST_SUITE_P(Screens, EveryBuildFitsThePlayArea,
                         ::testing::Values(kPhone, glm::vec2(412, 915), glm::vec2(360, 800)),
                         [](const ::testing::TestParamInfo<glm::vec2>& info) {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace rollworks::testing
