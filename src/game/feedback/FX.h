// One named visual effect of the effect registry: a node whose particle emitters (on it and
// below it) are started and stopped together.
#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace rollworks {

class Fields;
class Node;

struct FX {
    std::string name;  // the cue name callers play and stop the effect by
    Ref<Node> effect;  // the effect's root node

    // Starts the emitters, except those that start by themselves when their node activates.
    void Play() const;
    // Stops emitting; when the root node carries an emitter the whole effect is switched off.
    void Stop() const;

    void Reflect(Fields& f);
};

}  // namespace rollworks
