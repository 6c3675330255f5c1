// What the builds earn while the game is closed: a share of their stored income for the time
// between the last save and now, at most two hours of it, and never beyond the money the wallet
// is meant to hold. A clock that went backwards, a last save in the future or one from a year
// or more ago pays nothing: such a time away is not one the player spent.
#pragma once

#include <optional>

#include "nrbf/DateTime.h"

namespace rollworks {

struct TimeAwayPay {
    static constexpr double kShareOfIncome = 0.1;
    static constexpr double kMinSeconds = 60;        // a quick restart is no time away
    static constexpr double kPaidSecondsMax = 7200;  // two hours
    static constexpr double kTrustedSecondsMax = 365.0 * 24 * 3600;
    static constexpr float kMoneyCeiling = 1'000'000;  // the wallet still counts every gain below it
    static constexpr float kMinAmount = 1;

    double secondsAway = 0;
    float amount = 0;

    // Nothing when no pay is due. `incomePerSecond` is the sum of the builds' stored incomes,
    // `money` what the wallet holds now.
    static std::optional<TimeAwayPay> For(const nrbf::DateTime& lastSave, const nrbf::DateTime& now,
                                          float incomePerSecond, float money);
};

}  // namespace rollworks
