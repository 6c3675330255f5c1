/*
 * Loads the balance asset on the first request and serves later ones from memory. The asset is
 * published only once it has been read, range-checked and indexed, so after a failure requests get
 * nullptr.
 */
#include "game/economy/TweakablesManager.h"

#include <iostream>

#include "engine/core/DataAssetFile.h"
#include "engine/core/Reflect.h"
#include "game/economy/BalanceRanges.h"

namespace rollworks {

void TweakablesManager::OnCreate() {
    Instance = Ref<TweakablesManager>(this);
}

void TweakablesManager::Reflect(Fields& f) {
    f("tweakablesSO", tweakablesSO);
    f("loadSavedTweakableValues", loadSavedTweakableValues);
}

std::shared_ptr<const TweakedValues> TweakablesManager::LoadSavedTweakedValues(std::type_index kind) {
    if (!initialized) {
        // Set before the load, so a failed read is not tried again on each request.
        initialized = true;
        LoadAsset();
    }
    if (!loadSavedTweakableValues || !asset_) return nullptr;
    const TweakedValues* record = asset_->GetTweakedValuesByType(kind);
    if (!record) return nullptr;
    // The aliasing constructor points at the record but shares ownership of the whole asset that
    // contains it.
    return std::shared_ptr<const TweakedValues>(asset_, record);
}

void TweakablesManager::LoadAsset() {
    auto asset = std::make_shared<TweakablesSO>();
    const std::filesystem::path file = DataAssetFile::Resolve(tweakablesSO);
    if (!DataAssetFile::Load(file, *asset, loadError_) || !CheckBalanceRanges(*asset, file.string(), loadError_)) {
        // The game goes on with the values authored on the consumers; the author learns why.
        std::cerr << "rollworks: " << loadError_.ToString() << "\n";
        return;
    }
    asset->InitializeDictionary();
    asset_ = std::move(asset);
}

}  // namespace rollworks
