// The game's own asset folder loads whole; a broken balance file or animation clip stops the
// content from loading with one line that names the file and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/AppComponents.h"
#include "content/ContentChecks.h"
#include "content/GameContent.h"
#include "engine/anim/AnimationClipLibrary.h"

namespace rollworks::testing {
namespace {

// Runs the content check on small folders of JSON and reads its verdict from the returned string,
// where empty means the content passed and anything else is the error line. The fixture gives a
// test its own folder with data and anims inside, which the test fills through Write before
// calling Check. The one test outside the fixture loads the source tree's assets instead. Loaded
// clips stay in the static AnimationClipLibrary, so clearing it matters wherever a result depends
// on what is cached.
class ContentChecksTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("rollworks-content-checks-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before TearDown can leave files under the same name; removing a folder
        // that isn't there is no error.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "data");
        std::filesystem::create_directories(root_ / "anims");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // The temporary stream closes at the end of the statement, so the text is on disk before Check
    // reads it. It creates no folders, so the parent must exist.
    void Write(const std::string& name, const std::string& text) { std::ofstream(root_ / name) << text; }
    std::string Check() { return CheckDataAssetsAndClips(root_.string()); }

    std::filesystem::path root_;
};

TEST(GameContentTest, TheGamesOwnAssetsLoadWhole) {
    RegisterAllComponents();
    TemplateLibrary templates(ROLLWORKS_SOURCE_DIR "/assets/templates");
    EXPECT_EQ(LoadGameContent(ROLLWORKS_SOURCE_DIR "/assets", templates), "");
}

TEST_F(ContentChecksTest, GoodFilesAndMissingFoldersPass) {
    Write("data/tweakables.json", R"({"newBoxesPrices": {"NewBoxesPricing": [100]}})");
    Write("anims/box_in.json", R"({"length": 1})");
    // Without this, a clip cached earlier could satisfy the Find below.
    AnimationClipLibrary::Clear();
    EXPECT_EQ(Check(), "");
    // Kept under its scene-data name: found without its file being looked for again.
    std::filesystem::remove(root_ / "anims/box_in.json");
    const auto clip = AnimationClipLibrary::Find("anims/box_in.json");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length, 1);
    AnimationClipLibrary::Clear();
    // Only anims goes; data stays in place with its good file.
    std::filesystem::remove_all(root_ / "anims");
    EXPECT_EQ(Check(), "");
}

TEST_F(ContentChecksTest, ABrokenFileNamesItselfAndTheField) {
    struct Case {
        const char* file;
        const char* text;
        const char* field;  // text the message must contain besides the file name
    };
    // The truncated text has no field to blame, so it expects the file name again. -1e38 still
    // fits a float, so that case needs the value itself refused, not its type.
    const Case cases[] = {
        {"data/tweakables.json", R"({"newBoxesPrices": {"NewBoxesPricing": ["cheap"]}})", "NewBoxesPricing[0]"},
        {"data/tweakables.json", R"({"levelTweaks": {"LevelInGame": [{"merge": {"startingPrize": 5}}]}})",
         "startingPrize"},
        {"data/tweakables.json", "{\"levelTweaks\": ", "tweakables.json"},
        {"data/tweakables.json", R"({"levelTweaks": {"LevelInGame": [{"merge": {"increasingValue": -1e38}}]}})",
         "levelTweaks.LevelInGame[0].merge.increasingValue"},
        {"anims/cuter_cut.json", R"({"length": "long"})", "length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A broken tweakables.json left from an earlier case could otherwise answer for the clip
        // case.
        std::filesystem::remove_all(root_ / "data");
        std::filesystem::remove_all(root_ / "anims");
        std::filesystem::create_directories(root_ / "data");
        std::filesystem::create_directories(root_ / "anims");
        Write(c.file, c.text);
        const std::string error = Check();
        EXPECT_NE(error.find(std::filesystem::path(c.file).filename().string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace rollworks::testing
