// The icons of the current set and of the set that comes next; after the last set comes the
// first again.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rollworks {

class Image;

class LevelProgressIconChanger : public Behaviour {
public:
    Ref<Image> currentlevelImage;
    Ref<Image> nextlevelImage;
    std::vector<std::string> levelSprites;  // one per set, by set index

    // Read each time the node becomes active, from the saved current set.
    void OnEnable() override;
    void Reflect(Fields& f) override;
};

}  // namespace rollworks
