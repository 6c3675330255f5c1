/*
 * Turns named volume parameters in decibels into a linear gain per group. Values enter through
 * SetFloat, which clamps them, or through Reflect, which hands out the fields directly. GroupGain
 * then walks from a group up its parents and multiplies the converted values.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"

namespace rollworks {

void AudioMixer::Group::Reflect(Fields& f) {
    f("name", name);
    f("parent", parent);
    f("volumeParameter", volumeParameter);
}

void AudioMixer::ExposedParameter::Reflect(Fields& f) {
    f("name", name);
    f("decibels", decibels);
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    // std::clamp would let a NaN through, so it is turned away before the stored value is touched.
    if (std::isnan(decibels)) return false;
    for (ExposedParameter& p : parameters)
        if (p.name == name) {
            p.decibels = std::clamp(decibels, kMinDecibels, kMaxDecibels);
            return true;
        }
    return false;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    for (const ExposedParameter& p : parameters)
        if (p.name == name) {
            decibels = p.decibels;
            return true;
        }
    return false;
}

float AudioMixer::GroupGain(std::string_view group) const {
    float gain = 1;
    // Bounded by the group count, so a parent cycle in authored data cannot hang the mixer.
    const Group* g = FindGroup(group);
    // With SoundEffects at -20 dB and Master at -6 dB the gain is about 0.1 x 0.5 = 0.05. A group
    // without a known parameter counts as 1, and an unknown parent ends the walk.
    for (std::size_t step = 0; g && step < groups.size(); ++step) {
        float decibels = 0;
        if (!g->volumeParameter.empty() && GetFloat(g->volumeParameter, decibels)) gain *= DecibelsToGain(decibels);
        g = g->parent.empty() ? nullptr : FindGroup(g->parent);
    }
    return gain;
}

std::string AudioMixer::OutputGroup() const {
    return groups.empty() ? std::string() : groups.front().name;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // The bottom of the range is true silence, not the 0.0001 that the formula gives for -80 dB.
    if (std::isnan(decibels) || decibels <= kMinDecibels) return 0;
    return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

const AudioMixer::Group* AudioMixer::FindGroup(std::string_view name) const {
    for (const Group& g : groups)
        if (g.name == name) return &g;
    return nullptr;
}

void AudioMixer::Reflect(Fields& f) {
    f("groups", groups);
    f("parameters", parameters);
}

}  // namespace rollworks
