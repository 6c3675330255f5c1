// `rollworks save dump`: every member of every record as JSON, or one line saying why the file is refused.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "game/core/SaveDump.h"
#include "nrbf/Fixtures.h"

namespace rollworks {
namespace {

// Runs the dump command on files and checks its return value and both output streams. A readable
// save returns 0 and puts JSON on the first stream with nothing on the second; a refused or
// missing file returns 1 and does the reverse. The JSON is parsed with ordered_json, which keeps
// keys in text order, so member order can be compared.
TEST(SaveDump, PrintsEveryMemberInTheFilesOrder) {
    std::ostringstream out, err;
    ASSERT_EQ(RunSaveDump(testing::FixturePath("rich.data"), out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    const auto json = nlohmann::ordered_json::parse(out.str());
    std::vector<std::string> members;
    for (const auto& [name, value] : json["saved_games"]["player"].items()) members.push_back(name);
    EXPECT_EQ(members,
              (std::vector<std::string>{"version", "last_save", "unique_ids", "currentScore", "currentSetIndex",
                                        "currentBuildIndex", "buildCompletedOnSets", "buildPiecesIndexes",
                                        "ballsInSetsList", "accumulatedGPSInBuildsList", "ballsCount", "score",
                                        "mergeCount", "tutoDone", "showUnboxing", "showUnboxingTutorial"}));
    const auto& p = json["saved_games"]["player"];
    // A Single must be printed in its own shortest form; widened to a double first, it would read
    // 12345.677734375.
    EXPECT_EQ(p["currentScore"].dump(), "12345.678");
    EXPECT_EQ(p["last_save"]["text"], "2024-03-15T18:42:07.1234567");
    EXPECT_EQ(p["ballsInSetsList"][0]["ballsInBuildsList"][2]["ballTypesInBuildDictionary"].dump(),
              R"({"Lvl10":1,"Lvl5":4})");
    EXPECT_EQ(json["saved_games"]["slot2"]["unique_ids"].size(), 5u);
    EXPECT_EQ(json["last_save"], "player");
}

TEST(SaveDump, RefusedOrMissingFilesGiveOneLineAndFailure) {
    const std::string truncated = (std::filesystem::temp_directory_path() / "rollworks-dump-truncated.data").string();
    auto bytes = testing::Fixture("rich.data");
    // The temporary stream closes at the end of this statement, so the 500 bytes are on disk
    // before the dump reads them.
    std::ofstream(truncated, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 500);
    for (const std::string& file : {truncated, std::string("/nonexistent/player_save.data")}) {
        std::ostringstream out, err;
        EXPECT_EQ(RunSaveDump(file, out, err), 1) << file;
        EXPECT_EQ(out.str(), "");
        const std::string message = err.str();
        ASSERT_FALSE(message.empty());
        // The first newline must be the last character. An empty message would pass this too, as
        // npos equals 0 - 1, hence the check before it.
        EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
        EXPECT_NE(message.find(file), std::string::npos);
    }
    std::filesystem::remove(truncated);
}

}  // namespace
}  // namespace rollworks
