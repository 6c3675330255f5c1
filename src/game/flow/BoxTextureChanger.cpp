/*
 * Reads the saved set index on every enable and writes the matching material name into the
 * MeshRenderer of the same node.
 */
#include "game/flow/BoxTextureChanger.h"

#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/SaveAndLoadManager.h"

namespace rollworks {

void BoxTextureChanger::OnEnable() {
    MeshRenderer* renderer = node().GetComponent<MeshRenderer>();
    if (!renderer || boxMaterials.empty()) return;
    const int setIndex = SaveAndLoadManager::LoadCurrentSetIndex();
    // With three materials, index 2 picks the last, while 3 or -1 picks entry 0, which the empty
    // check above guarantees.
    const bool known = setIndex >= 0 && setIndex < static_cast<int>(boxMaterials.size());
    const std::string& material = boxMaterials[known ? static_cast<std::size_t>(setIndex) : 0];
    // The box's material is its first slot; any further slots keep theirs.
    if (renderer->materials.empty())
        renderer->materials = {material};
    else
        renderer->materials[0] = material;
}

void BoxTextureChanger::Reflect(Fields& f) {
    f("boxMaterials", boxMaterials);
}

}  // namespace rollworks
