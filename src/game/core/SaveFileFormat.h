// The save file's content: the game's saved classes laid out as the run time's formatter lays them out, under
// the game's library name. Reading identifies the classes by bare name, so files from any library name or
// version load; absent members keep a new record's defaults, unknown members are ignored, anything else that
// does not fit the saved classes refuses the whole file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/core/SaveData.h"
#include "game/core/SaveTypeNames.h"
#include "nrbf/Result.h"

namespace rollworks {

std::vector<std::uint8_t> EncodeSave(const SaveData& data, const std::string& library = kSaveLibraryName);
nrbf::Result<SaveData> DecodeSave(std::span<const std::uint8_t> bytes);

// Larger files are refused unread; a save of many sets stays far below.
inline constexpr std::size_t kMaxSaveFileBytes = 4u << 20;

}  // namespace rollworks
