// The registry of the balance data. It owns the root data asset, read from its file at the
// first request, and hands each balancer the record of the kind it asks for.
#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneFileError.h"
#include "game/economy/TweakablesSO.h"

namespace rollworks {

class TweakablesManager : public Behaviour {
public:
    // Authored: the asset file, resolved against the assets folder (DataAssetFile).
    std::string tweakablesSO = "data/tweakables.json";
    // Authored: when false no record is handed out and every consumer keeps its own values.
    bool loadSavedTweakableValues = true;
    // The registry in use; set in the creation hook.
    static inline Ref<TweakablesManager> Instance;
    // The asset has been read and its map filled, once per registry.
    bool initialized = false;

    int ExecutionOrder() const override { return -2; }
    void OnCreate() override;
    void Reflect(Fields& f) override;

    // On the first call reads the asset and fills its map; then the record filed under `kind`,
    // or nothing. The record shares the asset's lifetime, so it outlives this registry.
    std::shared_ptr<const TweakedValues> LoadSavedTweakedValues(std::type_index kind);

    // Why the file could not be read; empty message when it was.
    const SceneFileError& GetLoadError() const { return loadError_; }

private:
    void LoadAsset();

    std::shared_ptr<TweakablesSO> asset_;
    SceneFileError loadError_;
};

}  // namespace rollworks
