/*
 * Moves between sets and between the builds of the current set. The saved set index doubles as the
 * change detector: each announcement compares it with the current index, and a difference stores
 * the new index, asks for the unboxing and reloads the scene.
 */
#include "game/track/LevelSetManager.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Input.h"
#include "engine/core/Reflect.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/core/ScoreManager.h"

namespace rollworks {

void LevelSetManager::OnFrame() {
    if (Input::GetKeyDown(Key::S)) MoveToNextItem();
    if (Input::GetKeyDown(Key::Right))
        if (Set* set = GetCurrentItem()) set->MoveToNextItem();
    if (Input::GetKeyDown(Key::Left))
        if (Set* set = GetCurrentItem()) set->MoveToPreviousItem();
}

void LevelSetManager::Reflect(Fields& f) {
    ConsecutiveItemsManager::Reflect(f);
    f.Method("MoveToNextBuild", &LevelSetManager::MoveToNextBuild);
    f.Method("MoveToPreviousBuild", &LevelSetManager::MoveToPreviousBuild);
    f.Method("SetOnBuildChanged", &LevelSetManager::SetOnBuildChanged);
}

// The resets come before the base move because that move can end in a scene reload.
void LevelSetManager::MoveToNextItem() {
    // The new set begins from scratch; the resets stand even when the move itself is refused.
    SaveAndLoadManager::SaveCurrentBuildIndex(0);
    SaveAndLoadManager::SaveBallsCount(0);
    SaveAndLoadManager::SaveMergeCount(0);
    if (ScoreManager::Instance) ScoreManager::Instance->ResetScore();
    ConsecutiveItemsManager::MoveToNextItem();
}

void LevelSetManager::MoveToNextBuild() {
    // Raised before the move, and even when there is no current set. The arrow keys in OnFrame
    // bypass this signal.
    onBuildChanged.Raise(this, true);
    if (Set* set = GetCurrentItem()) set->MoveToNextItem();
}

void LevelSetManager::MoveToPreviousBuild() {
    onBuildChanged.Raise(this, false);
    if (Set* set = GetCurrentItem()) set->MoveToPreviousItem();
}

void LevelSetManager::SetOnBuildChanged(bool v) {
    onBuildChanged.Raise(this, v);
}

Set* LevelSetManager::SavedSet() const {
    const std::vector<Set*> sets = ItemsInOrder();
    const int index = SaveAndLoadManager::LoadCurrentSetIndex();
    if (sets.empty()) return nullptr;
    // An index outside the list falls back to the first set: with 3 sets, a saved 5 gives sets[0].
    return sets[index >= 0 && index < static_cast<int>(sets.size()) ? static_cast<std::size_t>(index) : 0];
}

int LevelSetManager::LoadCurrentItemIndex() {
    return SaveAndLoadManager::LoadCurrentSetIndex();
}

void LevelSetManager::OnCurrentItemChanged() {
    ConsecutiveItemsManager::OnCurrentItemChanged();
    // Past the last of 3 sets the base class announces index 0 twice: the first call finds 2
    // saved, stores 0 and reloads; the second finds 0 and returns.
    const int old = SaveAndLoadManager::LoadCurrentSetIndex();
    SaveAndLoadManager::SaveCurrentSetIndex(currentItemIndex);
    // Every Initialize() of an unchanged set ends here.
    if (old == currentItemIndex) return;
    SaveAndLoadManager::SaveShowUnboxing(true);
    if (FrameLoop* loop = FrameLoop::Current()) loop->ReloadScene();
}

}  // namespace rollworks
