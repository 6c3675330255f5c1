// One row of the audio manager's sound table: a named clip with its loudness and pitch and
// their random variation; the node and source it sounds from are made by the manager.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace rollworks {

class AudioSource;
class Fields;
class Node;

struct Sound {
    std::string name;                     // callers play the sound by this name
    std::string clip;                     // played by Play and Play2RandomSounds
    std::vector<std::string> clipsArray;  // one of these is played by PlayRandom
    float volume = 0.75f;
    float volumeVariance = 0.1f;  // total width of the variation, as a fraction of volume
    float pitch = 1;
    float pitchVariance = 0.1f;  // total width of the variation, as a fraction of pitch
    float spatialBlend = 1;      // 0 plain 2D, 1 fully positioned
    bool loop = false;
    Ref<AudioSource> source;  // made at the manager's creation
    Ref<Node> gameObj;        // made at the manager's creation; where the sound stands

    void Reflect(Fields& f);
};

}  // namespace rollworks
