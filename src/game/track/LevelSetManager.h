// The ordered sets of the game, one of them current. A change of set resets the per-set progress
// and the wallet, schedules the unboxing of the new set and reloads the scene; build moves are
// passed on to the current set.
#pragma once

#include "engine/core/Signal.h"
#include "game/track/ConsecutiveItemsManager.h"
#include "game/track/Set.h"

namespace rollworks {

class LevelSetManager : public ConsecutiveItemsManager<Set> {
public:
    // Raised with the manager as sender: true when the next build was asked for, false for the
    // previous one.
    Event<bool> onBuildChanged;

    void OnFrame() override;
    void Reflect(Fields& f) override;

    // The change to the next set (after the last, the first).
    void MoveToNextItem() override;
    void MoveToNextBuild();
    void MoveToPreviousBuild();
    void SetOnBuildChanged(bool v);
    // The set the save names as current, among the sets the creation hook collects (the first
    // when the index is out of range, nullptr without sets). Also before that hook has run:
    // the gameplay half of the scene starts hidden, while its builds' meshes are made.
    Set* SavedSet() const;

protected:
    int LoadCurrentItemIndex() override;
    // After the announcement, a set index that differs from the saved one means a new set: its
    // unboxing is scheduled and the scene reloaded.
    void OnCurrentItemChanged() override;
};

}  // namespace rollworks
