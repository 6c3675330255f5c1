// The money text, delayed and conditional actions, the interval counter and the singleton.
#include "game/core/KorvaneUtils.h"

#include <gtest/gtest.h>

#include <locale>

#include "engine/core/Check.h"
#include "game/core/Singleton.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {
namespace {

// The money text is checked against a table of amounts, and the interval counter against a float
// that the caller owns and passes in again on each call. Neither needs a scene. The delayed and
// conditional actions do: they hang on an owner component and move forward only as the fixture
// runs frames, so each test reads a call counter before and after a chosen number of frames. The
// last test uses the same scene to follow a static instance reference through creation and
// destruction.
TEST(MoneyTextTest, ThresholdsAndFormats) {
    struct Case {
        float value;
        const char* format;
        const char* text;
    };
    // The unit follows the unrounded amount: 999.5 stays below a thousand and prints as "1000",
    // while 999999 stays in thousands as "1000.00 K". With a unit the text has two decimals
    // whatever format is passed.
    for (const Case& c : {
             Case{0, "F0", "0"},
             Case{250, "F0", "250"},
             Case{999.4f, "F0", "999"},
             Case{999.5f, "F0", "1000"},
             Case{999.6f, "F0", "1000"},
             Case{999.4f, "F2", "999.40"},
             Case{1000, "F0", "1.00 K"},
             Case{1500, "F2", "1.50 K"},
             Case{999999, "F0", "1000.00 K"},
             Case{1000000, "F0", "1.00 M"},
             Case{2500000, "F0", "2.50 M"},
             Case{5e9f, "F0", "5000.00 M"},
             Case{-5, "F0", "-5"},
             Case{-0.4f, "F0", "0"},
             Case{0.125f, "F2", "0.13"},
             Case{12.5f, "F2", "12.50"},
             Case{2.5f, "F0", "3"},
             Case{0.5f, "F0", "1"},
             Case{-2.5f, "F0", "-3"},
             Case{0.03125f, "F4", "0.0313"},
             Case{1.5e-7f, "F6", "0.000000"},
         }) {
        // Halves round away from zero (2.5 gives 3, -2.5 gives -3), and an amount that rounds to
        // zero loses its minus sign.
        EXPECT_EQ(KorvaneUtils::ConvertToKMValues(c.value, c.format), c.text) << c.value << " " << c.format;
    }
}

TEST(MoneyTextTest, UsesTheCurrentLocalesDecimalSeparator) {
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The new locale owns the facet and deletes it with its last reference, so no delete is needed
    // here.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
    EXPECT_EQ(KorvaneUtils::ConvertToKMValues(1500, "F0"), "1,50 K");
    EXPECT_EQ(KorvaneUtils::ConvertToKMValues(12.5f, "F2"), "12,50");
    // The global locale is process-wide and would change the text in later tests.
    std::locale::global(previous);
    EXPECT_EQ(KorvaneUtils::ConvertToKMValues(1500, "F0"), "1.50 K");
}

TEST(IntervalTest, FiresOnTheFirstCallAfterTheMaximumAndThatCallAddsNoTime) {
    Time::Reset();
    Time::BeginFrame(0.25f);
    float interval = 0;
    int fired = 0;
    std::vector<float> seen;
    for (int call = 0; call < 6; ++call) {
        KorvaneUtils::IntervalInUpdate(interval, 0.5f, [&] { ++fired; });
        seen.push_back(interval);
    }
    // With steps of 0.25 the counter reaches 0.5 on the second call; the third finds it there,
    // fires and resets without adding. The period is therefore three calls, not two.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0, 0.25f, 0.5f, 0}));
    EXPECT_EQ(fired, 2);

    interval = 0;
    fired = 0;
    for (int call = 0; call < 3; ++call) KorvaneUtils::IntervalInUpdate(interval, 0, [&] { ++fired; });
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(interval, 0);
}

struct Owner : Behaviour {};

class TimedActionTest : public LoopFixture {
protected:
    Owner& owner = scene->CreateNode("owner").AddComponent<Owner>();
    int calls = 0;
    std::function<void()> count = [this] { ++calls; };
};

TEST_F(TimedActionTest, DelayOfZeroNeverRunsWithinTheCall) {
    Frames(1);
    KorvaneUtils::Delay(owner, 0, count);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimedActionTest, DelayRunsAfterItsTimeAndNotForADeactivatedOwner) {
    Frames(1);
    KorvaneUtils::Delay(owner, 0.1f, count);
    // At 60 frames a second 0.1 s is six frames; checking after five and seven keeps rounding out
    // of the result.
    Frames(5);
    EXPECT_EQ(calls, 0);
    Frames(2);
    EXPECT_EQ(calls, 1);

    KorvaneUtils::Delay(owner, 0.1f, count);
    owner.node().SetActive(false);
    Frames(2);
    owner.node().SetActive(true);
    // Reactivating the owner does not resume the action: deactivation dropped it.
    Frames(20);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimedActionTest, UntilRunsOnceTheConditionHoldsAndEndsQuietlyForAnInactiveOwner) {
    Frames(1);
    bool ready = false;
    KorvaneUtils::Until(
        owner, [&] { return ready; }, count);
    Frames(3);
    EXPECT_EQ(calls, 0);
    ready = true;
    Frames(1);
    EXPECT_EQ(calls, 1);

    int evaluations = 0;
    KorvaneUtils::Until(
        owner, [&] { return ++evaluations, false; }, count);
    owner.node().SetActive(false);
    Frames(3);
    // Zero also shows that Until does not evaluate its condition inside the call.
    EXPECT_EQ(evaluations, 0);
    EXPECT_EQ(calls, 1);

    CheckCapture misuse;
    KorvaneUtils::Until(
        owner, [] { return true; }, count);  // inactive owner: nothing starts
    EXPECT_EQ(misuse.failures(), 1);
    owner.node().SetActive(true);
    Frames(3);
    EXPECT_EQ(calls, 1);
}

struct Manager : Singleton<Manager> {};

TEST_F(TimedActionTest, SingletonInstanceIsTheLatestCreatedAndEmptyOnceDestroyed) {
    EXPECT_FALSE(Manager::Instance);
    auto& first = scene->CreateNode("first").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance.get(), &first);
    auto& second = scene->CreateNode("second").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance.get(), &second);
    Destroy(second.node());
    // The reference does not fall back to the first manager, which still exists.
    EXPECT_FALSE(Manager::Instance);
}

}  // namespace
}  // namespace rollworks::testing
