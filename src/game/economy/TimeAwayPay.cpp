#include "game/economy/TimeAwayPay.h"

#include <algorithm>
#include <cmath>

namespace rollworks {

std::optional<TimeAwayPay> TimeAwayPay::For(const nrbf::DateTime& lastSave, const nrbf::DateTime& now,
                                            float incomePerSecond, float money) {
    // Local wall-clock ticks compare only with local ones; a save stamped in another kind
    // cannot be placed on this clock.
    if (lastSave.kind != now.kind) return std::nullopt;
    const double away = static_cast<double>(now.ticks - lastSave.ticks) / nrbf::DateTime::kTicksPerSecond;
    if (!(away >= kMinSeconds && away <= kTrustedSecondsMax)) return std::nullopt;
    if (!std::isfinite(incomePerSecond) || incomePerSecond <= 0 || !std::isfinite(money)) return std::nullopt;
    const double earned = kShareOfIncome * static_cast<double>(incomePerSecond) * std::min(away, kPaidSecondsMax);
    const double room = std::max(0.0, static_cast<double>(kMoneyCeiling) - static_cast<double>(money));
    const float amount = static_cast<float>(std::floor(std::min(earned, room)));
    if (amount < kMinAmount) return std::nullopt;
    return TimeAwayPay{away, amount};
}

}  // namespace rollworks
