// The income estimate of the current build: the value of the live balls times the summed
// multipliers of the placed pieces, per lap of the main path, at the time scale the speed bar
// gives. Where a build has no authored lap time, the path-measuring ball times one lap between
// two passes through the first piece's gate; the panel stays hidden until a lap time is known.
// The label shows what the build's gates really pay, over the last ten seconds of the visit,
// as soon as a ball has paid in its first second; the estimate stands in only until then.
#pragma once

#include <deque>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/balls/Ball.h"

namespace rollworks {

class BallSpawnManager;
class Build;
class BuildPiece;
class GainCollider;
class LevelSetManager;
class Node;
class Set;
class SpeedBarHandler;
class Text;

class GainPerSecond : public Behaviour {
public:
    // Authored.
    Ref<BallSpawnManager> ballSpawnManager;
    Ref<LevelSetManager> levelSetManager;
    Ref<SpeedBarHandler> speedBarHandler;
    Ref<Text> gainText;
    Ref<Node> gainPerSecondUI;

    float firstGainOneLapTime = 0;  // epsilon or less: no lap time known yet
    bool startedFirstGainLap = false;
    Ref<GainCollider> firstGainCollider;
    Ball::SpeedData ballSpeedData;
    float totalBallsValue = 0;
    float buildPiecesMultiplier = 0;

    // Empty speed bar.
    float CalculateMinGps() const;
    // Full speed bar.
    float CalculateMaxGps() const;
    // At the normalised speed `speed` of the bar, held within [0, 1].
    float CalculateGps(float speed) const;
    void Initialize(Build* build);
    // The estimate is this build's own and its lap time is known (authored, or a lap timed to
    // its end): an estimate of anything less is not what the build earns.
    bool HasLapTimeOf(const Build* build) const;

    void OnCreate() override;
    void OnFrame() override;
    void Reflect(Fields& f) override;

private:
    void IncreaseTotalBallsValue(Ball* ball, bool isLoading);
    void OnBallDestroyed(Ball* ball);
    void OnSetInitialized(Set* set);
    void UpdateBuildPiecesMultiplier(BuildPiece* piece);
    void CheckForFirstGainLap(float amount);
    // Ends a lap timing that a build change interrupted, and the listeners on the old build.
    void AbandonMeasurement();
    void ShowPanel(bool v);

    void ListenForPay(BuildPiece* piece);
    void DropPaidGates();
    // What the gates paid over the window that ends now, per second; nothing before a ball paid.
    std::optional<float> PaidPerSecond();

    static constexpr float kPaidWindow = 10;  // seconds of scaled time
    std::vector<std::pair<Ref<GainCollider>, Connection>> paidGates_;
    std::deque<std::pair<float, float>> payments_;  // (visit clock, amount)
    float paidInWindow_ = 0;
    float visitClock_ = 0;  // scaled seconds since the estimate moved to this build

    float shownGps_ = 0;
    Ref<Text> shownText_;     // the label that shows shownGps_
    bool measuring_ = false;  // the measuring ball of this estimate is out
    Connection lapConnection_;
    Ref<GainCollider> lapGate_;
    Connection pieceAddedConnection_;
    Ref<Build> build_;
    // Lap times timed in this run, by build: a build visited again is estimated at once.
    std::unordered_map<const Build*, float> timedLaps_;
};

}  // namespace rollworks
