#include "game/flow/AlignSetPieces.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <random>
#include <utility>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/flow/GridCreator.h"
#include "game/flow/SetPiece.h"

namespace rollworks {

namespace {

// The second (0 to 59) of the local wall-clock time.
int WallClockSecond() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_sec;
}

// A whole number in [0, count) from the generator, the same on every standard library: the
// generator's numbers are fixed by the standard, its distributions' algorithms are not.
int DrawBelow(std::mt19937& generator, int count) {
    const std::uint64_t span = static_cast<std::uint64_t>(count);
    const std::uint64_t range = std::uint64_t{std::mt19937::max()} + 1;
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = range - range % span;
    std::uint64_t bits;
    do {
        bits = generator();
    } while (bits >= limit);
    return static_cast<int>(bits % span);
}

}  // namespace

void AlignSetPieces::OnCreate() {
    floorGridCordinates = floorGrid ? floorGrid->CreateGridPoints() : std::vector<glm::vec3>{};
    ShuffleSlots();
}

void AlignSetPieces::ShuffleSlots() {
    // Keys in [0, s) with s the clock's second: an order that changes from run to run (one run
    // in thirty keeps the grid order), drawn apart from the engine's generator so its seeded
    // sequence stays as it is. A seeded run takes both from its seed instead.
    std::mt19937 generator{shuffleSeed_ ? static_cast<std::mt19937::result_type>(*shuffleSeed_)
                                        : std::random_device{}()};
    const int second = shuffleSeed_ ? DrawBelow(generator, 60) : WallClockSecond();
    std::vector<std::pair<int, glm::vec3>> keyed;
    keyed.reserve(floorGridCordinates.size());
    for (const glm::vec3& slot : floorGridCordinates) {
        const int key = second > 1 ? DrawBelow(generator, second) : 0;
        keyed.emplace_back(key, slot);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) floorGridCordinates[i] = keyed[i].second;
}

void AlignSetPieces::OnTriggerEntry(Collider& other) {
    RigidBody* body = other.attachedRigidbody();
    SetPiece* piece = body ? body->node().GetComponent<SetPiece>() : nullptr;
    if (!piece) return;
    if (std::find(enteredPieces.begin(), enteredPieces.end(), Ref<SetPiece>(piece)) != enteredPieces.end()) return;
    if (currentIndex < 0 || currentIndex >= static_cast<int>(floorGridCordinates.size())) return;
    enteredPieces.emplace_back(piece);
    piece->MoveToPosition(floorGridCordinates[static_cast<std::size_t>(currentIndex)]);
    piece->SetPieceNumber(Random::Range(1, 11));
    ++currentIndex;
}

void AlignSetPieces::Reflect(Fields& f) {
    f("floorGrid", floorGrid);
    f("currentIndex", currentIndex);
}

}  // namespace rollworks
