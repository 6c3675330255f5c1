// The gate's pop-up pool: made once from its template, handed out in turn, each pop-up rising,
// staying opaque for its timer, fading and hiding its label again.
#include <gtest/gtest.h>

#include "TrackFixture.h"
#include "engine/render/Camera.h"

namespace rollworks::testing {
namespace {

class GainTextTest : public TrackTest {
protected:
    // The gate is loaded first and its text handler initialized after that, so the returned pool
    // is ready to use. Each call makes another gate with a pool of its own.
    GainTextsHandler& Pool(int count) {
        GainCollider* gate = nullptr;
        Load([&] { gate = &MakeGate(scene->CreateNode("Piece"), count); });
        gate->InitializeTextHandler();
        return *gate->textsHandler;
    }
    static TextLabel& Label(GainTextsHandler& pool, std::size_t i) {
        return *pool.popUpTextsInstantiatedList[i]->popUpText;
    }
};

TEST_F(GainTextTest, ThePoolIsMadeOnceFromTheTemplateAndHiddenUnderTheHandler) {
    GainTextsHandler& pool = Pool(3);
    ASSERT_EQ(pool.popUpTextsInstantiatedList.size(), 3u);
    EXPECT_FALSE(pool.popUpText->node().activeSelf());
    for (const Ref<GainTextPopUp>& popUp : pool.popUpTextsInstantiatedList) {
        // The template stays out of the list, so only its copies are there to hand out.
        EXPECT_NE(popUp.get(), pool.popUpText.get());
        EXPECT_EQ(popUp->node().parent(), &pool.node());
        EXPECT_EQ(popUp->node().localPosition(), glm::vec3(0));
        EXPECT_FALSE(popUp->node().activeSelf());
        EXPECT_TRUE(popUp->popUpText->node().IsDescendantOf(popUp->node()));
    }
}

TEST_F(GainTextTest, AmountsGoToThePopUpsInTurnWithoutDecimals) {
    GainTextsHandler& pool = Pool(3);
    // Five amounts go round three pop-ups: 7.2 and 0.4 to the first, 1250 and 9.6 to the second, 3
    // to the third. The later amount wins and is rounded, so 0.4 reads 0$ and 9.6 reads 10$.
    for (float amount : {7.2f, 1250.0f, 3.0f, 0.4f, 9.6f}) pool.ActivateText(amount);
    EXPECT_EQ(Label(pool, 0).text, "0$");
    EXPECT_EQ(Label(pool, 1).text, "10$");
    EXPECT_EQ(Label(pool, 2).text, "3$");
    // A second pool takes only two amounts, so the first texts can be read before they are
    // replaced.
    GainTextsHandler& first = Pool(3);
    first.ActivateText(7.2f);
    first.ActivateText(1250);
    EXPECT_EQ(Label(first, 0).text, "7$");
    EXPECT_EQ(Label(first, 1).text, "1250$");
}

TEST_F(GainTextTest, APopUpHandedOutAgainKeepsItsHeightAndFade) {
    GainTextsHandler& pool = Pool(1);
    pool.ActivateText(5);
    Frames(62, 0.02f);  // 1.24 s: risen, and half faded
    TextLabel& label = Label(pool, 0);
    const float height = label.node().localPosition().y;
    const float alpha = label.color.a;
    EXPECT_NEAR(height, 1.24f, 0.01f);
    // Opaque for 1 s, then fading at 2 per second: 1 - 2 * 0.24 = 0.52.
    EXPECT_NEAR(alpha, 0.52f, 0.01f);
    // The single pop-up is still in use, so it is handed out again. No frame runs in between,
    // hence the exact comparisons.
    pool.ActivateText(8);
    EXPECT_EQ(label.text, "8$");
    EXPECT_EQ(label.node().localPosition().y, height);
    EXPECT_EQ(label.color.a, alpha);
}

TEST_F(GainTextTest, ALabelStaysOpaqueForItsTimerFadesAtItsSpeedThenHidesAtItsOrigin) {
    Node& cameraNode = scene->CreateNode("Camera");
    cameraNode.AddComponent<Camera>();
    // A turned camera keeps the label from matching its direction by chance.
    cameraNode.SetLocalEulerAngles({30, 45, 0});
    GainTextsHandler& pool = Pool(1);
    pool.ActivateText(5);
    TextLabel& label = Label(pool, 0);
    Frames(45, 0.02f);  // 0.9 s
    EXPECT_EQ(label.color.a, 1);
    EXPECT_NEAR(label.node().localPosition().y, 0.9f, 0.03f);
    EXPECT_NEAR(glm::length(label.node().forward() - cameraNode.forward()), 0, 1e-4f);
    Frames(29, 0.02f);  // 1.48 s: nearly faded after 0.48 s at 2 per second
    EXPECT_NEAR(label.color.a, 0.04f, 0.01f);
    EXPECT_TRUE(label.node().activeSelf());
    Frames(1, 0.02f);  // 1.5 s: transparent, so hidden and reset
    EXPECT_FALSE(label.node().activeSelf());
    EXPECT_EQ(label.node().localPosition(), glm::vec3(0));
    // Height and alpha are put back on hiding, so the next use starts low and opaque.
    EXPECT_EQ(label.color.a, 1);
}

TEST_F(GainTextTest, AnEmptyPoolShowsNothing) {
    GainTextsHandler& pool = Pool(0);
    // There is no pop-up whose turn it could be, so the call must return before it picks one.
    pool.ActivateText(5);
    EXPECT_TRUE(pool.popUpTextsInstantiatedList.empty());
}

}  // namespace
}  // namespace rollworks::testing
