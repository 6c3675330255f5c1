// A build authored in a scene file: the path records, pieces, gates and pop-ups load by the
// names they reflect, and a misspelt field is an error naming the file, the node and the field.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TrackFixture.h"
#include "engine/core/SceneFile.h"
#include "engine/core/TemplateLibrary.h"

namespace rollworks::testing {
namespace {

// ROLLWORKS_SOURCE_DIR has to be a string literal from the build, since it is joined to the rest
// of the path at compile time.
const std::string kFile = ROLLWORKS_SOURCE_DIR "/tests/track/data/SmallBuild.json";

// A file that cannot be opened gives an empty string and no error here.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(TrackTest, AnAuthoredBuildLoadsAndRestoresItsPieces) {
    TemplateLibrary templates;
    const SceneLoadResult result = SceneFile::Load(kFile, *scene, templates);
    ASSERT_TRUE(result.ok()) << result.error.ToString();
    Build* build = scene->Find("Build")->GetComponent<Build>();
    ASSERT_NE(build, nullptr);
    EXPECT_EQ(build->GetFovValue(), 12);
    EXPECT_EQ(build->GetFirstGainLapTime(), 4.5f);
    EXPECT_EQ(build->GetBuildCenterTransform(), scene->Find("Build/Center"));
    EXPECT_EQ(build->GetMainPath(), scene->Find("Build/Path")->GetComponent<PathOwner>());
    // End position, gate multiplier and pop-ups are checked after this call, because restoring is
    // what prepares the pieces.
    build->LoadActivePieces(0);
    const EndPathCollider* end = scene->Find("Build/End")->GetComponent<EndPathCollider>();
    EXPECT_TRUE(end->outlooksSwirl);
    EXPECT_TRUE(end->noSlowdown);
    EXPECT_NEAR(end->node().worldPosition().x, 9, 1e-3f);
    EXPECT_NEAR(end->node().worldPosition().y, 0, 1e-3f);
    const BuildPiece* first = build->GetBuildPiece(0);
    EXPECT_EQ(first->GetGainCollider()->valueMultiplier, 2);
    EXPECT_EQ(first->GetGainCollider()->textsHandler->popUpTextsInstantiatedList.size(), 2u);
    // Piece 1 is loaded but not placed, so it stays hidden and appears only as the highlighted
    // copy with its one frag.
    EXPECT_FALSE(build->GetBuildPiece(1)->node().activeSelf());
    ASSERT_NE(build->GetHighlightedPiece(), nullptr);
    EXPECT_EQ(build->GetHighlightedPiece()->childrenFrags.size(), 1u);
}

TEST_F(TrackTest, AMisspeltFieldOfAPathRecordNamesTheFileTheNodeAndTheField) {
    std::string text = ReadFile(kFile);
    const std::string field = "\"fallDownCollider\"";
    // The quotes are part of the search, so a whole key is matched, and only its first use loses
    // an l. If the key were absent, find would give npos and replace would throw
    // std::out_of_range.
    text.replace(text.find(field), field.size(), "\"fallDownColider\"");
    TemplateLibrary templates;
    // Text has no path of its own, so the name passed here is the one the message must show.
    const SceneLoadResult result = SceneFile::LoadText(text, "SmallBuild.json", *scene, templates);
    ASSERT_FALSE(result.ok());
    const std::string message = result.error.ToString();
    EXPECT_NE(message.find("SmallBuild.json"), std::string::npos) << message;
    EXPECT_NE(message.find("Build"), std::string::npos) << message;
    EXPECT_NE(message.find("fallDownColider"), std::string::npos) << message;
    // A failed load must not leave a half-made build in the scene.
    EXPECT_EQ(scene->Find("Build"), nullptr);
}

}  // namespace
}  // namespace rollworks::testing
