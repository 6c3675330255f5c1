// The summary's line about the save: the file when no write failed, how many failed and why
// when some did, and plainly that progress is not saved when the last did. No count of the
// writes done: how many a run makes depends on the disk's speed, and the same seed prints the
// same summary.
#pragma once

#include <filesystem>
#include <string>

#include "game/core/SaveHealth.h"

namespace rollworks {

std::string SaveSummaryLine(const SaveHealth::Figures& figures, const std::filesystem::path& saveFile);

}  // namespace rollworks
