// The moment of success at a set's end. The box bought, a panel says the set is complete and
// shows the next set's look (its icon on its own sky), an effect bursts over the build and a
// sound plays; only then does the game move on to the next set and its unboxing, which empties
// the wallet as every new set begins. The panel covers the screen, so nothing else is bought
// meanwhile. A game closed during the celebration has moved nowhere: the box is offered again.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace rollworks {

class Image;
class LevelSetManager;
class Node;

class SetCelebration : public Behaviour {
public:
    Ref<LevelSetManager> levelSetManager;
    Ref<Node> panel;               // the overlay, hidden until a set is complete
    Ref<Node> card;                // the part of the panel that pops open
    Ref<Image> nextSetIcon;        // shows the next set's icon
    Ref<Image> nextSetSky;         // coloured with the next set's sky
    Ref<Image> nextSetIconSource;  // the progress row's next-set icon, whose sprite it shows
    Ref<Node> effectAt;            // where the effect bursts (the build on show)
    std::string effect = "BlastEffect";
    std::string sound = "SpecialPiece";
    float duration = 2.4f;  // real seconds from the purchase to the next set

    // The box was bought: celebrate, then move to the next set. A second call while the
    // celebration runs changes nothing.
    void BTN_CelebrateSetComplete();
    bool Celebrating() const { return celebrating_; }

    void OnDisable() override;
    void Reflect(Fields& f) override;

private:
    Task COR_Celebrate();
    // Puts the next set's look on the panel.
    void ShowNextSet();

    bool celebrating_ = false;
    TaskHandle task_;
};

}  // namespace rollworks
