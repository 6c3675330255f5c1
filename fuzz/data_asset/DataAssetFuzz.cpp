// Feeds arbitrary text to the data-asset reader as the balance tables' file. Beyond not
// crashing: a failed read names why and leaves the record as it was, and a read that succeeds
// gives a record whose lookup table can be built and asked for every kind.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/DataAssetFile.h"
#include "game/economy/TweakablesSO.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rollworks;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TweakablesSO record;
    record.levelTweaks = LevelTweaks(std::vector<LevelDataSo>(1));
    SceneFileError error;
    if (!DataAssetFile::LoadText(text, "fuzz.json", record, error)) {
        if (error.ToString().empty() || record.levelTweaks.LevelInGame().size() != 1) std::abort();
        return 0;
    }
    record.InitializeDictionary();
    for (const std::type_index kind : {std::type_index(typeid(LevelTweaks)), std::type_index(typeid(NewBoxesPrices)),
                                       std::type_index(typeid(BallTypesAndValueTweaks))})
        (void)record.GetTweakedValuesByType(kind);
    const TweakablesSO copy = record;
    (void)copy.GetTweakedValuesByType(typeid(LevelTweaks));
    return 0;
}
