/*
 * Looks up a vibration cue by name and hands its haptic type to the platform service, unless
 * vibration is switched off.
 */
#include "game/feedback/VibrationsManager.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/services/Haptics.h"

namespace rollworks {

void VibrationsManager::Play(std::string_view name) const {
    if (!active) return;
    const auto found = std::find_if(vibrationsArray.begin(), vibrationsArray.end(),
                                    [name](const Vibration& v) { return v.name == name; });
    // Devices without haptic feedback fall back to a plain vibration.
    if (found != vibrationsArray.end()) Haptics::Play(found->type, true);
}

void VibrationsManager::OnCreate() {
    // A later creation replaces the earlier instance.
    Instance = Ref<VibrationsManager>(this);
}

void VibrationsManager::Reflect(Fields& f) {
    f("vibrationsArray", vibrationsArray);
    f("active", active);
    // Registered as a method beside the fields, so the switch can also be reached by name.
    f.Method("SetActive", &VibrationsManager::SetActive);
}

}  // namespace rollworks
