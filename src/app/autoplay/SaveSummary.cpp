/*
 * Turns the run's save figures into one sentence, testing the present state (failing) before the
 * count of failures, since a run may have failed and recovered.
 */
#include "app/autoplay/SaveSummary.h"

namespace rollworks {

std::string SaveSummaryLine(const SaveHealth::Figures& figures, const std::filesystem::path& saveFile) {
    const std::string failed = std::to_string(figures.failed);
    if (figures.failing) {
        // With no write done there is no good save to be behind, so the file goes unnamed.
        if (figures.done == 0)
            return "progress not saved: " + failed + " writes failed, none was done (" + figures.lastError + ")";
        return "progress not saved since the last good write: " + failed + " writes failed, the last one too (" +
               figures.lastError + "); " + saveFile.string() + " is behind";
    }
    if (figures.failed == 0) return "save file " + saveFile.string() + " (no write failed)";
    return "save file " + saveFile.string() + " (" + failed + " writes failed, the first: " + figures.firstError +
           "; the last write was done)";
}

}  // namespace rollworks
