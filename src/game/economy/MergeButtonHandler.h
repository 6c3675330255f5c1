// The merge button: usable only while the merge manager reports that a merge is possible (not
// before its first report, while the balls are still being restored), and its purchases
// counted in the save.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"

namespace rollworks {

class BallMergeManager;
class IncreaseInteractableButton;

class MergeButtonHandler : public Behaviour {
public:
    // Authored.
    Ref<BallMergeManager> ballMergeManager;
    Ref<IncreaseInteractableButton> mergeButton;

    void OnEnable() override;
    void Reflect(Fields& f) override;

private:
    // While a merge is possible the money decides; otherwise the button is locked, and stays so
    // whoever hands it back to the money.
    void UpdateButton(bool canMerge);

    Connection interactConnection_;
    Connection canMergeConnection_;
};

}  // namespace rollworks
