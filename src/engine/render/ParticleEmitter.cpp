/*
 * Simulates an emitter's particles and decides when new ones are born. Simulate first ages and
 * moves the living particles and drops the expired ones, then walks the emission cycle and hands
 * burst and rate counts to Emit, which appends to particles_ up to maxParticles. Play and Stop
 * switch emitting_, which gates that walk alone. Enabling lists the emitter in the shared enabled
 * set; disabling or destroying it takes it out.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/render/EnabledSet.h"

namespace rollworks {
namespace {

constexpr float kGravity = 9.81f;
// A cycle shorter than this would loop thousands of times in one frame.
constexpr float kShortestCycle = 0.001f;

float Between(glm::vec2 range, float t) {
    return range.x + (range.y - range.x) * t;
}

}  // namespace

void ParticleBurst::Reflect(Fields& f) {
    f("time", time);
    f("count", count);
}

template <class Action>
void ParticleEmitter::ForSubtree(bool withChildren, Action action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    std::vector<ParticleEmitter*> emitters;
    node().GetComponentsInChildren(emitters);
    // This emitter is acted on even when the node search does not return it, and never twice.
    if (std::find(emitters.begin(), emitters.end(), this) == emitters.end()) emitters.insert(emitters.begin(), this);
    for (ParticleEmitter* emitter : emitters) action(*emitter);
}

void ParticleEmitter::Play(bool withChildren) {
    ForSubtree(withChildren, [](ParticleEmitter& emitter) {
        if (emitter.emitting_ || !emitter.isActiveAndEnabled()) return;
        emitter.emitting_ = true;
        emitter.playTime_ = 0;
        emitter.emitDebt_ = 0;
    });
}

void ParticleEmitter::Stop(bool withChildren) {
    ForSubtree(withChildren, [](ParticleEmitter& emitter) { emitter.emitting_ = false; });
}

void ParticleEmitter::Clear(bool withChildren) {
    ForSubtree(withChildren, [](ParticleEmitter& emitter) { emitter.particles_.clear(); });
}

float ParticleEmitter::NextRandom() {
    if (randomState_ == 0) {
        const std::uint64_t seed = randomSeed != 0 ? static_cast<std::uint64_t>(randomSeed) : id();
        // Xorshift never leaves a state of zero, so the low bit is forced on and zero can mean not
        // seeded yet. Later changes to randomSeed have no effect, and Play does not rewind the
        // stream.
        randomState_ = static_cast<std::uint32_t>(seed * 2654435761u) | 1u;
    }
    // xorshift32: the emitter's own stream, so effects never shift the game's random sequence.
    randomState_ ^= randomState_ << 13;
    randomState_ ^= randomState_ >> 17;
    randomState_ ^= randomState_ << 5;
    // The top 24 bits fit a float exactly, so the largest result stays just below 1.
    return static_cast<float>(randomState_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEmitter::Emit(int count) {
    // With 995 of 1000 particles alive a burst of 10 adds 5; the other 5 are dropped, not owed.
    const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
    count = std::min(count, room);
    if (count <= 0) return;
    const Node& n = node();
    const glm::vec3 origin = n.worldPosition();
    const glm::quat rotation = n.worldRotation();
    const float cosCone = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
    for (int i = 0; i < count; ++i) {
        // A direction uniform over the spherical cap within the cone around +y.
        const float cosTheta = 1 - NextRandom() * (1 - cosCone);
        const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
        const float phi = NextRandom() * glm::two_pi<float>();
        const glm::vec3 local{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
        const glm::vec3 direction = rotation * local;
        Particle particle;
        // The cube root spreads the start points evenly through the volume; a plain random factor
        // would crowd the centre.
        particle.position = origin + direction * (shapeRadius * std::cbrt(NextRandom()));
        particle.velocity = direction * Between(startSpeed, NextRandom());
        // The floor keeps the divisions by lifetime in SizeAt and ColorAt away from zero.
        particle.lifetime = std::max(0.001f, Between(startLifetime, NextRandom()));
        particle.size = Between(startSize, NextRandom());
        particle.rotation = NextRandom() * glm::two_pi<float>();
        particles_.push_back(particle);
    }
}

void ParticleEmitter::Simulate(float dt) {
    if (dt <= 0) return;
    const glm::vec3 fall{0, -kGravity * gravity * dt, 0};
    // Clamped so strong drag stops a particle instead of reversing it: drag 2 over 0.6 s would
    // give -0.2.
    const float keep = std::max(0.0f, 1 - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + fall) * keep;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    const float cycle = std::max(duration, kShortestCycle);
    float remaining = dt;
    // Steps are cut at the end of a cycle: 0.9 s into a looping 1 s cycle, a dt of 0.3 becomes
    // steps of 0.1 and 0.2, and a burst at time 0 fires in the second.
    while (emitting_ && remaining > 0) {
        const float start = playTime_;
        const float step = std::min(remaining, cycle - start);
        const float end = start + step;
        // The range includes its start but not its end, so a burst on the border of two steps
        // fires once; one timed at the cycle's length or later does not fire.
        for (const ParticleBurst& burst : bursts)
            if (burst.time >= start && burst.time < end) Emit(burst.count);
        emitDebt_ += std::max(0.0f, rateOverTime) * step;
        // At 10 per second, steps of 0.04 s owe 0.4 each: the third reaches 1.2, emits one and
        // carries 0.2.
        const int owed = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(owed);
        Emit(owed);
        playTime_ = end;
        remaining -= step;
        if (playTime_ >= cycle) {
            playTime_ = 0;
            if (!looping) emitting_ = false;
        }
    }
}

float ParticleEmitter::SizeAt(const Particle& p) const {
    return p.size * Between(sizeOverLifetime, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

Color ParticleEmitter::ColorAt(const Particle& p) const {
    return Lerp(startColor, endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

const std::vector<ParticleEmitter*>& ParticleEmitter::Enabled() {
    return EnabledSet<ParticleEmitter>::Items();
}

ParticleEmitter::~ParticleEmitter() {
    // Enabled() hands out raw pointers, so a destroyed emitter must leave the list even if
    // OnDisable did not run.
    EnabledSet<ParticleEmitter>::Remove(enabledSlot_, &ParticleEmitter::enabledSlot_);
}

void ParticleEmitter::OnEnable() {
    EnabledSet<ParticleEmitter>::Add(this, enabledSlot_);
    if (playOnAwake) Play(false);
}

void ParticleEmitter::OnDisable() {
    EnabledSet<ParticleEmitter>::Remove(enabledSlot_, &ParticleEmitter::enabledSlot_);
    emitting_ = false;
    particles_.clear();
}

void ParticleEmitter::Reflect(Fields& f) {
    f("duration", duration);
    f("looping", looping);
    f("playOnAwake", playOnAwake);
    f("rateOverTime", rateOverTime);
    f("bursts", bursts);
    f("startLifetime", startLifetime);
    f("startSpeed", startSpeed);
    f("startSize", startSize);
    f("sizeOverLifetime", sizeOverLifetime);
    f("startColor", startColor);
    f("endColor", endColor);
    f("gravity", gravity);
    f("drag", drag);
    f("coneAngle", coneAngle);
    f("shapeRadius", shapeRadius);
    f("maxParticles", maxParticles);
    f("additive", additive);
    f("sprite", sprite);
    f("randomSeed", randomSeed);
    f.Method("Play", &ParticleEmitter::Play);
    f.Method("Stop", &ParticleEmitter::Stop);
}

}  // namespace rollworks
