// A writer killed at random moments never leaves a broken save: after each kill the file holds either the
// last save the writer finished or the one it was writing.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "SaveFolderTest.h"

namespace rollworks {
namespace {

using testing::SaveFolderTest;

// Runs in the child: one whole-file save per step with a counter one higher, each finished step reported.
[[noreturn]] void WriteUntilKilled(int report, std::int32_t start) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    for (std::int32_t step = 1; step < 1'000'000; ++step) {
        PlayerData::Get()->score = start + step;
        PlayerData::Save();
        if (::write(report, &step, sizeof step) != sizeof step) break;
    }
    ::_exit(0);
}

TEST_F(SaveFolderTest, KilledWritesLeaveThePreviousOrTheNewSave) {
    PlayerData::Load();
    PlayerData::Get()->score = 0;
    PlayerData::Save();
    std::int32_t onDisk = 0;
    std::mt19937 random(1223);
    std::uniform_int_distribution<int> delayMicros(0, 3000);
    for (int round = 0; round < 200; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            WriteUntilKilled(pipeFds[1], onDisk);
        }
        ::close(pipeFds[1]);
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        std::int32_t finished = 0, step = 0;
        while (::read(pipeFds[0], &step, sizeof step) == sizeof step) finished = step;
        ::close(pipeFds[0]);

        auto decoded = DecodeSave(testing::ReadBytes(File()));
        ASSERT_TRUE(decoded) << "round " << round << ": " << decoded.error();
        const std::int32_t value = (*decoded.value().saved_games.Find("player"))->score;
        ASSERT_TRUE(value == onDisk + finished || value == onDisk + finished + 1)
            << "round " << round << ": " << value << " after " << finished << " finished writes from " << onDisk;
        onDisk = value;
        PlayerData::Get()->score = onDisk;
    }
}

}  // namespace
}  // namespace rollworks
