// The floor under the opened box: a trigger volume that gives each set piece arriving in it the
// next slot of the floor grid (the slots shuffled once at creation) and a number from 1 to 10.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rollworks {

class GridCreator;
class SetPiece;

class AlignSetPieces : public Behaviour {
public:
    Ref<GridCreator> floorGrid;
    std::vector<Ref<SetPiece>> enteredPieces;    // the pieces already given a slot
    std::vector<glm::vec3> floorGridCordinates;  // the slots in the order they are handed out
    int currentIndex = 0;                        // the next slot

    // A seeded run (the auto-player's) draws the shuffle's clock second and keys from `seed`
    // instead of the wall clock and the device's entropy, so that the pieces land the same way
    // in every run with that seed; nothing restores the clock for the rest of the process.
    static void SeedShuffle(std::uint64_t seed) { shuffleSeed_ = seed; }

    void OnCreate() override;
    // A piece arriving once all slots are taken is left where physics takes it.
    void OnTriggerEntry(Collider& other) override;
    void Reflect(Fields& f) override;

private:
    void ShuffleSlots();

    static inline std::optional<std::uint64_t> shuffleSeed_;
};

}  // namespace rollworks
