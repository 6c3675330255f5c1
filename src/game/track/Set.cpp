/*
 * Ties the current build to the save; even the announcement made by Initialize writes the index
 * back, so a start at 0 replaces the stored one.
 */
#include "game/track/Set.h"

#include "game/core/SaveAndLoadManager.h"

namespace rollworks {

int Set::LoadCurrentItemIndex() {
    return SaveAndLoadManager::LoadShowUnboxing() ? 0 : SaveAndLoadManager::LoadCurrentBuildIndex();
}

void Set::OnCurrentItemChanged() {
    ConsecutiveItemsManager::OnCurrentItemChanged();
    SaveAndLoadManager::SaveCurrentBuildIndex(currentItemIndex);
}

}  // namespace rollworks
