// The wallet: the player's money, shown on one label as "$" and the money text, announced on
// every change and kept in the saved record.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"

namespace rollworks {

class Text;

class ScoreManager : public Behaviour {
public:
    Ref<Text> scoreText;    // authored; shows the money
    float testScore = 0;    // authored; the starting money in test mode
    bool testMode = false;  // authored
    float score = 0;        // the money; replaced in the creation hook
    // Raised with the wallet as sender and the new money as value.
    Event<float> onScoreValueChanged;

    // The wallet in use; set in the creation hook.
    static inline Ref<ScoreManager> Instance;

    int ExecutionOrder() const override { return -8; }
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void Reflect(Fields& f) override;

    float GetScore() const { return score; }
    // A gain that is not a finite number is ignored.
    void IncreaseScore(float amount);
    // Pays `amount` if the money stays at or above 0; otherwise changes nothing.
    bool SpendScore(float amount);
    bool HasEnoughMoney(int amount) const;
    // Returns whether the money is now above 0.
    bool SetScore(int newScore);
    void ResetScore();

private:
    // Every change goes through here: the label, the event, then the saved record.
    void UpdateScoreText();
};

}  // namespace rollworks
