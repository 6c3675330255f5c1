/*
 * Indexes the authored effects by name and forwards play and stop requests to them, after placing
 * and activating the effect's node where needed.
 */
#include "game/feedback/FXManager.h"

#include "engine/core/Node.h"
#include "engine/core/Reflect.h"

namespace rollworks {

void FXManager::OnCreate() {
    Singleton<FXManager>::OnCreate();
    // The map holds copies, so later edits to the list do not reach it.
    for (const FX& fx : effects) fxDictionary.try_emplace(fx.name, fx);
}

const FX* FXManager::Find(const std::string& name) const {
    const auto found = fxDictionary.find(name);
    // An entry without a node counts as unknown, so callers may dereference it.
    return found == fxDictionary.end() || !found->second.effect ? nullptr : &found->second;
}

void FXManager::PlayEffect(const std::string& name, const glm::vec3& position) {
    const FX* fx = Find(name);
    if (!fx) return;
    // Moved before activation, so emitters that play on awake start at the new place.
    fx->effect->SetWorldPosition(position);
    fx->effect->SetActive(true);
    fx->Play();
}

void FXManager::PlayEffect(const std::string& name) {
    const FX* fx = Find(name);
    if (!fx) return;
    // FX::Play activates only a root with its own emitter and skips emitters on inactive nodes.
    fx->effect->SetActive(true);
    fx->Play();
}

void FXManager::StopEffect(const std::string& name) {
    if (const FX* fx = Find(name)) fx->Stop();
}

void FXManager::Reflect(Fields& f) {
    f("effects", effects);
    f.Method("PlayEffect", static_cast<void (FXManager::*)(const std::string&)>(&FXManager::PlayEffect));
    f.Method("StopEffect", &FXManager::StopEffect);
}

}  // namespace rollworks
