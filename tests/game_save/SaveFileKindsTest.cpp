// What stands at the save's name need not be a file the game wrote: a pipe, a folder, a device,
// a symbolic link, a file of another user. None may hang the game or `save dump`, and none may
// be replaced unless what it held is kept first.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <sstream>

#include "SaveFolderTest.h"
#include "game/core/SaveDump.h"

namespace rollworks {
namespace {

using testing::SaveFolderTest;

// Runs `body` in a child process given `seconds`; its exit code, or -1 when it had to be stopped
// (it hung) or died of a signal.
int InChild(unsigned seconds, const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(seconds);
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct OddFile {
    const char* what;
    std::function<void(const std::filesystem::path& at)> make;
};

const OddFile kOddFiles[] = {
    {"a pipe with no writer", [](const auto& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }},
    {"a link to a pipe",
     [](const auto& at) {
         std::filesystem::path pipe = at;
         pipe += ".pipe";
         ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
         std::filesystem::create_symlink(pipe, at);
     }},
    {"a link to a device", [](const auto& at) { std::filesystem::create_symlink("/dev/zero", at); }},
    {"a folder", [](const auto& at) { std::filesystem::create_directories(at / "inside"); }},
};

TEST_F(SaveFolderTest, AnythingButARegularFileIsRefusedAtOnceByTheGameAndTheDump) {
    for (const OddFile& odd : kOddFiles) {
        ResetSaveState();
        std::filesystem::remove_all(Folder());
        std::filesystem::create_directories(Folder());
        odd.make(File());
        const int dumped = InChild(5, [&] {
            std::ostringstream out, err;
            const int code = RunSaveDump(File().string(), out, err);
            return code == 1 && err.str().find("not a regular file") != std::string::npos ? 0 : 10 + code;
        });
        EXPECT_EQ(dumped, 0) << odd.what << ": the dump hung, or did not refuse it with the reason";
        const int started = InChild(5, [&] {
            PlayerData::Load();
            return PlayerData::Get()->ballsCount == 1 ? 0 : 1;  // a new game
        });
        EXPECT_EQ(started, 0) << odd.what << ": the game's start hung or did not start a new game";
    }
}

// A link to the save (a save kept in another folder) stays a link, and the file it leads to is
// replaced; an unreadable file behind it is kept beside that file.
TEST_F(SaveFolderTest, ASymbolicLinkedSaveIsWrittenThroughToTheFileItLeadsTo) {
    const std::filesystem::path elsewhere = Folder() / "elsewhere" / "my.save";
    std::filesystem::create_directories(Folder() / "elsewhere");
    const std::vector<std::uint8_t> garbage = {'o', 'l', 'd'};
    Put(elsewhere, garbage);
    std::filesystem::create_symlink("elsewhere/my.save", File());
    PlayerData::Load();
    PlayerData::Get()->mergeCount = 4;
    PlayerData::Save();
    EXPECT_TRUE(std::filesystem::is_symlink(File()));
    EXPECT_EQ((*OnDisk().saved_games.Find("player"))->mergeCount, 4);
    std::vector<std::string> beside;
    for (const auto& entry : std::filesystem::directory_iterator(Folder() / "elsewhere"))
        beside.push_back(entry.path().filename());
    ASSERT_EQ(beside.size(), 2u);
    const std::string kept = beside[0] == "my.save" ? beside[1] : beside[0];
    EXPECT_TRUE(kept.starts_with(std::string("my.save") + SaveSystem::UNREADABLE_TAG)) << kept;
    EXPECT_EQ(testing::ReadBytes(Folder() / "elsewhere" / kept), garbage);
}

// A save of another user that this one may not read: no second name, no copy, so no write may
// replace it; the game plays without saving and says so.
TEST_F(SaveFolderTest, ASaveThatCanBeNeitherReadNorKeptIsNeverReplaced) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another user";
    const std::vector<std::uint8_t> theirs = {'t', 'h', 'e', 'i', 'r', 's'};
    Put(File(), theirs);
    ASSERT_EQ(::chmod(File().c_str(), 0600), 0);
    ASSERT_EQ(::chmod(Folder().c_str(), 0777), 0);
    const int played = InChild(10, [&] {
        // As nobody, in a folder nobody may write.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) return 20;
        std::vector<std::string> said;
        SaveHealth::SetSink([&](const std::string& line) { said.push_back(line); });
        PlayerData::Load();
        PlayerData::Get()->mergeCount = 3;
        PlayerData::Save();
        PlayerData::Save();
        const SaveHealth::Figures figures = SaveHealth::Get();
        if (said.size() != 1 || said[0].find("nor kept aside") == std::string::npos) return 21;
        if (!figures.failing || figures.failed != 2 || figures.done != 0) return 22;
        if (SaveHealth::Notice().find("Progress is not being saved") != 0) return 23;
        return 0;
    });
    EXPECT_EQ(played, 0);
    EXPECT_EQ(testing::ReadBytes(File()), theirs);
    EXPECT_TRUE(Kept().empty());
}

}  // namespace
}  // namespace rollworks
