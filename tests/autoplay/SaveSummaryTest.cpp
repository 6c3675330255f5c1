// The summary's save line never names the file as saved when the last write failed, and counts
// the failed writes whenever there were any.
#include "app/autoplay/SaveSummary.h"

#include <gtest/gtest.h>

namespace rollworks {
namespace {

TEST(SaveSummaryTest, SaysHowManyWritesFailedAndWhetherProgressIsSaved) {
    struct Case {
        SaveHealth::Figures figures;
        std::string line;
    };
    const Case cases[] = {
        {{12, 0, false, "", ""}, "save file /d/player_save.data (no write failed)"},
        {{12, 3, false, "cannot write X: No space left on device", "cannot write Y: No space left on device"},
         "save file /d/player_save.data (3 writes failed, the first: cannot write X: No space left on device; the "
         "last write was done)"},
        {{0, 193, true, "E1", "cannot make the folder /d: Read-only file system"},
         "progress not saved: 193 writes failed, none was done (cannot make the folder /d: Read-only file system)"},
        {{5, 2, true, "E1", "E2"},
         "progress not saved since the last good write: 2 writes failed, the last one too (E2); "
         "/d/player_save.data is behind"},
    };
    for (const Case& c : cases) EXPECT_EQ(SaveSummaryLine(c.figures, "/d/player_save.data"), c.line);
}

}  // namespace
}  // namespace rollworks
