// A broken layout stops the content from loading with one line naming the file and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "content/BuildLayoutParser.h"
#include "content/BuildLayouts.h"
#include "track/TrackFixture.h"

namespace rollworks::testing {
namespace {

// A small valid two-path build that each case breaks in one place.
nlohmann::json ValidLayout() {
    // Both paths have four points, the second by sharing two and adding two, so positions along
    // them run from 0 to 3. Pieces 0 and 2 lie on the main path and piece 1 is the only one on the
    // second; the cases below depend on these indices.
    return nlohmann::json::parse(R"({
      "theme": "meadow",
      "center": [0, 2, 0],
      "paths": [
        {"points": [[-8, 5, -8], [-2, 4.6, -8], [4, 4, -8], [6, 3, 0]], "swirlEnd": true},
        {"shares": 2, "points": [[0, 4, -4], [-2, 3, 2]]}
      ],
      "pieces": [
        {"from": 0, "to": 1},
        {"path": 1, "from": 1.4, "to": 3, "noSlowDownOnEndCollider": true},
        {"from": 1.4, "to": 3, "special": true}
      ],
      "lift": [[-7, 0.35, 9], [-10.5, 3, 0]],
      "randomizePaths": true,
      "volumes": [{"role": "entrance", "center": [0, 1, 0], "size": [1, 1, 1], "path": "0"}],
      "props": [{"kind": "tree", "at": [9, 0.3, 9]}]
    })");
}

// Since null means removal, an edit cannot put a null into the layout. A pointer to a key that is
// not there yet adds it, as the unknown key case does.
struct Edit {
    const char* pointer;  // JSON pointer to the value replaced, or removed when `value` is null
    nlohmann::json value;
};

// The edits are applied in order to one copy of the layout, so removing an array element shifts
// the indices that later edits see.
struct BrokenCase {
    const char* what;
    std::vector<Edit> edits;
    const char* field;  // the field the message must name
};

TEST(BrokenLayoutTest, TheValidLayoutParses) {
    BuildLayout layout;
    EXPECT_EQ(ParseBuildLayout("good.json", ValidLayout().dump(), layout), "");
    ASSERT_EQ(layout.paths.size(), 2u);
    // The second path starts on the main path's own first two points.
    EXPECT_EQ(layout.paths[1].anchors[1].position, layout.paths[0].anchors[1].position);
    EXPECT_EQ(layout.paths[1].anchors[2].position, layout.paths[0].anchors[2].position);
    // Handles are compared only on the side arriving at the last shared point, because the two
    // paths part after it.
    EXPECT_EQ(layout.paths[1].anchors[2].handleIn, layout.paths[0].anchors[2].handleIn);
}

TEST(BrokenLayoutTest, EachBrokenFieldIsNamedWithTheFile) {
    // The quotes belong to the expected text: 'pieces' in quotes cannot match inside
    // 'pieces[0].to'. A piece from 0 to 0 is refused too, so the end must lie beyond the start.
    // Removing only the second path also leaves randomizePaths without its pair, yet the piece is
    // what gets named, so pieces are reported first. The last case removes the piece as well to
    // let the randomizePaths message through.
    const std::vector<BrokenCase> cases{
        {"unknown theme", {{"/theme", "desert"}}, "'theme'"},
        {"unknown key", {{"/colour", "red"}}, "'colour'"},
        {"missing lift", {{"/lift", nullptr}}, "'lift'"},
        {"point outside the footprint", {{"/paths/0/points/2", {4, 4, -13}}}, "'paths[0].points[2]'"},
        {"point above the footprint", {{"/paths/0/points/1", {0, 19, 0}}}, "'paths[0].points[1]'"},
        {"point not a vector", {{"/paths/0/points/1", {0, 1}}}, "'paths[0].points[1]'"},
        {"path of one point", {{"/paths/0/points", {{0, 5, 0}}}}, "'paths[0].points'"},
        {"main path sharing", {{"/paths/0/shares", 1}}, "'paths[0].shares'"},
        {"sharing too much", {{"/paths/1/shares", 9}}, "'paths[1].shares'"},
        {"piece on a missing path", {{"/pieces/1/path", 2}}, "'pieces[1].path'"},
        {"piece ending before it starts", {{"/pieces/0/to", 0}}, "'pieces[0].to'"},
        {"piece past the path's end", {{"/pieces/2/to", 4}}, "'pieces[2].to'"},
        {"multiplier out of range", {{"/pieces/0/scoreMultiplier", 0.5}}, "'pieces[0].scoreMultiplier'"},
        {"unknown style", {{"/pieces/0/style", "zigzag"}}, "'pieces[0].style'"},
        {"flag not a flag", {{"/pieces/0/special", "yes"}}, "'pieces[0].special'"},
        {"a path without pieces", {{"/pieces/1", nullptr}}, "'pieces'"},
        {"unknown volume role", {{"/volumes/0/role", "roof"}}, "'volumes[0].role'"},
        {"volume onto a missing path", {{"/volumes/0/path", "7"}}, "'volumes[0].path'"},
        {"flat volume", {{"/volumes/0/size", {1, 0, 1}}}, "'volumes[0].size'"},
        {"prop of another theme", {{"/props/0/kind", "lollipop"}}, "'props[0].kind'"},
        {"a piece on a missing second path", {{"/paths/1", nullptr}}, "'pieces[1].path'"},
        {"random paths without a second", {{"/pieces/1", nullptr}, {"/paths/1", nullptr}}, "'randomizePaths'"},
    };
    for (const BrokenCase& broken : cases) {
        SCOPED_TRACE(broken.what);
        nlohmann::json layout = ValidLayout();
        for (const Edit& edit : broken.edits) {
            const nlohmann::json::json_pointer at(edit.pointer);
            // For a top-level key such as /theme the parent is the layout itself.
            nlohmann::json& parent = layout[at.parent_pointer()];
            // Removal depends on the parent: an array element is erased by its number, an object
            // member by its key. Erasing from an array by a string key would throw.
            if (!edit.value.is_null())
                layout[at] = edit.value;
            else if (parent.is_array())
                parent.erase(std::stoul(at.back()));
            else
                parent.erase(at.back());
        }
        BuildLayout parsed;
        const std::string message = ParseBuildLayout("set9/build9.json", layout.dump(), parsed);
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the message begins with the file name.
        EXPECT_EQ(message.rfind("set9/build9.json: field ", 0), 0u) << message;
        EXPECT_NE(message.find(broken.field), std::string::npos) << message;
    }
}

TEST(BrokenLayoutTest, TextThatIsNotJsonNamesTheFile) {
    BuildLayout layout;
    // Compared whole, because text that does not parse has no field to name.
    EXPECT_EQ(ParseBuildLayout("set1/build1.json", "{\"theme\": ", layout), "set1/build1.json: not valid JSON");
}

// Through the whole expansion: the first broken file stops it and is named by its path.
class BrokenFolderTest : public TrackTest {
protected:
    BrokenFolderTest() {
        // The random suffix keeps test programs running at the same time out of each other's
        // folders. The set folder must exist before Write is called, since opening a file stream
        // creates no directories.
        std::random_device entropy;
        folder = std::filesystem::temp_directory_path() / ("rollworks-builds-" + std::to_string(entropy()));
        std::filesystem::create_directories(folder / "set1");
    }
    ~BrokenFolderTest() override {
        // With an error code the removal reports failure instead of throwing, and an exception
        // leaving a destructor would end the test program.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // can be read straight away.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

    std::filesystem::path folder;
};

TEST_F(BrokenFolderTest, ABrokenLayoutStopsTheExpansionNamingItsFileAndField) {
    TemplateLibrary templates(ROLLWORKS_SOURCE_DIR "/assets/templates");
    Write("set1/build1.json", ValidLayout().dump());
    nlohmann::json broken = ValidLayout();
    // Only the second file is broken, which shows both that expansion gets past a good file and
    // that the error names the right one.
    broken["pieces"][0]["from"] = -1;
    Write("set1/build2.json", broken.dump());
    const std::string message = ExpandBuildLayouts(folder.string(), templates);
    EXPECT_EQ(message.rfind((folder / "set1/build2.json").string() + ": field 'pieces[0].from'", 0), 0u) << message;
    // The good file before it was expanded and loads.
    EXPECT_TRUE(templates.Get("builds/set1/build1").ok());
}

// An absent folder counts as empty content, not as an error: the empty message means success.
TEST_F(BrokenFolderTest, NoBuildsFolderIsNoBuilds) {
    TemplateLibrary templates;
    EXPECT_EQ(ExpandBuildLayouts((folder / "missing").string(), templates), "");
}

}  // namespace
}  // namespace rollworks::testing
