/*
 * Advances the enabled emitters and then the enabled trails, all by the same frame delta, which is
 * read once.
 */
#include "engine/render/EffectSimulator.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TrailRenderer.h"

namespace rollworks {

void EffectSimulator::OnLateUpdate() {
    const float dt = Time::Delta();
    for (ParticleEmitter* emitter : ParticleEmitter::Enabled()) emitter->Simulate(dt);
    for (TrailRenderer* trail : TrailRenderer::Enabled()) trail->Advance(dt);
}

}  // namespace rollworks
