// A ball steers itself once per physics step by overwriting its body's velocity: along a path
// of the build at a speed held between two limits (path mode), or on in the direction it has
// without ever climbing (free mode: plain, swirling or falling). The track's trigger volumes
// move it between the modes; the speed bar feeds its own time scale.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/path/PathPlacement.h"
#include "engine/path/TimeOnPath.h"
#include "game/balls/BallType.h"

namespace rollworks {

class BallTypeHandler;
class PathOwner;
class RigidBody;
class SpeedBarHandler;
class TrailRenderer;
class VertexPath;

class Ball : public Behaviour {
public:
    // What the gain estimate needs to know of a ball's pace.
    struct SpeedData {
        float speed = 0;
        float normalTimeScale = 1;
        float fastTimeScale = 1;
        void Reflect(Fields& f);
    };

    // Authored.
    Ref<RigidBody> rb;
    Ref<BallTypeHandler> typeHandler;
    Ref<TrailRenderer> ballTrail;
    bool physicsBased = false;  // path mode keeps the body's own speed instead of `speed`
    float speed = 0;            // units per second before the time scale
    float maxSwirlVelocity = 0;
    float minSwirlVelocity = 0;
    float swirlDamping = 0;  // swirl speed lost per second of fixed step time
    float minVelocity = 2;
    float maxVelocity = 10;
    float fastTimeScale = 1;
    bool isFalling = false;
    float maxFallVelocity = 0;
    float pathSwitchSpeed = 0;  // units per second before the time scale
    bool followPath = false;

    // Run time.
    Ref<PathOwner> currentPath;
    Ref<SpeedBarHandler> speedBarHandler;
    bool isSwitchingPaths = false;
    bool isSwirling = false;
    float timeScale = 1;
    float defaultTimeScale = 1;
    float swirlVelocity = 0;
    TimeOnPath timeData;
    PathPlacement prs;  // the path's placement when the ball switched to it
    std::shared_ptr<const VertexPath> vertexPath;
    bool canUpdateTimeScale = false;
    bool isBeingMerged = false;

    // Above it the path is over: the ball leaves path mode from the next step on.
    static constexpr float kPathEndTime = 0.999f;

    void SwitchPath(PathOwner* pathOwner, bool snapToPath);
    void FallDown();
    void SetIsSwirling(bool v);
    void ResetFall() { isFalling = false; }
    void SetFollowPath(bool v) { followPath = v; }
    void SetCanUpdateTimeScale(bool v) { canUpdateTimeScale = v; }
    // Places the body at `position` and holds it still for the rest of this frame.
    void Teleport(const glm::vec3& position);
    void InitializeScreenTapEvents(SpeedBarHandler& speedBar);
    void SetIsBeingMerged(bool v);
    BallType GetBallType() const;
    int GetValue() const;
    SpeedData GetSpeedData() const { return {speed, defaultTimeScale, fastTimeScale}; }

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnDisable() override;
    void Reflect(Fields& f) override;

private:
    void UpdateTimeScale(float speedNormalized);
    void StepOnPath(const glm::vec3& velocity);
    void StepFree(const glm::vec3& velocity, const glm::vec3& dir);
    float LimitSpeed(float s) const;

    Connection speedConnection_;
};

}  // namespace rollworks
