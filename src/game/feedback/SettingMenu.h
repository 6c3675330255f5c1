// The settings pop-up of the gameplay interface: two toggles that switch all sound and all
// vibration on or off, each showing an on or off icon, and a panel that the settings and close
// buttons scale open and shut. Nothing is saved: every start begins with both switched on.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rollworks {

class AudioManager;
class Button;
class Image;
class UiRect;
class VibrationsManager;

class SettingMenu : public Behaviour {
public:
    static constexpr float MENU_SCALE_DURATION = 0.5f;

    std::string onIcon;
    std::string offIcon;
    Ref<Image> soundImageIconIndicator;
    Ref<Image> vibrationImageIconIndicator;
    Ref<Button> soundButton;
    Ref<Button> vibrationButton;
    Ref<Button> settingButton;       // opens, and pressed again closes
    Ref<Button> closeSettingButton;  // closes, and pressed while closed opens
    Ref<UiRect> settingMenuVisual;
    Ref<AudioManager> audioManager;            // found at creation
    Ref<VibrationsManager> vibrationsManager;  // found at creation
    bool isSettingMenuActive = false;
    bool isSoundActive = false;
    bool isVibrationActive = false;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void Reflect(Fields& f) override;

private:
    void ToggleSound();
    void ToggleVibration();
    void ActivateAndDesactivateSettingMenu();
    void ApplyStatus(bool status, Image* icon, bool isSound);
    void ApplySprites(bool status, Image* icon);
};

}  // namespace rollworks
