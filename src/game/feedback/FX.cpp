#include "game/feedback/FX.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/render/ParticleEmitter.h"

namespace rollworks {

namespace {

// Emitters on the node and its descendants, skipping those on inactive nodes.
std::vector<ParticleEmitter*> ActiveEmitters(const Node& root) {
    std::vector<ParticleEmitter*> emitters;
    root.GetComponentsInChildren(emitters);
    return emitters;
}

}  // namespace

void FX::Play() const {
    Node* root = effect.get();
    if (!root) return;
    if (ParticleEmitter* own = root->GetComponent<ParticleEmitter>()) {
        root->SetActive(true);
        // One that plays on awake was started by the activation already.
        if (!own->playOnAwake) own->Play(true);
    }
    for (ParticleEmitter* emitter : ActiveEmitters(*root))
        if (!emitter->playOnAwake) emitter->Play(false);
}

void FX::Stop() const {
    Node* root = effect.get();
    if (!root) return;
    if (ParticleEmitter* own = root->GetComponent<ParticleEmitter>()) {
        own->Stop(true);
        root->SetActive(false);
    }
    for (ParticleEmitter* emitter : ActiveEmitters(*root)) emitter->Stop(true);
}

void FX::Reflect(Fields& f) {
    f("name", name);
    f("effect", effect);
}

}  // namespace rollworks
