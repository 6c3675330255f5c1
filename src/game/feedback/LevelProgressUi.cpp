#include "game/feedback/LevelProgressUi.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/economy/ButtonShowcaseInteractionManager.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"

namespace rollworks {

void LevelProgressUi::OnCreate() {
    if (!buttonShowcaseInteractionManager) return;
    unlockedConnection_ = buttonShowcaseInteractionManager->onNewBuildUnlocked.Subscribe(
        [self = Ref<LevelProgressUi>(this)](Object* sender, const std::monostate& value) {
            if (self) self->ButtonShowcaseInteractionManager_onNewBuildUnlocked(sender, value);
        });
}

void LevelProgressUi::OnDisable() {
    if (buttonShowcaseInteractionManager)
        buttonShowcaseInteractionManager->onNewBuildUnlocked.Unsubscribe(unlockedConnection_);
    unlockedConnection_ = {};
}

void LevelProgressUi::OnEnable() {
    // Listeners on the progression are never removed: a new set comes with a new scene. Each
    // initialization of the level set adds one more, which only repeats the same colouring. They
    // hold the display weakly, so a display destroyed before the progression is simply skipped.
    if (!levelSetManager) return;
    levelSetManager->onInitialized.AddListener([self = Ref<LevelProgressUi>(this)](Set* set) {
        if (self) self->LevelSetManager_onInitialized(set);
    });
}

void LevelProgressUi::LevelSetManager_onInitialized(Set* set) {
    if (!set) return;
    set->onCurrentItemChanged.AddListener([self = Ref<LevelProgressUi>(this)](int index, float progress, Build* build) {
        if (self) self->Set_onCurrentItemChanged(index, progress, build);
    });
}

void LevelProgressUi::Set_onCurrentItemChanged(int index, float, Build*) {
    currentBuildIndex = index;
    UpdateCompletedBuilds();
    UpdateCurrentBuild();
}

void LevelProgressUi::ButtonShowcaseInteractionManager_onNewBuildUnlocked(Object*, const std::monostate&) {
    UpdateCompletedBuilds();
    UpdateCurrentBuild();
}

void LevelProgressUi::UpdateCompletedBuilds() {
    if (!levelSetManager) return;
    completedBuildsCount = SaveAndLoadManager::LoadCompletedBuildsInTheSet(levelSetManager->GetCurrentItemIndex(),
                                                                           levelSetManager->GetTotalItemCount());
    // The saved value is the furthest build unlocked. A build is only unlocked once the one
    // before it is complete, so the builds before it are complete; that build itself has just
    // begun. A negative value colours nothing; values past the indicators colour all of them.
    if (authoredColors_.empty())
        for (const Ref<Image>& image : imagesIndicators) authoredColors_.push_back(image ? image->color : Color());
    for (int i = 0; i < static_cast<int>(imagesIndicators.size()); ++i) {
        if (i < completedBuildsCount)
            Paint(i, completeBuildColor);
        else if (Image* image = imagesIndicators[static_cast<std::size_t>(i)].get())
            image->color = authoredColors_[static_cast<std::size_t>(i)];
    }
}

void LevelProgressUi::UpdateCurrentBuild() {
    // Coloured last, so the build on show is open also when it is among the unlocked ones.
    Paint(currentBuildIndex, openBuildColor);
}

void LevelProgressUi::Paint(int index, const Color& color) {
    if (index < 0 || index >= static_cast<int>(imagesIndicators.size())) return;
    if (Image* image = imagesIndicators[static_cast<std::size_t>(index)].get())
        image->color = Color(color.r, color.g, color.b, 1);
}

void LevelProgressUi::Reflect(Fields& f) {
    f("openBuildColor", openBuildColor);
    f("completeBuildColor", completeBuildColor);
    f("levelSetManager", levelSetManager);
    f("buttonShowcaseInteractionManager", buttonShowcaseInteractionManager);
    f("imagesIndicators", imagesIndicators);
}

}  // namespace rollworks
