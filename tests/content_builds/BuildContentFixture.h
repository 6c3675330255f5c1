// The game's real content, loaded once per test program: every material and every build
// layout expanded into the template library the tests instantiate from.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameContent.h"
#include "engine/core/TemplateLibrary.h"
#include "track/TrackFixture.h"

namespace rollworks::testing {

inline const std::string kAssets = ROLLWORKS_SOURCE_DIR "/assets";

struct BuildName {
    int set;    // from 1
    int build;  // from 1
    std::string Template() const { return "builds/set" + std::to_string(set) + "/build" + std::to_string(build); }
};

// Loads the content on first use, after the fixture has registered the components.
inline TemplateLibrary& Content() {
    static TemplateLibrary templates(kAssets + "/templates");
    static const std::string error = LoadGameContent(kAssets, templates);
    EXPECT_EQ(error, "");
    return templates;
}

// Every build of every set that the content has, in order.
inline std::vector<BuildName> AllBuilds() {
    std::vector<BuildName> builds;
    for (int set = 1;; ++set) {
        int count = 0;
        for (int build = 1; Content().Get(BuildName{set, build}.Template()).ok(); ++build) {
            builds.push_back({set, build});
            ++count;
        }
        if (count == 0) return builds;
    }
}

}  // namespace rollworks::testing
