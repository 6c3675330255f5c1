// The income of builds the player has left: each left build's gain per second is stored by
// build index in the saved list of the current set, and while the player is in a build the
// stored values of all the others are paid into the wallet once per second. The label shows
// the sum of everything stored.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace rollworks {

class BallSpawnManager;
class Build;
class GainPerSecond;
class LevelSetManager;
class Node;
class Set;
class Text;

class AccumulateBuildScore : public Behaviour {
public:
    // Authored.
    bool useMaxGPS = false;  // store a left build's value at a full (true) or empty speed bar
    Ref<GainPerSecond> gainPerSecond;
    Ref<BallSpawnManager> ballSpawnManager;
    Ref<LevelSetManager> levelSetManager;
    Ref<Text> acumulatedBuildGps;
    // The panel of that label, hidden while no left build pays: "Total: 0.00/S" beside a
    // running income reads as a fault (optional).
    Ref<Node> acumulatedBuildGpsUI;

    // The saved list itself from the creation hook on: changing it changes the record.
    std::shared_ptr<std::vector<float>> gpsInBuildsList = std::make_shared<std::vector<float>>();
    TaskHandle accumulateScoreTask;
    int currentBuildIndex = 0;
    bool startAccumulateTask = false;  // restart the payment task at the next announcement
    bool accumulatedFirstLoad = false;
    Ref<Set> currentSet;

    // Stores `value` as the income of build `index` and saves the list. An index past the end
    // grows the list with zeros up to it, so every build's income sits at its own index.
    void AddToGPSList(float value, int index);
    void ResetAccumulation();

    void OnCreate() override;
    void Reflect(Fields& f) override;

private:
    void OnSetInitialized(Set* set);
    void OnSetChanged(Set* set);
    void OnAllBallsInBuildDestroyed(int prevBuildIndex);
    void OnBuildChanged(int buildIndex);
    Task COR_AccumulateScore();
};

}  // namespace rollworks
