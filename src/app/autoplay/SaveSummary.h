// The summary's line about the save: the file and its writes when every write was done, how
// many failed and why when some did, and plainly that progress is not saved when the last did.
#pragma once

#include <filesystem>
#include <string>

#include "game/core/SaveHealth.h"

namespace rollworks {

std::string SaveSummaryLine(const SaveHealth::Figures& figures, const std::filesystem::path& saveFile);

}  // namespace rollworks
