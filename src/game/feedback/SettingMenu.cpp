/*
 * Drives a settings panel from four buttons. Enabling wires each button to a handler; the sound
 * and vibration handlers flip their flag and hand it to ApplyStatus, which changes the icon first
 * and then tells the matching manager. The settings and close buttons share one handler that flips
 * the open flag and tweens the panel's scale. Both managers are looked up at creation because the
 * start hook already pushes state into them.
 */
#include "game/feedback/SettingMenu.h"

#include <glm/vec3.hpp>

#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/VibrationsManager.h"

namespace rollworks {

void SettingMenu::OnCreate() {
    audioManager = node().scene().FindFirst<AudioManager>();
    vibrationsManager = node().scene().FindFirst<VibrationsManager>();
}

void SettingMenu::OnEnable() {
    if (soundButton) soundButton->onClick.AddListener([this] { ToggleSound(); });
    if (vibrationButton) vibrationButton->onClick.AddListener([this] { ToggleVibration(); });
    if (settingButton) settingButton->onClick.AddListener([this] { ActivateAndDesactivateSettingMenu(); });
    if (closeSettingButton) closeSettingButton->onClick.AddListener([this] { ActivateAndDesactivateSettingMenu(); });
}

void SettingMenu::OnDisable() {
    // The listeners capture a raw this and no connections are kept for them, so each button's
    // whole listener list is cleared here, and OnEnable adds them again.
    for (Button* button : {soundButton.get(), vibrationButton.get(), settingButton.get(), closeSettingButton.get()})
        if (button) button->onClick.RemoveAllListeners();
}

void SettingMenu::OnStart() {
    // The flags default to false, so they are set here and pushed out together with the icons.
    // VibrationsManager also defaults to inactive, and the vibration call below is what lets cues
    // through before any toggle.
    isSoundActive = true;
    ApplyStatus(true, soundImageIconIndicator.get(), true);
    isVibrationActive = true;
    ApplyStatus(true, vibrationImageIconIndicator.get(), false);
}

void SettingMenu::ToggleSound() {
    isSoundActive = !isSoundActive;
    ApplyStatus(isSoundActive, soundImageIconIndicator.get(), true);
}

void SettingMenu::ToggleVibration() {
    isVibrationActive = !isVibrationActive;
    ApplyStatus(isVibrationActive, vibrationImageIconIndicator.get(), false);
}

void SettingMenu::ActivateAndDesactivateSettingMenu() {
    // Flipped before the panel check, so the flag follows the presses even when no panel is
    // assigned.
    isSettingMenuActive = !isSettingMenuActive;
    if (!settingMenuVisual) return;
    Node& visual = settingMenuVisual->node();
    if (isSettingMenuActive) {
        visual.SetActive(true);
        // Shrunk to nothing first, so that the half-second tween has the whole way to grow.
        visual.SetLocalScale(glm::vec3(0));
        Tween::Scale(visual, glm::vec3(1), MENU_SCALE_DURATION);
        return;
    }
    // The menu may be gone when the panel finishes closing; the weak handle says so.
    Tween::Scale(visual, glm::vec3(0), MENU_SCALE_DURATION).OnComplete([self = Ref<SettingMenu>(this)] {
        // Reopened meanwhile: the panel stays, and the opening animation brings it back to full size.
        if (self && self->settingMenuVisual) self->settingMenuVisual->node().SetActive(self->isSettingMenuActive);
    });
}

void SettingMenu::ApplyStatus(bool status, Image* icon, bool isSound) {
    ApplySprites(status, icon);
    if (isSound) {
        // The sound manager takes the opposite sense: status true becomes SetMute(false), while
        // the vibration flag below takes status as it is.
        if (audioManager) audioManager->SetMute(!status);
    } else if (vibrationsManager) {
        vibrationsManager->active = status;
    }
}

void SettingMenu::ApplySprites(bool status, Image* icon) {
    if (icon) icon->sprite = status ? onIcon : offIcon;
}

void SettingMenu::Reflect(Fields& f) {
    f("onIcon", onIcon);
    f("offIcon", offIcon);
    f("soundImageIconIndicator", soundImageIconIndicator);
    f("vibrationImageIconIndicator", vibrationImageIconIndicator);
    f("soundButton", soundButton);
    f("vibrationButton", vibrationButton);
    f("settingButton", settingButton);
    f("closeSettingButton", closeSettingButton);
    f("settingMenuVisual", settingMenuVisual);
}

}  // namespace rollworks
