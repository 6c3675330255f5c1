// The pay for the time the game was closed: a share of the stored income for at most two hours,
// nothing for a time away the clock cannot vouch for, and the welcome-back panel that pays it
// on a tap, once.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/LocalClock.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/core/ScoreManager.h"
#include "game/economy/TimeAwayPay.h"
#include "game/economy/WelcomeBack.h"
#include "support/LoopFixture.h"
#include "support/SaveFolder.h"

namespace rollworks::testing {
namespace {

constexpr std::int64_t kSecond = nrbf::DateTime::kTicksPerSecond;
constexpr std::int64_t kHour = 3600 * kSecond;
// A fixed present passed to TimeAwayPay::For, so the table gives the same results whatever the
// machine's clock says.
const nrbf::DateTime kNow{639'000'000'000'000'000, nrbf::DateTimeKind::Local};

// Counts back from kNow; negative ticks therefore give a moment after it, which is how the
// clock-set-back case is made.
nrbf::DateTime Before(std::int64_t ticks, nrbf::DateTimeKind kind = nrbf::DateTimeKind::Local) {
    return {kNow.ticks - ticks, kind};
}

TEST(TimeAwayPayTest, AShareOfTheIncomeForAtMostTwoHoursAndNothingTheClockCannotVouchFor) {
    struct Case {
        const char* what;
        nrbf::DateTime lastSave;
        float income, money;
        // Empty means that no pay object comes back at all, which the test keeps apart from a pay
        // of zero.
        std::optional<float> paid;
    };
    // NaN compares false with every number, so a plain test for an income of zero or less would
    // let it through; it needs a row of its own.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The paid rows expect a tenth of the income per second away: 100 x 0.1 x 3600 = 36,000 for
    // one hour, and 72,000 for five, since the time stops counting at 7200 s. Near the ceiling the
    // same hour yields only 10,000, the room left between 990,000 and 1,000,000.
    const Case cases[] = {
        {"an hour ago", Before(kHour), 100, 500, 0.1f * 100 * 3600},
        {"five hours ago: two are paid", Before(5 * kHour), 100, 500, 0.1f * 100 * 7200},
        {"half a minute ago: a restart", Before(30 * kSecond), 100, 500, std::nullopt},
        {"in the future: a clock set back", Before(-kHour), 100, 500, std::nullopt},
        {"two years ago: no trusted clock", Before(2 * 366 * 24 * kHour), 100, 500, std::nullopt},
        {"the year one: a damaged stamp", {0, nrbf::DateTimeKind::Local}, 100, 500, std::nullopt},
        {"stamped in another kind of time", Before(kHour, nrbf::DateTimeKind::Utc), 100, 500, std::nullopt},
        {"nothing stored", Before(kHour), 0, 500, std::nullopt},
        {"an income that is not a number", Before(kHour), nan, 500, std::nullopt},
        {"the wallet near its ceiling", Before(kHour), 100, 990'000, 10'000},
        {"the wallet past it", Before(kHour), 100, 2'000'000, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<TimeAwayPay> pay = TimeAwayPay::For(c.lastSave, kNow, c.income, c.money);
        // Has to be an ASSERT: it ends the test on a mismatch, so the dereference of c.paid below
        // never meets an empty optional.
        ASSERT_EQ(pay.has_value(), c.paid.has_value()) << c.what;
        if (!pay) continue;
        EXPECT_FLOAT_EQ(pay->amount, *c.paid) << c.what;
        EXPECT_TRUE(std::isfinite(pay->amount)) << c.what;
    }
}

class WelcomeBackTest : public LoopFixture {
protected:
    // The stored incomes and the last save are set before the scene loads, and the panel's
    // references are wired before EndLoad, so the component finds both in place when it starts.
    void Begin(std::optional<nrbf::DateTime> lastSave, std::vector<float> incomes) {
        SaveAndLoadManager::saveData = true;
        SaveAndLoadManager::SaveAccumulatedScoreList(std::make_shared<std::vector<float>>(incomes));
        PlayerData::last_save_read = lastSave;
        scene->BeginLoad();
        scene->CreateNode("Save").AddComponent<SaveAndLoadManager>();
        wallet = &scene->CreateNode("Wallet").AddComponent<ScoreManager>();
        Node& canvas = scene->CreateNode("Welcome");
        welcome = &canvas.AddComponent<WelcomeBack>();
        panel = &canvas.CreateChild("Panel");
        welcome->panel = *panel;
        welcome->awayText = &panel->CreateChild("Away").AddComponent<Text>();
        welcome->earningsText = &panel->CreateChild("Earnings").AddComponent<Text>();
        collect = &panel->CreateChild("Collect").AddComponent<Button>();
        welcome->collectButton = collect;
        scene->EndLoad();
        Frames(1);
    }

    SaveFolder folder;
    // These point into the scene: null until Begin, stale after an Unload, and set again by the
    // next Begin.
    ScoreManager* wallet = nullptr;
    WelcomeBack* welcome = nullptr;
    Node* panel = nullptr;
    Button* collect = nullptr;
};

TEST_F(WelcomeBackTest, ReturningAnHourLaterShowsTheTimeAndTheEarningsAndPaysThemOnceOnATap) {
    // Begin hands over no present time, so the stamp is counted back from the real clock and not
    // from kNow. At 65 minutes it stays under the two-hour cap and the whole absence is paid.
    nrbf::DateTime left = LocalNow();
    left.ticks -= kHour + 5 * 60 * kSecond;
    Begin(left, {20, 30});
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_EQ(welcome->awayText->text, "You were away 1 h 05 min");
    EXPECT_EQ(welcome->earningsText->text, "+$19.50 K");  // 10 % of 50 a second for 3 900 s
    const float before = wallet->GetScore();
    Frames(3);
    EXPECT_FLOAT_EQ(wallet->GetScore(), before) << "paid on the tap only";

    collect->Click();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(wallet->GetScore(), before + 19'500);
    EXPECT_FLOAT_EQ(SaveFolder::ReadBack()->currentScore, before + 19'500) << "saved with the tap";
    // Click is called on the button directly, so the hidden panel does not stop this second tap;
    // the amount must already be used up.
    collect->Click();
    EXPECT_FLOAT_EQ(wallet->GetScore(), before + 19'500) << "once";
    EXPECT_FALSE(PlayerData::last_save_read) << "a reload of the scene is no return";
}

TEST_F(WelcomeBackTest, NothingToPayShowsNoPanel) {
    nrbf::DateTime ahead = LocalNow();
    ahead.ticks += kHour;
    // The incomes are the same 20 and 30 that pay in the test above, so only the stamp can be the
    // reason for no pay.
    for (const auto& [what, lastSave] : {std::pair{"a record new to this run", std::optional<nrbf::DateTime>{}},
                                         std::pair{"a last save in the future", std::optional{ahead}}}) {
        SCOPED_TRACE(what);
        // Removes the scene of the previous pass, so that its wallet and panel don't stay beside
        // the new ones.
        scene->Unload();
        Begin(lastSave, {20, 30});
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_FLOAT_EQ(welcome->pendingAmount, 0);
    }
}

}  // namespace
}  // namespace rollworks::testing
