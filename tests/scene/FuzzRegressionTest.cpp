// Inputs the loader's fuzz target once crashed on (tests/scene/data/regressions/): each must
// now load or fail cleanly.
#include <gtest/gtest.h>

#include <filesystem>

#include "SceneFixture.h"

namespace rollworks::testing {
namespace {

using FuzzRegressionTest = SceneFixture;

TEST_F(FuzzRegressionTest, EveryKeptCrashInputLoadsOrFailsCleanly) {
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SceneData("regressions"))) {
        ++inputs;
        const SceneLoadResult result = SceneFile::Load(entry.path(), *scene, templates);
        if (result.ok()) {
            scene->Unload();
            continue;
        }
        EXPECT_FALSE(result.error.message.empty()) << entry.path();
        EXPECT_TRUE(scene->roots().empty()) << entry.path();
    }
    EXPECT_GT(inputs, 0);
}

}  // namespace
}  // namespace rollworks::testing
