// The registry of named vibrations: any behaviour asks for a cue by name and the registry
// plays the haptic authored for it, while vibration is switched on (the settings menu
// switches it; it starts off, so cues before that are dropped).
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/feedback/Vibration.h"

namespace rollworks {

class VibrationsManager : public Behaviour {
public:
    // The registry in use: the one whose creation hook ran last.
    static inline Ref<VibrationsManager> Instance;

    std::vector<Vibration> vibrationsArray;  // searched in order; the first match plays
    bool active = false;                     // vibrations play only while true

    // Plays the first vibration named `name`, if vibration is on; an unknown name does nothing.
    void Play(std::string_view name) const;
    void SetActive(bool v) { active = v; }

    void OnCreate() override;
    void Reflect(Fields& f) override;
};

}  // namespace rollworks
