/*
 * Works out the current build's income and writes it to the label. Spawn and destroy events
 * maintain the ball total, Initialize rebuilds the state of a build visit, and OnFrame advances
 * the clocks and picks the figure: the rate of recorded gate payments if there is one, otherwise
 * the computed estimate. An unknown lap time is measured between two gate crossings. Listeners,
 * payments and the visit clock belong to one build at a time, so Initialize tears down the
 * previous visit before setting up the next.
 */
#include "game/economy/GainPerSecond.h"

#include <algorithm>
#include <limits>

#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/balls/BallSpawnManager.h"
#include "game/core/KorvaneUtils.h"
#include "game/input/SpeedBarHandler.h"
#include "game/track/Build.h"
#include "game/track/BuildPiece.h"
#include "game/track/GainCollider.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"

namespace rollworks {

namespace {

// The smallest positive single-precision value: a lap time at or below it is no lap time.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

}  // namespace

// Until a lap time is known there is no estimate: dividing by it would give an infinite income,
// which the left-build payments would turn into money that is not a number, and a save file
// that could no longer be read.
float GainPerSecond::CalculateMinGps() const {
    if (firstGainOneLapTime <= kEpsilon) return 0;
    return totalBallsValue / firstGainOneLapTime * buildPiecesMultiplier;
}

float GainPerSecond::CalculateMaxGps() const {
    if (firstGainOneLapTime <= kEpsilon) return 0;
    return totalBallsValue / firstGainOneLapTime * ballSpeedData.fastTimeScale * buildPiecesMultiplier;
}

// Balls worth 30 in total, a lap of 6 seconds and multipliers summing to 4 give 20 per second
// before the time scale is applied.
float GainPerSecond::CalculateGps(float speed) const {
    if (firstGainOneLapTime <= kEpsilon) return 0;
    const float n = ballSpeedData.normalTimeScale;
    // Interpolates between the two scales: with normal 1, fast 3 and speed 0.5 the scale is 2. The
    // clamp keeps a speed outside 0 to 1 from going past either end.
    const float timeScale = n + (ballSpeedData.fastTimeScale - n) * std::clamp(speed, 0.0f, 1.0f);
    return buildPiecesMultiplier * (totalBallsValue / firstGainOneLapTime) * timeScale;
}

void GainPerSecond::OnCreate() {
    ShowPanel(false);
    // The listeners capture a Ref and test it, so an event raised after this component is gone
    // does nothing.
    const Ref<GainPerSecond> self(this);
    if (ballSpawnManager) {
        ballSpawnManager->onBallSpawned.AddListener([self](Ball* ball, bool loading) {
            if (self) self->IncreaseTotalBallsValue(ball, loading);
        });
        ballSpawnManager->onBallDestroyed.AddListener([self](Ball* ball) {
            if (self) self->OnBallDestroyed(ball);
        });
    }
    if (levelSetManager)
        levelSetManager->onInitialized.AddListener([self](Set* set) {
            if (self) self->OnSetInitialized(set);
        });
}

void GainPerSecond::OnSetInitialized(Set* set) {
    if (!set) return;
    set->onCurrentItemChanged.AddListener([self = Ref<GainPerSecond>(this)](int, float, Build* build) {
        if (!self) return;
        // The spawn manager hears the same announcement and takes the value of the build being
        // left first; the estimate moves to the new build only after that.
        KorvaneUtils::Delay(*self, 0.1f, [self, target = Ref<Build>(build)] {
            // Either object may disappear during the delay, so both are tested again.
            if (self && target) self->Initialize(target.get());
        });
    });
}

void GainPerSecond::Initialize(Build* build) {
    if (!build) return;
    // Has to run before build_ and the gates are replaced, because it needs the old ones to remove
    // their listeners.
    AbandonMeasurement();
    BuildPiece* first = build->GetBuildPiece(0);
    firstGainCollider = first ? first->GetGainCollider() : nullptr;
    if (ballSpawnManager) ballSpeedData = ballSpawnManager->GetBallSpeedData();
    buildPiecesMultiplier = 0;
    // The piece index is inclusive: an index of 4 covers the five pieces 0 to 4.
    for (int i = 0; i <= build->GetBuildPieceIndex(); ++i)
        if (BuildPiece* piece = build->GetBuildPiece(i)) {
            buildPiecesMultiplier += piece->GetValueMultiplier();
            ListenForPay(piece);
        }
    // An authored lap time wins, then one timed earlier in this run; only when both are lacking is
    // a measuring ball sent out.
    firstGainOneLapTime = build->GetFirstGainLapTime();
    if (firstGainOneLapTime <= kEpsilon)
        if (const auto timed = timedLaps_.find(build); timed != timedLaps_.end()) firstGainOneLapTime = timed->second;
    if (firstGainOneLapTime <= kEpsilon) {
        if (firstGainCollider) {
            // Remembers the gate that holds the lap listener, so that it can be removed from that
            // same gate later.
            lapGate_ = firstGainCollider;
            lapConnection_ = firstGainCollider->onMeasurePathBallCrossed.AddListener(
                [self = Ref<GainPerSecond>(this)](float amount) {
                    if (self) self->CheckForFirstGainLap(amount);
                });
        }
        measuring_ = true;
        if (ballSpawnManager) ballSpawnManager->CreatePathMesureBall();
    } else {
        ShowPanel(true);
    }
    // Only the current build's placements count; a build visited again would otherwise add
    // each new piece once per visit.
    build_ = build;
    pieceAddedConnection_ = build->onBuildPieceAdded.AddListener([self = Ref<GainPerSecond>(this)](BuildPiece* piece) {
        if (self) self->UpdateBuildPiecesMultiplier(piece);
    });
}

// During a timing firstGainOneLapTime already grows frame by frame, so a positive value alone does
// not prove a finished lap. The two flags rule out the wait for the first crossing and the lap
// itself.
bool GainPerSecond::HasLapTimeOf(const Build* build) const {
    return build && build_.get() == build && !measuring_ && !startedFirstGainLap && firstGainOneLapTime > kEpsilon;
}

// An unfinished lap is not stored in timedLaps_, so a later visit to that build times it afresh.
// The ball total is kept, since the balls are not tied to a build visit here.
void GainPerSecond::AbandonMeasurement() {
    if (lapGate_) lapGate_->onMeasurePathBallCrossed.RemoveListener(lapConnection_);
    lapGate_ = nullptr;
    lapConnection_ = {};
    if (measuring_ && ballSpawnManager) ballSpawnManager->DestroyMeasurePathBall();
    measuring_ = false;
    startedFirstGainLap = false;
    if (build_) build_->onBuildPieceAdded.RemoveListener(pieceAddedConnection_);
    build_ = nullptr;
    pieceAddedConnection_ = {};
    DropPaidGates();
}

void GainPerSecond::IncreaseTotalBallsValue(Ball* ball, bool) {
    if (ball) totalBallsValue += static_cast<float>(ball->GetValue());
}

// Balances the earlier addition only if the ball's value is the same at both events.
void GainPerSecond::OnBallDestroyed(Ball* ball) {
    if (ball) totalBallsValue -= static_cast<float>(ball->GetValue());
}

void GainPerSecond::UpdateBuildPiecesMultiplier(BuildPiece* piece) {
    if (!piece) return;
    buildPiecesMultiplier += piece->GetValueMultiplier();
    ListenForPay(piece);
}

// Payments are stamped with the visit clock and appended, so the oldest is at the front of the
// queue. The connection is stored beside its gate for DropPaidGates.
void GainPerSecond::ListenForPay(BuildPiece* piece) {
    GainCollider* gate = piece ? piece->GetGainCollider() : nullptr;
    if (!gate) return;
    const Connection connection = gate->onBallPaid.AddListener([self = Ref<GainPerSecond>(this)](float amount) {
        if (!self) return;
        self->payments_.emplace_back(self->visitClock_, amount);
        self->paidInWindow_ += amount;
    });
    paidGates_.emplace_back(gate, connection);
}

void GainPerSecond::DropPaidGates() {
    for (auto& [gate, connection] : paidGates_)
        if (gate) gate->onBallPaid.RemoveListener(connection);
    paidGates_.clear();
    // The payments go together with the clock reset below, as their stamps mean nothing on a
    // restarted clock.
    payments_.clear();
    paidInWindow_ = 0;
    visitClock_ = 0;
}

// Keeps a running sum instead of adding up the queue each frame. At clock 25, payments stamped
// before 15 drop out, and a remaining 80 gives 8 per second; at clock 4 the window is 4 seconds,
// so 20 gives 5.
std::optional<float> GainPerSecond::PaidPerSecond() {
    while (!payments_.empty() && payments_.front().first < visitClock_ - kPaidWindow) {
        paidInWindow_ -= payments_.front().second;
        payments_.pop_front();
    }
    if (payments_.empty()) {
        paidInWindow_ = 0;  // no rounding left over
        return std::nullopt;
    }
    // The first second of a visit is too short to be a rate.
    const float window = std::min(kPaidWindow, visitClock_);
    if (window < 1) return std::nullopt;
    // Repeated subtraction can leave the sum slightly below zero, hence the lower limit.
    return std::max(paidInWindow_, 0.0f) / window;
}

// The first crossing starts the lap from zero and the second ends it; the amount plays no part.
void GainPerSecond::CheckForFirstGainLap(float) {
    if (!startedFirstGainLap) {
        startedFirstGainLap = true;
        firstGainOneLapTime = 0;
        return;
    }
    startedFirstGainLap = false;
    measuring_ = false;
    if (build_ && firstGainOneLapTime > kEpsilon) timedLaps_[build_.get()] = firstGainOneLapTime;
    ShowPanel(true);
    if (ballSpawnManager) ballSpawnManager->DestroyMeasurePathBall();
    // Without this removal a third crossing would start another timing.
    if (lapGate_) lapGate_->onMeasurePathBallCrossed.RemoveListener(lapConnection_);
    lapGate_ = nullptr;
    lapConnection_ = {};
}

void GainPerSecond::OnFrame() {
    visitClock_ += Time::Delta();
    // The lap is summed from frame times, so it is only as fine as one frame.
    if (startedFirstGainLap) firstGainOneLapTime += Time::Delta();
    float gps = 0;
    if (const std::optional<float> paid = PaidPerSecond()) {
        // Real payments reveal the panel even while the lap time is still unknown.
        ShowPanel(true);
        gps = *paid;
    } else {
        // With neither payments nor a finished lap, the label keeps its last text.
        if (startedFirstGainLap || firstGainOneLapTime < kEpsilon) return;
        const float speed = speedBarHandler ? speedBarHandler->GetCurrentSpeedNormalized() : 0.0f;
        gps = CalculateGps(speed);
    }
    if (!gainText) return;
    // The money text costs microseconds; most frames show the same value as the last.
    if (shownText_ && gps == shownGps_) return;
    gainText->text = "$" + KorvaneUtils::ConvertToKMValues(gps, "F2") + "/S ";
    // Value and label are stored together: shownText_ starts out null, which forces the first
    // write even when the income equals the initial 0.
    shownGps_ = gps;
    shownText_ = gainText;
}

void GainPerSecond::ShowPanel(bool v) {
    if (gainPerSecondUI) gainPerSecondUI->SetActive(v);
}

// Only the authored references are listed; lap times, totals and payments are rebuilt at run time.
void GainPerSecond::Reflect(Fields& f) {
    f("ballSpawnManager", ballSpawnManager);
    f("levelSetManager", levelSetManager);
    f("speedBarHandler", speedBarHandler);
    f("gainText", gainText);
    f("gainPerSecondUI", gainPerSecondUI);
}

}  // namespace rollworks
