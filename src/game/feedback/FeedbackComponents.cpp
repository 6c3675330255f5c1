/*
 * Enters the feedback behaviours into the shared component registry, pairing each C++ type with
 * the string that scene files know it by.
 */
#include "game/feedback/FeedbackComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/ClickerAnim.h"
#include "game/feedback/FXManager.h"
#include "game/feedback/LevelProgressIconChanger.h"
#include "game/feedback/LevelProgressUi.h"
#include "game/feedback/SettingMenu.h"
#include "game/feedback/TutorialManager.h"
#include "game/feedback/VibrationsManager.h"
#include "game/feedback/ZerithAnalyticsEvents.h"

namespace rollworks {

void RegisterFeedbackComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    // The string is what ties saved scenes to the type: changing it breaks the match with existing
    // files, while the class itself can be renamed as long as its string stays the same.
    registry.Register<AudioManager>("AudioManager");
    registry.Register<FXManager>("FXManager");
    registry.Register<VibrationsManager>("VibrationsManager");
    registry.Register<SettingMenu>("SettingMenu");
    registry.Register<LevelProgressUi>("LevelProgressUi");
    registry.Register<LevelProgressIconChanger>("LevelProgressIconChanger");
    registry.Register<ClickerAnim>("ClickerAnim");
    registry.Register<TutorialManager>("TutorialManager");
    registry.Register<ZerithAnalyticsEvents>("ZerithAnalyticsEvents");
}

}  // namespace rollworks
