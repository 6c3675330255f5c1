#include "game/core/ScoreManager.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"
#include "game/core/KorvaneUtils.h"
#include "game/core/SaveAndLoadManager.h"

namespace rollworks {

void ScoreManager::OnCreate() {
    Instance = Ref<ScoreManager>(this);
    score = testMode ? testScore : SaveAndLoadManager::LoadScore();
    UpdateScoreText();
}

void ScoreManager::OnStart() {
    // Listeners that subscribed after the creation hook learn the starting amount.
    KorvaneUtils::Delay(*this, 0.1f, [this] { onScoreValueChanged.Raise(this, score); });
}

void ScoreManager::OnFrame() {
    if (Input::GetKeyUp(Key::Y)) {
        score += 10000;
        UpdateScoreText();
    }
    if (Input::GetKeyUp(Key::R)) {
        score = 0;
        UpdateScoreText();
    }
}

void ScoreManager::Reflect(Fields& f) {
    f("scoreText", scoreText);
    f("testScore", testScore);
    f("testMode", testMode);
    f("score", score);
}

void ScoreManager::IncreaseScore(float amount) {
    // Money that is not a finite number would be saved as such and make the save file
    // unreadable, losing the player's progress: such a gain is ignored.
    if (!std::isfinite(amount)) return;
    score += amount;
    UpdateScoreText();
}

bool ScoreManager::SpendScore(float amount) {
    if (score - amount < 0) return false;
    score -= amount;
    UpdateScoreText();
    return true;
}

bool ScoreManager::HasEnoughMoney(int amount) const {
    return score - static_cast<float>(amount) >= 0;
}

bool ScoreManager::SetScore(int newScore) {
    score = static_cast<float>(newScore);
    UpdateScoreText();
    return score > 0;
}

void ScoreManager::ResetScore() {
    score = 0;
    UpdateScoreText();
}

void ScoreManager::UpdateScoreText() {
    if (scoreText) scoreText->text = "$" + KorvaneUtils::ConvertToKMValues(score, "F0");
    onScoreValueChanged.Raise(this, score);
    SaveAndLoadManager::SaveCurrentScore(score);
}

}  // namespace rollworks
