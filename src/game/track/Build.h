// One marble-run structure of a set. The progression shows it while it is the current build of
// its set and hides it otherwise.
#pragma once

#include "engine/core/Behaviour.h"

namespace rollworks {

class Build : public Behaviour {
public:
    void Reflect(Fields& f) override;
};

}  // namespace rollworks
