// Dresses the unboxing box in the material of the set it brings.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace rollworks {

class BoxTextureChanger : public Behaviour {
public:
    std::vector<std::string> boxMaterials;  // material names, one per set, by set index

    // A set index without a material (a save from other content) takes the first one, as the
    // progression plays the first set for such an index; without any the box keeps its own.
    void OnEnable() override;
    void Reflect(Fields& f) override;
};

}  // namespace rollworks
