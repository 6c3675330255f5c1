// The ball's own time scale follows the speed bar once it may, and the link ends with the ball.
#include <gtest/gtest.h>

#include "BallMotionFixture.h"
#include "game/input/SpeedBarHandler.h"

namespace rollworks::testing {
namespace {

class TimeScaleTest : public BallMotionTest {
protected:
    // The bar on an inactive node: it runs no hooks, the tests raise its reports themselves.
    SpeedBarHandler& Bar() {
        Node& node = scene->CreateNode("SpeedBar");
        node.SetActive(false);
        return node.AddComponent<SpeedBarHandler>();
    }
};

TEST_F(TimeScaleTest, FollowsTheBarOnlyOnceAllowedAndWithinItsRange) {
    struct Case {
        const char* what;
        float fastTimeScale;
        bool canUpdate;
        float report;
        float expected;
    };
    for (const Case& c :
         {Case{"full bar, fast scale 1", 1, true, 1, 1}, Case{"half bar, not yet allowed", 2, false, 0.5f, 1},
          Case{"half bar, allowed", 2, true, 0.5f, 1.5f}, Case{"over-full bar", 3, true, 1.5f, 3},
          Case{"negative report", 3, true, -1, 1}}) {
        SpeedBarHandler& bar = Bar();
        Ball& ball = NewBall();
        ball.fastTimeScale = c.fastTimeScale;
        ball.InitializeScreenTapEvents(bar);
        ball.canUpdateTimeScale = c.canUpdate;
        EXPECT_EQ(ball.timeScale, 1) << c.what;  // nothing changes before the bar reports
        bar.onSpeedChanged.Invoke(c.report);
        EXPECT_FLOAT_EQ(ball.timeScale, c.expected) << c.what;
    }
}

TEST_F(TimeScaleTest, ADisabledBallNoLongerListensAndIsNotLinkedAgain) {
    SpeedBarHandler& bar = Bar();
    Ball& ball = NewBall();
    ball.fastTimeScale = 2;
    ball.canUpdateTimeScale = true;
    ball.InitializeScreenTapEvents(bar);
    EXPECT_EQ(bar.onSpeedChanged.ListenerCount(), 1u);
    ball.node().SetActive(false);
    EXPECT_EQ(bar.onSpeedChanged.ListenerCount(), 0u);
    ball.node().SetActive(true);
    bar.onSpeedChanged.Invoke(1);
    EXPECT_EQ(ball.timeScale, 1);
    Destroy(ball.node());
    Frames(1);
    bar.onSpeedChanged.Invoke(1);  // a destroyed ball is never called
}

}  // namespace
}  // namespace rollworks::testing
