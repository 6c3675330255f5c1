// One game per data folder: a second holder is refused with the first one's process named, a
// game whose lock another holds writes nothing and says why, and the lock comes free when its
// holder lets it go (or dies: the system drops it with the process).
#include "game/core/DataFolderLock.h"

#include <unistd.h>

#include "SaveFolderTest.h"

namespace rollworks {
namespace {

using testing::SaveFolderTest;

TEST_F(SaveFolderTest, ASecondHolderOfTheDataFolderIsRefusedUntilTheFirstLetsGo) {
    DataFolderLock first, second;
    ASSERT_EQ(first.Take(Folder()).status, DataFolderLock::Status::Held);
    EXPECT_EQ(first.Take(Folder()).status, DataFolderLock::Status::Held) << "taking it again is no harm";
    const DataFolderLock::Outcome refused = second.Take(Folder());
    EXPECT_EQ(refused.status, DataFolderLock::Status::TakenByAnother);
    EXPECT_NE(refused.error.find("(process " + std::to_string(::getpid()) + ") is playing on the data folder " +
                                 Folder().string()),
              std::string::npos)
        << refused.error;
    first.Release();
    EXPECT_EQ(second.Take(Folder()).status, DataFolderLock::Status::Held);

    const DataFolderLock::Outcome notAFolder = first.Take("/dev/null");
    EXPECT_EQ(notAFolder.status, DataFolderLock::Status::Failed);
    EXPECT_NE(notAFolder.error.find("/dev/null"), std::string::npos) << notAFolder.error;
}

// Another game holds the folder: no write replaces what it saved, and the first refused write
// says why; once it is gone the next write locks the folder and saves.
TEST_F(SaveFolderTest, AGameWhoseDataFolderIsHeldElsewhereWritesNothing) {
    std::vector<std::string> said;
    SaveHealth::SetSink([&](const std::string& line) { said.push_back(line); });
    PlayerData::Load();
    PlayerData::Save();
    const auto before = testing::ReadBytes(File());
    auto other = std::make_unique<DataFolderLock>();
    ASSERT_EQ(other->Take(Folder()).status, DataFolderLock::Status::Held);
    EXPECT_EQ(SaveSystem::LockDataFolder().status, DataFolderLock::Status::TakenByAnother);
    PlayerData::Get()->mergeCount = 8;
    PlayerData::Save();
    PlayerData::Save();
    EXPECT_EQ(testing::ReadBytes(File()), before);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("progress is not being saved: another Rollworks game"), std::string::npos) << said[0];
    EXPECT_EQ(SaveHealth::Get().failed, 2u);

    other.reset();
    PlayerData::Save();
    EXPECT_EQ((*OnDisk().saved_games.Find("player"))->mergeCount, 8);
    EXPECT_EQ(said.size(), 2u);
    EXPECT_FALSE(SaveHealth::Get().failing);
}

}  // namespace
}  // namespace rollworks
