// The only way the game reads and changes saved values. Placed once in the scene; its creation
// hook loads the record before any other game behaviour reads it, and its pause and disable
// hooks write what is waiting. Most saves write the file at once; money and ball counts only
// mark a pending write, which rides along with the next write of any kind, or is written on its
// own once it has waited kFlushAfterSeconds of play, so a crash never loses more than that.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/core/BallsInBuild.h"
#include "game/core/PlayerData.h"

namespace rollworks {

class SaveAndLoadManager : public Behaviour {
public:
    // Authored: whether this run may store changes.
    bool canSaveData = true;

    // Saving enabled; copied from canSaveData in the creation hook.
    static inline bool saveData = false;
    // The record in use, the same as PlayerData::player_data.
    static inline std::shared_ptr<PlayerData> playerData;
    // A deferred change waits for the next flush. Once set it stays set for the run.
    static inline bool shouldFlushBallData = false;
    // The longest a deferred change waits, in seconds of play (unscaled frame time), before it is
    // written on its own.
    static constexpr float kFlushAfterSeconds = 2.0f;
    // A deferred change not yet in any write, and the play time it has waited.
    static inline bool unwritten = false;
    static inline float unwrittenFor = 0;

    int ExecutionOrder() const override { return -10; }
    void OnCreate() override;
    void OnFrame() override;
    void OnPause(bool paused) override;
    void OnDisable() override;
    void Reflect(Fields& f) override;

    static float LoadScore();
    static void SaveCurrentScore(float score);
    static int LoadCurrentSetIndex();
    static void SaveCurrentSetIndex(int setIndex);
    static int LoadCurrentBuildIndex();
    static void SaveCurrentBuildIndex(int buildIndex);
    static int LoadBallsCount();
    static void SaveBallsCount(int ballCount);
    static int LoadMergeCount();
    static void SaveMergeCount(int count);
    static bool LoadTutoDone();
    static void SaveTutoDone(bool value);
    static bool LoadCurrentUnboxingTutorialState();
    static void SaveUnboxingTutorialState(bool value);
    // Not guarded: stores and writes even with saving disabled.
    static bool LoadShowUnboxing();
    static void SaveShowUnboxing(bool value);

    static int LoadCompletedBuildsInTheSet(int setIndex, int totalSetsInGame);
    static void SaveCompletedBuildsInTheSet(int setIndex, int buildIndex);
    static int LoadBuildPieceIndex(int setIndex, int buildIndex, int totalSetsInGame, int totalBuildsInSet);
    static void SaveBuildPieceIndex(int setIndex, int buildIndex, int pieceIndex);

    // The stored map itself: a caller that changes it changes the record.
    static std::shared_ptr<BallCountMap> LoadBallData(int currentSetIndex, int currentBuildIndex, int totalSetsInGame,
                                                      int totalBuildsInGame);
    // Stores, per level present in `balls`, how many balls the build holds; levels absent from
    // `balls` keep their stored count. Deferred.
    template <class BallMap>
    static void SaveBallData(int set, int build, const BallMap& balls) {
        if (!saveData) return;
        BallCountMap* stored = StoredBallCounts(set, build);
        if (!stored) return;
        for (const auto& [level, list] : balls) (*stored)[level] = static_cast<std::int32_t>(list.size());
        MarkDeferred();
    }

    // The stored list itself, and the list object that becomes the stored one.
    static std::shared_ptr<std::vector<float>> LoadAccumulatedScoreList();
    static void SaveAccumulatedScoreList(std::shared_ptr<std::vector<float>> list);

    static void SetSaveActive(bool value) { saveData = value; }

private:
    static PlayerData& Record();
    static void MarkDeferred();
    // The writes of the file begun when the oldest unwritten deferred change was made.
    static inline std::uint64_t unwrittenSinceWrite_ = 0;
    static inline float moneyLineFor_ = 0;
    static BallCountMap* StoredBallCounts(int set, int build);
};

// Registers the core components (save manager, identities, wallet) by name.
void RegisterCoreComponents();

}  // namespace rollworks
