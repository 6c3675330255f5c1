// The game named by the file's last save name is missing (a flipped bit in either name): the file's only game is
// played and written back under its own name; with several games and none named, a new game starts as before.
#include "SaveFolderTest.h"
#include "game/core/SaveHealth.h"

namespace rollworks {
namespace {

using testing::SaveFolderTest;

// What the game says about the save while `load` runs.
template <typename Load>
std::string SaidWhile(Load load) {
    std::string said;
    SaveHealth::SetSink([&said](const std::string& line) { said += line + "\n"; });
    load();
    SaveHealth::Reset();
    return said;
}

SaveData Holding(std::initializer_list<const char*> names, const char* lastSave) {
    SaveData d;
    int balls = 7;
    for (const char* name : names) {
        auto p = std::make_shared<PlayerData>();
        p->ballsCount = balls++;
        d.saved_games.Insert(name, p);
    }
    d.last_save = lastSave;
    return d;
}

TEST_F(SaveFolderTest, TheOnlyGameIsPlayedWhenItsNameIsDamaged) {
    Put(File(), EncodeSave(Holding({"player"}, "plbyer")));
    const std::string said = SaidWhile([] { PlayerData::Load(); });
    EXPECT_EQ(PlayerData::Get()->ballsCount, 7);
    EXPECT_NE(said.find("\"plbyer\""), std::string::npos) << said;
    EXPECT_NE(said.find("\"player\""), std::string::npos) << said;

    PlayerData::Get()->ballsCount = 9;
    PlayerData::Save();
    const SaveData disk = OnDisk();
    EXPECT_EQ(disk.last_save, "player");
    ASSERT_EQ(disk.saved_games.size(), 1u);
    EXPECT_EQ((*disk.saved_games.Find("player"))->ballsCount, 9);
}

TEST_F(SaveFolderTest, ADamagedNameAmongSeveralGamesStartsANewGame) {
    Put(File(), EncodeSave(Holding({"player", "other"}, "plbyer")));
    EXPECT_EQ(SaidWhile([] { PlayerData::Load(); }), "");
    EXPECT_EQ(PlayerData::Get()->ballsCount, 1);
}

}  // namespace
}  // namespace rollworks
