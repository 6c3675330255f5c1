/*
 * Advances playback on input and pushes the listener and source state on late update, so a pitch
 * pushed in one frame sets the speed of the next advance. Playback advances even when no scene is
 * active.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace rollworks {

void AudioSystem::OnInput() {
    AudioDevice::Backend().Update(Time::RealDelta());
}

void AudioSystem::OnLateUpdate() {
    Scene* scene = Scene::Active();
    if (!scene) return;
    AudioBackend& backend = AudioDevice::Backend();
    if (const Camera* camera = Camera::Main())
        backend.SetListener({camera->node().worldPosition(), camera->node().worldRotation()});
    for (AudioSource* source : scene->FindAllTracked<AudioSource>())
        if (source->enabled()) source->Sync();
}

}  // namespace rollworks
