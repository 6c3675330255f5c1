// The save journal a crash test reads: every write asked for is begun in order, every one that
// replaced the file is done after its begin, the last done is what the file holds, and a write
// that failed is never done. The checksum is the one `cksum` prints.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SaveFolderTest.h"
#include "game/core/SaveWriteLog.h"

namespace rollworks {
namespace {

using testing::SaveFolderTest;

// The span views the string's own storage without copying, so the string must outlive it. A
// temporary made from "abc" lasts to the end of the full expression, which covers the call it is
// passed to.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(SaveWriteLogChecksum, MatchesCksum) {
    // Values as `printf ... | cksum` prints them; 300 bytes need two bytes of length.
    const struct {
        std::string text;
        std::uint32_t expected;
    } cases[] = {{"", 4294967295u}, {"123456789", 930766865u}, {std::string(300, 'a'), 1664553091u}};
    // The size labels a failure instead of the text, which keeps 300 letters out of the message.
    for (const auto& c : cases) EXPECT_EQ(SaveWriteLog::Checksum(Bytes(c.text)), c.expected) << c.text.size();
}

// One journal record, with its four whitespace-separated fields in the order they are read back.
struct Line {
    std::string kind;
    std::uint64_t sequence;
    std::uint32_t checksum;
    std::size_t size;
};

// Each test runs twice, with the parameter saying whether saves are written in the background
// (true) or within the Save call (false).
class SaveWriteLogTest : public SaveFolderTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        // The journal lies beside the save folder, not in it, so it survives the failure test
        // removing that folder.
        journal_ = Folder().parent_path() / (Folder().filename().string() + ".journal");
        ASSERT_TRUE(SaveWriteLog::Open(journal_));
        SaveSystem::SetBackgroundWrites(GetParam());
    }
    void TearDown() override {
        // Writes still under way must finish before the journal is closed and deleted, as they may
        // yet add records to it.
        SaveSystem::FinishWrites();
        SaveWriteLog::Close();
        std::filesystem::remove(journal_);
        SaveFolderTest::TearDown();
    }
    std::vector<Line> Lines() const {
        std::vector<Line> lines;
        std::ifstream in(journal_);
        // Reading stops at the end of the file or at the first record that does not parse whole,
        // so a record cut short is left out.
        for (Line line; in >> line.kind >> line.sequence >> line.checksum >> line.size;) lines.push_back(line);
        return lines;
    }
    // Sequences count from 1, so the begin of write n is begun[n - 1]. A begin without a done
    // passes here, and the tests judge that themselves. A failed ASSERT leaves only this helper,
    // not the calling test.
    void ExpectBegunInOrderAndDoneAfterBegin(const std::vector<Line>& lines) const {
        std::vector<Line> begun;
        for (const Line& line : lines) {
            if (line.kind == "begin") {
                EXPECT_EQ(line.sequence, begun.size() + 1);
                begun.push_back(line);
                continue;
            }
            ASSERT_EQ(line.kind, "done");
            ASSERT_GE(line.sequence, 1u);
            ASSERT_LE(line.sequence, begun.size()) << "done before its begin";
            EXPECT_EQ(line.checksum, begun[line.sequence - 1].checksum);
            EXPECT_EQ(line.size, begun[line.sequence - 1].size);
        }
    }

    std::filesystem::path journal_;
};

TEST_P(SaveWriteLogTest, EveryCompletedWriteIsDoneAndTheLastIsOnDisk) {
    PlayerData::Load();
    for (int i = 1; i <= 20; ++i) {
        PlayerData::Get()->mergeCount = i;
        PlayerData::Save();
    }
    // A background write may still be running when Save returns, so the journal and the file are
    // compared only after this.
    SaveSystem::FinishWrites();
    const std::vector<Line> lines = Lines();
    ExpectBegunInOrderAndDoneAfterBegin(lines);
    ASSERT_FALSE(lines.empty());
    const Line& last = lines.back();
    EXPECT_EQ(last.kind, "done");
    EXPECT_EQ(last.sequence, 20u) << "the newest write is the one that lands";
    const std::vector<std::uint8_t> file = testing::ReadBytes(File());
    EXPECT_EQ(last.checksum, SaveWriteLog::Checksum(file));
    EXPECT_EQ(last.size, file.size());
    // Twenty saves give 20 begins and 20 dones. With background writes the number of lines is left
    // unchecked.
    if (!GetParam()) {
        EXPECT_EQ(lines.size(), 40u) << "a write in the call is done before the next begins";
    }
}

TEST_P(SaveWriteLogTest, AFailedWriteIsBegunButNeverDone) {
    PlayerData::Load();
    PlayerData::Save();
    SaveSystem::FinishWrites();
    // A plain file where the data folder should be: the next write cannot be made.
    std::filesystem::remove_all(Folder());
    // Named after this test's own folder: the tests of both write modes run at once.
    const std::filesystem::path placeholder = Folder().string() + ".placeholder";
    Put(placeholder, {});
    std::filesystem::rename(placeholder, Folder());
    PlayerData::Get()->mergeCount = 5;
    PlayerData::Save();
    SaveSystem::FinishWrites();
    const std::vector<Line> lines = Lines();
    ExpectBegunInOrderAndDoneAfterBegin(lines);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.back().kind, "begin");
    EXPECT_EQ(lines.back().sequence, 2u);
    std::filesystem::remove(Folder());
}

INSTANTIATE_TEST_SUITE_P(BothWriteModes, SaveWriteLogTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Beside" : "InTheCall"; });

TEST(SaveWriteLogOff, NothingIsJournaledUntilAFileIsOpened) {
    // The journal is static state shared by the whole process, so the test closes it first rather
    // than rely on what ran before.
    SaveWriteLog::Close();
    EXPECT_FALSE(SaveWriteLog::IsOpen());
    // Sequence 0 marks a write that was not journaled, since real ones start at 1.
    EXPECT_EQ(SaveWriteLog::Begin(Bytes("abc")).sequence, 0u);
    EXPECT_FALSE(SaveWriteLog::Open("/nonexistent-folder/journal"));
    EXPECT_FALSE(SaveWriteLog::IsOpen());
}

}  // namespace
}  // namespace rollworks
