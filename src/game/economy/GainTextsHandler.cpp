/*
 * Fills a pool with inactive clones of the template and gives each amount to the next clone in
 * turn. InstantiateTexts has to run before ActivateText has anything to show. Once the turn comes
 * round again, a pop-up still on screen is reused with the new text.
 */
#include "game/economy/GainTextsHandler.h"

#include "engine/core/Clone.h"
#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "game/economy/GainTextPopUp.h"

namespace rollworks {

void GainTextsHandler::InstantiateTexts() {
    if (popUpText) {
        Node& templ = popUpText->node();
        for (int i = 0; i < textsCount; ++i) {
            Node* copy = Clone(templ, &node());
            if (!copy) break;
            copy->SetLocalPosition(glm::vec3(0));
            copy->SetActive(false);
            popUpTextsInstantiatedList.emplace_back(copy->GetComponent<GainTextPopUp>());
        }
        templ.SetActive(false);
    }
    index = 0;
}

void GainTextsHandler::ActivateText(float e) {
    // An empty pool (a count below 1, a missing template) shows nothing rather than failing.
    const auto size = static_cast<int>(popUpTextsInstantiatedList.size());
    if (index < 0 || index >= size) return;
    // The index moves on even when this slot's reference is empty, so a lost pop-up costs only its
    // own turn.
    if (GainTextPopUp* popUp = popUpTextsInstantiatedList[static_cast<std::size_t>(index)].get()) popUp->PopUpText(e);
    // With a textsCount of 3 the index runs 0, 1, 2, 0.
    index = index + 1 >= textsCount ? 0 : index + 1;
}

void GainTextsHandler::Reflect(Fields& f) {
    f("popUpText", popUpText);
    f("textsCount", textsCount);
    f("popUpTextsInstantiatedList", popUpTextsInstantiatedList);
    f.Method("ActivateText", &GainTextsHandler::ActivateText);
    f.Method("InstantiateTexts", &GainTextsHandler::InstantiateTexts);
}

}  // namespace rollworks
