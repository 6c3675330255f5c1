// The mixer: output groups in a tree (sound effects and music under the master) and exposed
// volume parameters in decibels. A source sent to a group sounds at the product of the gains of
// that group and every group above it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace rollworks {

class AudioMixer : public Behaviour {
public:
    struct Group {
        std::string name;
        std::string parent;           // empty for the master group
        std::string volumeParameter;  // the exposed parameter that sets its volume; may be empty
        void Reflect(Fields& f);
    };
    struct ExposedParameter {
        std::string name;
        float decibels = 0;
        void Reflect(Fields& f);
    };

    // Parameters are held within this range; below its bottom a group is silent.
    static constexpr float kMinDecibels = -80;
    static constexpr float kMaxDecibels = 20;

    std::vector<Group> groups{
        {"Master", "", "MasterVolume"}, {"Music", "Master", "MusicVolume"}, {"SoundEffects", "Master", "SoundVolume"}};
    std::vector<ExposedParameter> parameters{{"MasterVolume", 0}, {"MusicVolume", 0}, {"SoundVolume", 0}};

    // Sets an exposed parameter; false for an unknown name or a value that is not a number.
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;
    // The linear gain of a group; 1 for an unknown group, so a source is never lost to a typo.
    float GroupGain(std::string_view group) const;
    // The group sources are sent to by default: the first one, the master.
    std::string OutputGroup() const;

    static float DecibelsToGain(float decibels);

    void Reflect(Fields& f) override;

private:
    const Group* FindGroup(std::string_view name) const;
};

}  // namespace rollworks
