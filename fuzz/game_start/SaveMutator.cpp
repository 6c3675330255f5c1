// Most byte mutations of a save leave a file the game cannot read, which starts a new game: half of the mutations
// decode the save instead, change one saved value to one a damaged or edited file may hold, and write it again, so
// the game itself meets every kind of out-of-range value.
#include <climits>
#include <cstdint>
#include <cstring>
#include <random>

#include "game/core/SaveFileFormat.h"

// Turns one fuzz input into the next, in place in the fuzzer's buffer, and returns the new size.
// The seed starts one random generator that is passed by reference through every helper, so the
// same bytes and seed give the same choices. Edits go straight into the decoded save's record,
// which is then encoded back over the input. The fuzzer's own byte mutation takes over when no
// record can be decoded or the result would not fit.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

using namespace rollworks;
using Random = std::minstd_rand;

// One draw in four gives a small number from -8 to 55, near plausible counts and indexes; the
// others come from the table of edge values.
std::int32_t Interesting(Random& rng) {
    static constexpr std::int32_t kValues[] = {0,  1,  -1,  2,       3,       4,       6,           7,      19,
                                               20, 21, 512, 1 << 20, 1 << 30, INT_MAX, INT_MAX - 1, INT_MIN};
    if (rng() % 4 == 0) return static_cast<std::int32_t>(rng() % 64) - 8;
    return kValues[rng() % std::size(kValues)];
}

// A third of the draws are ordinary amounts from 0 to about 14285.6. The table adds signed zero, a
// subnormal and values close to the float limits, but no NaN or infinity.
float InterestingFloat(Random& rng) {
    static constexpr float kValues[] = {0, -0.0f, 1, -1, 0.5f, -1e30f, 1e30f, 3.4e38f, -3.4e38f, 1e-40f};
    return rng() % 3 == 0 ? static_cast<float>(rng() % 100000) / 7.0f : kValues[rng() % std::size(kValues)];
}

// Null for an empty list, which callers take as the cue to resize it instead. The pointer lasts
// only until the list is resized.
template <class T>
T* Pick(std::vector<T>& list, Random& rng) {
    return list.empty() ? nullptr : &list[rng() % list.size()];
}

// Leaves 0 to 11 elements: a longer list loses its tail, a shorter one gains default elements.
template <class T>
void Resize(std::vector<T>& list, Random& rng) {
    list.resize(rng() % 12);
}

void MutateRecord(PlayerData& p, SaveData& d, Random& rng) {
    switch (rng() % 13) {
        case 0:
            p.currentScore = InterestingFloat(rng);
            break;
        case 1:
            p.currentSetIndex = Interesting(rng);
            break;
        case 2:
            p.currentBuildIndex = Interesting(rng);
            break;
        case 3:
            p.ballsCount = Interesting(rng);
            break;
        case 4:
            p.mergeCount = Interesting(rng);
            break;
        case 5:
            if (std::int32_t* v = Pick(p.buildCompletedOnSets, rng); v && rng() % 2)
                *v = Interesting(rng);
            else
                Resize(p.buildCompletedOnSets, rng);
            break;
        case 6:
            if (auto* builds = Pick(p.buildPiecesIndexes, rng); builds && rng() % 2) {
                if (std::int32_t* v = Pick(*builds, rng))
                    *v = Interesting(rng);
                else
                    Resize(*builds, rng);
            } else {
                Resize(p.buildPiecesIndexes, rng);
            }
            break;
        case 7:
            if (auto* set = Pick(p.ballsInSetsList, rng); set && rng() % 4) {
                // The kind runs from 0 to 9, wider than the levels 1 to 5 that LateGameSave
                // stores, and indexing adds an entry when the kind is absent.
                if (auto* build = Pick(set->ballsInBuildsList, rng); build && build->ballTypesInBuildDictionary)
                    (*build->ballTypesInBuildDictionary)[static_cast<BallType>(rng() % 10)] = Interesting(rng);
                else
                    Resize(set->ballsInBuildsList, rng);
            } else {
                Resize(p.ballsInSetsList, rng);
            }
            break;
        case 8:
            if (float* v = Pick(*p.accumulatedGPSInBuildsList, rng); v && rng() % 2)
                *v = InterestingFloat(rng);
            else
                Resize(*p.accumulatedGPSInBuildsList, rng);
            break;
        case 9:
            p.tutoDone = !p.tutoDone;
            break;
        case 10:
            p.showUnboxing = !p.showUnboxing;
            break;
        case 11:
            p.showUnboxingTutorial = !p.showUnboxingTutorial;
            break;
        default:
            d.last_save = rng() % 2 ? "plaxer" : "";
            break;
    }
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    Random rng(seed);
    if (rng() % 2) return LLVMFuzzerMutate(data, size, maxSize);
    auto save = DecodeSave({data, size});
    PlayerData* record = nullptr;
    // With several players stored, the last one that is not null is kept. The save still owns it.
    if (save)
        for (auto& [name, player] : save.value().saved_games)
            if (player) record = player.get();
    if (!record) return LLVMFuzzerMutate(data, size, maxSize);
    // One to three edits, which may hit the same field: two flips of one flag cancel out.
    for (unsigned changes = 1 + rng() % 3; changes > 0; --changes) MutateRecord(*record, save.value(), rng);
    const std::vector<std::uint8_t> bytes = EncodeSave(save.value());
    // The buffer is still untouched here, so the fallback mutates the original input.
    if (bytes.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, bytes.data(), bytes.size());
    return bytes.size();
}
