/*
 * Hands the player's time away from the save record to the pay calculation, then the resulting
 * amount to the wallet. OnStart consumes the last read time, sums the stored incomes and asks
 * TimeAwayPay for an offer; without one the panel stays hidden. The offer waits in pendingAmount
 * until the button calls Collect, which adds it to the score and saves.
 */
#include "game/economy/WelcomeBack.h"

#include <numeric>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/KorvaneUtils.h"
#include "game/core/LocalClock.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/core/ScoreManager.h"
#include "game/economy/TimeAwayPay.h"

namespace rollworks {

namespace {

// "3 min", "1 h 05 min", "2 days 4 h".
std::string DescribeAway(double seconds) {
    // Fractions are cut, not rounded: 3900 s gives 65 minutes, so "1 h 05 min". Days begin only at
    // 48 hours: 187200 s is 52 hours, so "2 days 4 h", while 47 hours still reads in hours.
    const long long minutes = static_cast<long long>(seconds / 60);
    const long long hours = minutes / 60;
    if (hours >= 48) return std::to_string(hours / 24) + " days " + std::to_string(hours % 24) + " h";
    if (hours > 0) {
        const long long rest = minutes % 60;
        return std::to_string(hours) + " h " + (rest < 10 ? "0" : "") + std::to_string(rest) + " min";
    }
    return std::to_string(minutes) + " min";
}

}  // namespace

void WelcomeBack::OnStart() {
    if (panel) panel->SetActive(false);
    // Taken once: a scene reload of the same run (a set change) is no return.
    const std::optional<nrbf::DateTime> left = PlayerData::last_save_read;
    PlayerData::last_save_read.reset();
    if (!left || !ScoreManager::Instance) return;
    const auto stored = SaveAndLoadManager::LoadAccumulatedScoreList();
    // The 0.0f start value keeps the sum in float; an integer 0 would cut the fraction at each
    // addition.
    const float income = stored ? std::accumulate(stored->begin(), stored->end(), 0.0f) : 0.0f;
    const std::optional<TimeAwayPay> pay =
        TimeAwayPay::For(*left, LocalNow(), income, ScoreManager::Instance->GetScore());
    if (!pay) return;
    pendingAmount = pay->amount;
    if (awayText) {
        awayText->text = "You were away " + DescribeAway(pay->secondsAway);
        if (pay->secondsAway > TimeAwayPay::kPaidSecondsMax) awayText->text += "\n(the first 2 h count)";
    }
    if (earningsText) earningsText->text = "+$" + KorvaneUtils::ConvertToKMValues(pendingAmount, "F0");
    if (collectButton && !collectConnection_)
        collectConnection_ = collectButton->onClick.AddListener([self = Ref<WelcomeBack>(this)] {
            if (self) self->Collect();
        });
    if (panel) panel->SetActive(true);
}

void WelcomeBack::Collect() {
    if (panel) panel->SetActive(false);
    if (pendingAmount <= 0 || !ScoreManager::Instance) return;
    const float amount = pendingAmount;
    // Zeroed before the score changes, so a second tap stops at the check above and pays nothing.
    pendingAmount = 0;
    ScoreManager::Instance->IncreaseScore(amount);
    // At once, so a game closed right after the tap keeps the money and is not paid twice.
    if (SaveAndLoadManager::saveData) PlayerData::Save();
}

void WelcomeBack::OnDestroy() {
    if (collectButton) collectButton->onClick.RemoveListener(collectConnection_);
    collectConnection_ = {};
}

void WelcomeBack::Reflect(Fields& f) {
    f("panel", panel);
    f("awayText", awayText);
    f("earningsText", earningsText);
    f("collectButton", collectButton);
}

}  // namespace rollworks
