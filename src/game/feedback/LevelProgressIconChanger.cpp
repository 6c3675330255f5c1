#include "game/feedback/LevelProgressIconChanger.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "game/core/SaveAndLoadManager.h"

namespace rollworks {

void LevelProgressIconChanger::OnEnable() {
    const int count = static_cast<int>(levelSprites.size());
    const int i = SaveAndLoadManager::LoadCurrentSetIndex();
    // A saved set without an icon (a damaged save, or content with fewer icons than sets)
    // leaves both images as they are.
    if (i < 0 || i >= count) return;
    const int next = i + 1 < count ? i + 1 : 0;
    if (currentlevelImage) currentlevelImage->sprite = levelSprites[static_cast<std::size_t>(i)];
    if (nextlevelImage) nextlevelImage->sprite = levelSprites[static_cast<std::size_t>(next)];
}

void LevelProgressIconChanger::Reflect(Fields& f) {
    f("currentlevelImage", currentlevelImage);
    f("nextlevelImage", nextlevelImage);
    f("levelSprites", levelSprites);
}

}  // namespace rollworks
