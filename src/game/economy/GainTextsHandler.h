// The pool of floating texts of one gain gate: made once from a template, then handed out in
// turn, so no pop-up is created or destroyed while balls run.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rollworks {

class GainTextPopUp;

class GainTextsHandler : public Behaviour {
public:
    Ref<GainTextPopUp> popUpText;  // authored template, a node of the scene
    int textsCount = 1;            // authored; the size of the pool
    std::vector<Ref<GainTextPopUp>> popUpTextsInstantiatedList;
    int index = 0;  // the pop-up that shows the next amount

    void InstantiateTexts();
    void ActivateText(float e);

    void Reflect(Fields& f) override;
};

}  // namespace rollworks
