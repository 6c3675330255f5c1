// Our save files against the run time's own formatter: it reads what we write field for field, we read what
// it writes, and for its own samples we write back the very bytes it wrote.
#include <gtest/gtest.h>

#include <fstream>

#include "Oracle.h"
#include "RichSave.h"
#include "game/core/SaveFileFormat.h"
#include "game/core/SaveJson.h"
#include "nrbf/Fixtures.h"
#include "nrbf/Writer.h"

namespace rollworks {
namespace {

using testing::FirstDifference;
using testing::RunOracle;

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

nlohmann::ordered_json OracleDump(const std::filesystem::path& file) {
    const auto run = RunOracle(ROLLWORKS_ORACLE, "dump " + testing::Quote(file));
    EXPECT_EQ(run.exitCode, 0) << file;
    return run.exitCode == 0 ? nlohmann::ordered_json::parse(run.out) : nlohmann::ordered_json();
}

TEST(Interop, TheFormatterReadsOurSavesFieldForField) {
    const testing::TempFolder folder;
    SaveData unusual = testing::RichSave(2, 3);
    unusual.saved_games.Insert("before ids existed", std::make_shared<PlayerData>());
    unusual.saved_games.Find("before ids existed")->get()->unique_ids.reset();
    unusual.saved_games.Insert("deleted", nullptr);
    unusual.last_save = "\xE2\x9C\x93 \"quoted\"";
    const std::pair<const char*, SaveData> cases[] = {
        {"empty", SaveData{}},
        {"five sets of ten builds", testing::RichSave()},
        {"missing ids, null record, unusual text", unusual},
    };
    for (const auto& [name, data] : cases) {
        const auto file = folder.path() / "ours.data";
        WriteFile(file, EncodeSave(data));
        EXPECT_EQ(FirstDifference(OracleDump(file), SaveToJson(data)), "") << name;
    }
}

TEST(Interop, WeReadTheFormattersSavesAndWriteBackItsBytes) {
    const testing::TempFolder folder;
    ASSERT_EQ(RunOracle(ROLLWORKS_ORACLE, "write-samples " + testing::Quote(folder.path())).exitCode, 0);
    ASSERT_EQ(RunOracle(ROLLWORKS_ORACLE_LEGACY, "write-samples " + testing::Quote(folder.path())).exitCode, 0);
    for (const std::string& name : testing::FixtureNames()) {
        const auto file = folder.path() / name;
        const auto bytes = testing::ReadBytes(file);
        // The committed samples are this tool's output: a change on either side shows here.
        EXPECT_EQ(bytes, testing::Fixture(name)) << name;
        auto ours = DecodeSave(bytes);
        ASSERT_TRUE(ours) << name << ": " << ours.error();
        EXPECT_EQ(FirstDifference(SaveToJson(ours.value()), OracleDump(file)), "") << name;
        if (name != "legacy_library.data") {
            EXPECT_EQ(EncodeSave(ours.value()), bytes) << name;
        }
    }
}

// What we refuse, the formatter refuses too: a cut-off file, and a file whose root is another saved class.
TEST(Interop, BothSidesRefuseTheSameBrokenFiles) {
    const testing::TempFolder folder;
    auto truncated = testing::Fixture("rich.data");
    truncated.resize(truncated.size() / 2);
    auto otherRoot = std::make_shared<nrbf::ClassObject>(nrbf::ClassObject{
        "BallsInSet", kSaveLibraryName, false, {{"ballsInBuildsList", nrbf::TypeInfo::Object(), std::monostate{}}}});
    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {{"truncated", truncated},
                                                                       {"another root", nrbf::Write(otherRoot)}};
    for (const auto& [name, bytes] : cases) {
        const auto file = folder.path() / "broken.data";
        WriteFile(file, bytes);
        EXPECT_FALSE(DecodeSave(bytes)) << name;
        EXPECT_EQ(RunOracle(ROLLWORKS_ORACLE, "dump " + testing::Quote(file) + " 2>/dev/null").exitCode, 1) << name;
    }
}

}  // namespace
}  // namespace rollworks
