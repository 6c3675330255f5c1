/*
 * Registers the fields of one sound row, including the runtime source and node, under fixed names,
 * which must stay in step with data stored under them.
 */
#include "game/feedback/Sound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/Reflect.h"

namespace rollworks {

void Sound::Reflect(Fields& f) {
    f("name", name);
    f("clip", clip);
    f("clipsArray", clipsArray);
    f("volume", volume);
    f("volumeVariance", volumeVariance);
    f("pitch", pitch);
    f("pitchVariance", pitchVariance);
    f("spatialBlend", spatialBlend);
    f("loop", loop);
    f("source", source);
    f("gameObj", gameObj);
}

}  // namespace rollworks
