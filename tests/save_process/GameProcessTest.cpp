// The headless game as a process: a stop signal ends it as a closed window does, with its last
// save on disk; a second game on the same data folder says which one holds it and ends; a file
// size limit makes saves fail, which the game survives and reports.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "game/core/SaveWriteLog.h"
#include "nrbf/Fixtures.h"

namespace rollworks {
namespace {

using namespace std::chrono_literals;

class GameProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() / ("rollworks-process-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        for (const pid_t pid : running_) ::kill(pid, SIGKILL), ::waitpid(pid, nullptr, 0);
        std::filesystem::remove_all(folder_);
    }

    // Starts the headless auto-player on `data` with its save journal, its output in `name`.out.
    pid_t Start(const std::string& name, const std::filesystem::path& data, const std::string& seconds,
                rlim_t fileSizeLimit = RLIM_INFINITY) {
        const std::string out = (folder_ / (name + ".out")).string(),
                          journal = (folder_ / (name + ".journal")).string();
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fd, STDOUT_FILENO);
            ::dup2(fd, STDERR_FILENO);
            ::setenv("ROLLWORKS_ASSETS", ROLLWORKS_SOURCE_DIR "/assets", 1);
            ::setenv("ROLLWORKS_GENERATED", ROLLWORKS_GENERATED_DIR, 1);
            ::setenv(SaveWriteLog::ENVIRONMENT_VARIABLE, journal.c_str(), 1);
            // Opened before the limit: the output file may grow past it.
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::execl(ROLLWORKS_EXECUTABLE, ROLLWORKS_EXECUTABLE, "--headless", "--autoplay", "--seconds",
                    seconds.c_str(), "--speed", "max", "--data-dir", data.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        running_.push_back(pid);
        return pid;
    }
    // The wait status once the process ends (within a minute), or -1.
    int Wait(pid_t pid) {
        for (auto until = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < until;) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                std::erase(running_, pid);
                return status;
            }
            std::this_thread::sleep_for(10ms);
        }
        return -1;
    }
    std::string Text(const std::string& file) const {
        std::ifstream in(folder_ / file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Waits until the run's journal shows a completed write: the game is playing and saving.
    bool WaitForAWrite(const std::string& name) const {
        for (auto until = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < until;) {
            if (Text(name + ".journal").find("\ndone ") != std::string::npos) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    // The last line of `kind` in the journal, split into words.
    std::vector<std::string> LastLine(const std::string& name, const std::string& kind) const {
        std::istringstream lines(Text(name + ".journal"));
        std::vector<std::string> last;
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::vector<std::string> split{std::istream_iterator<std::string>(words), {}};
            if (!split.empty() && split[0] == kind) last = split;
        }
        return last;
    }

    std::filesystem::path folder_;
    std::vector<pid_t> running_;
};

TEST_F(GameProcessTest, AStopSignalEndsTheGameAsAClosedWindowDoesWithItsLastSaveOnDisk) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const std::string name = "stop" + std::to_string(signal);
        const std::filesystem::path data = folder_ / (name + "-data");
        const pid_t game = Start(name, data, "100000");
        ASSERT_TRUE(WaitForAWrite(name)) << Text(name + ".out");
        std::this_thread::sleep_for(200ms);
        ::kill(game, signal);
        const int status = Wait(game);
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << signal << " ended the game without its shutdown";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // The disable hooks' last write is begun after every other and done, and it is the file.
        const std::vector<std::string> begun = LastLine(name, "begin"), done = LastLine(name, "done");
        ASSERT_EQ(begun.size(), 4u);
        ASSERT_EQ(done.size(), 4u);
        EXPECT_EQ(done[1], begun[1]) << "the last write asked for was not done";
        const auto bytes = testing::ReadBytes(data / "player_save.data");
        EXPECT_EQ(std::to_string(SaveWriteLog::Checksum(bytes)) + " " + std::to_string(bytes.size()),
                  begun[2] + " " + begun[3]);
        EXPECT_NE(Text(name + ".out").find("summary"), std::string::npos);
    }
}

TEST_F(GameProcessTest, ASecondGameOnTheSameDataFolderSaysWhichHoldsItAndEnds) {
    const std::filesystem::path data = folder_ / "data";
    const pid_t first = Start("first", data, "100000");
    ASSERT_TRUE(WaitForAWrite("first")) << Text("first.out");
    const auto before = testing::ReadBytes(data / "player_save.data");
    const int second = Wait(Start("second", data, "30"));
    ASSERT_TRUE(WIFEXITED(second));
    EXPECT_EQ(WEXITSTATUS(second), 1);
    EXPECT_NE(Text("second.out")
                  .find("another Rollworks game (process " + std::to_string(first) +
                        ") is playing on the data folder " + data.string()),
              std::string::npos)
        << Text("second.out");
    EXPECT_EQ(Text("second.journal").find("begin"), std::string::npos) << "the second game wrote a save";
    ::kill(first, SIGTERM);
    EXPECT_TRUE(WIFEXITED(Wait(first)));
}

TEST_F(GameProcessTest, UnderAFileSizeLimitSavesFailAndTheGamePlaysOnAndSaysSo) {
    const int status = Wait(Start("limited", folder_ / "data", "60", 1024));
    ASSERT_TRUE(WIFEXITED(status)) << "the game died of the file size limit";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string out = Text("limited.out");
    EXPECT_NE(out.find("rollworks: progress is not being saved: cannot write "), std::string::npos) << out;
    EXPECT_NE(out.find("File too large"), std::string::npos) << out;
    EXPECT_NE(out.find("  progress not saved: "), std::string::npos) << out;
    EXPECT_EQ(out.find("  save file "), std::string::npos) << out;
}

}  // namespace
}  // namespace rollworks
