#include "game/economy/AccumulateBuildScore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"
#include "game/balls/BallSpawnManager.h"
#include "game/core/KorvaneUtils.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/core/ScoreManager.h"
#include "game/economy/GainPerSecond.h"
#include "game/track/Build.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"

namespace rollworks {

namespace {

// The smallest positive float, so the comparison below in effect asks whether there is anything to
// pay.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

}  // namespace

void AccumulateBuildScore::OnCreate() {
    // Without a saved list the empty one made with the component stays, so the pointer is never
    // null here.
    if (auto saved = SaveAndLoadManager::LoadAccumulatedScoreList()) gpsInBuildsList = saved;
    // The listeners hold a reference and test it, so an announcement after this component is gone
    // does nothing.
    const Ref<AccumulateBuildScore> self(this);
    if (levelSetManager) {
        levelSetManager->onInitialized.AddListener([self](Set* set) {
            if (self) self->OnSetInitialized(set);
        });
        levelSetManager->onCurrentItemChanged.AddListener([self](int, float, Set* set) {
            if (self) self->OnSetChanged(set);
        });
    }
    if (ballSpawnManager) {
        ballSpawnManager->onAllBallsDestroyed.AddListener([self](int prevBuildIndex) {
            if (self) self->OnAllBallsInBuildDestroyed(prevBuildIndex);
        });
        // The spawn manager's ordered hook, not the set's announcement: the restart that a
        // stored left build asks for then happens in this same announcement.
        ballSpawnManager->onBuildChangeHandled.AddListener([self](int buildIndex, float, Build*) {
            if (self) self->OnBuildChanged(buildIndex);
        });
    }
}

void AccumulateBuildScore::OnSetInitialized(Set* set) {
    currentSet = set;
}

void AccumulateBuildScore::OnSetChanged(Set* set) {
    // An announcement of the set already recorded leaves the stored incomes alone.
    if (set != currentSet.get()) ResetAccumulation();
}

void AccumulateBuildScore::ResetAccumulation() {
    // The task is forgotten, not stopped: the scene reload that follows ends it.
    accumulateScoreTask = {};
    startAccumulateTask = false;
    accumulatedFirstLoad = false;
    // Cleared in place: the list is shared with the saved record, and a new list would leave the
    // old incomes there.
    gpsInBuildsList->clear();
}

void AccumulateBuildScore::OnAllBallsInBuildDestroyed(int prevBuildIndex) {
    if (!gainPerSecond) return;
    // Only a complete measurement is stored: the estimate of the build being left, with its lap
    // time known and all its balls out. Left sooner (a lap still being timed, balls still being
    // restored, the estimate not yet moved to it), the build keeps the income stored before,
    // which a partial lap time would otherwise have turned into a fortune and a few balls into
    // a pittance, in the save too.
    const Build* left = currentSet && prevBuildIndex >= 0 && prevBuildIndex < currentSet->GetTotalItemCount()
                            ? currentSet->itemsArray[static_cast<std::size_t>(prevBuildIndex)].get()
                            : nullptr;
    const bool ballsOut = !ballSpawnManager || ballSpawnManager->finishedSpawning;
    if (gainPerSecond->HasLapTimeOf(left) && ballsOut) {
        const float v = useMaxGPS ? gainPerSecond->CalculateMaxGps() : gainPerSecond->CalculateMinGps();
        AddToGPSList(v, prevBuildIndex);
    }
    startAccumulateTask = true;
}

void AccumulateBuildScore::AddToGPSList(float value, int index) {
    if (index < 0) return;
    std::vector<float>& list = *gpsInBuildsList;
    // With one entry stored, index 3 grows the list to four, and builds 1 and 2 read as 0.
    if (static_cast<std::size_t>(index) >= list.size()) list.resize(static_cast<std::size_t>(index) + 1, 0.0f);
    // An income that is not a finite number would make every later payment, and the saved
    // record, not a number: such a build pays nothing.
    list[static_cast<std::size_t>(index)] = std::isfinite(value) ? value : 0.0f;
    SaveAndLoadManager::SaveAccumulatedScoreList(gpsInBuildsList);
}

void AccumulateBuildScore::OnBuildChanged(int buildIndex) {
    currentBuildIndex = buildIndex;
    // Resumes payment once after loading, when no balls have been destroyed yet to request it. Two
    // stored incomes and build 2 qualify, since builds 0 and 1 are both covered; one stored income
    // does not. An empty list with build 0 also passes, but the task then ends at once.
    if (!accumulatedFirstLoad && static_cast<int>(gpsInBuildsList->size()) >= buildIndex) {
        startAccumulateTask = true;
        accumulatedFirstLoad = true;
    }
    if (!startAccumulateTask) return;
    startAccumulateTask = false;
    // The old task must stop first, or both would pay every second.
    StopTask(accumulateScoreTask);
    accumulateScoreTask = StartTask(COR_AccumulateScore());
}

Task AccumulateBuildScore::COR_AccumulateScore() {
    const std::vector<float>& list = *gpsInBuildsList;
    const float sum = std::accumulate(list.begin(), list.end(), 0.0f);
    const float current = currentBuildIndex >= 0 && static_cast<std::size_t>(currentBuildIndex) < list.size()
                              ? list[static_cast<std::size_t>(currentBuildIndex)]
                              : 0.0f;
    const float amount = std::max(sum - current, 0.0f);
    if (acumulatedBuildGpsUI) acumulatedBuildGpsUI->SetActive(amount > kEpsilon);
    if (amount <= kEpsilon) co_return;
    for (;;) {
        if (acumulatedBuildGps)
            acumulatedBuildGps->text = "Total: " + KorvaneUtils::ConvertToKMValues(sum, "F2") + "/S";
        if (ScoreManager::Instance) ScoreManager::Instance->IncreaseScore(amount);
        co_await Seconds(1);
    }
}

void AccumulateBuildScore::Reflect(Fields& f) {
    f("useMaxGPS", useMaxGPS);
    f("gainPerSecond", gainPerSecond);
    f("ballSpawnManager", ballSpawnManager);
    f("levelSetManager", levelSetManager);
    f("acumulatedBuildGps", acumulatedBuildGps);
    f("acumulatedBuildGpsUI", acumulatedBuildGpsUI);
}

}  // namespace rollworks
