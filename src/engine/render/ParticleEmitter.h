// A particle effect simulated on the CPU: particles are emitted at a rate and in timed bursts
// from a cone around the node's up axis, live for their lifetime, fall with gravity and change
// size and colour over their life. Particles live in world space, so they stay where they were
// emitted when the node moves. Play, Stop (stop emitting: particles already alive run out)
// and Clear act on the emitters of the node's subtree too (its child emitters) unless told not
// to. An emitter with playOnAwake starts by itself whenever its node becomes active; one whose
// node is deactivated loses its particles. The EffectSimulator advances every emitter once a
// frame in scaled time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace rollworks {

class Fields;

// `count` particles at once, `time` seconds into each cycle of the emitter.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    void Reflect(Fields& f);
};

struct Particle {
    glm::vec3 position{0, 0, 0};
    glm::vec3 velocity{0, 0, 0};
    float age = 0;
    float lifetime = 1;
    float size = 1;      // at birth, before sizeOverLifetime
    float rotation = 0;  // radians, for the sprite
};

class ParticleEmitter : public Behaviour {
public:
    float duration = 1;  // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;
    float rateOverTime = 10;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    glm::vec2 startLifetime{1, 1};  // seconds, a random value between x and y
    glm::vec2 startSpeed{2, 2};
    glm::vec2 startSize{0.2f, 0.2f};
    glm::vec2 sizeOverLifetime{1, 1};  // size factor at birth (x) and at the end of life (y)
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float gravity = 0;      // multiples of 9.81 m/s² downwards
    float drag = 0;         // fraction of the speed lost per second
    float coneAngle = 25;   // half angle in degrees around the node's up axis; 180 emits all round
    float shapeRadius = 0;  // particles start anywhere in a sphere of this radius
    int maxParticles = 1000;
    bool additive = false;        // glows add up instead of covering each other
    std::string sprite = "glow";  // a sprite of the sprite atlas
    int randomSeed = 0;           // 0 seeds from the emitter's id

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    bool isEmitting() const { return emitting_; }
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    std::size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current emission cycle.
    float playTime() const { return playTime_; }

    // Ages, moves and retires particles, then emits, all by `dt` seconds.
    void Simulate(float dt);
    float SizeAt(const Particle& particle) const;
    Color ColorAt(const Particle& particle) const;

    // Emitters of the live scene that are enabled on active nodes.
    static const std::vector<ParticleEmitter*>& Enabled();

    ~ParticleEmitter() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Fields& f) override;

private:
    template <class Action>
    void ForSubtree(bool withChildren, Action action);
    void Emit(int count);
    float NextRandom();  // [0, 1)

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float playTime_ = 0;
    float emitDebt_ = 0;  // fractional particles owed by the rate
    std::uint32_t randomState_ = 0;
    std::ptrdiff_t enabledSlot_ = -1;
};

}  // namespace rollworks
