// The files a run writes later, tried at its start: what cannot be written is named with the
// reason, and the try leaves no file behind nor changes one that is there.
#include "app/OutputFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/CommandLine.h"

namespace rollworks {
namespace {

namespace fs = std::filesystem;

class OutputFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        folder_ = fs::path(::testing::TempDir()) / ("rollworks-output-files-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same id may have left when it ended before TearDown.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string In(const char* name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

TEST_F(OutputFilesTest, NamesTheFileThatCannotBeWrittenAndWhy) {
    // Both of these exist without being regular files. The FIFO matters most: opening one for
    // writing normally blocks until a reader appears, so a careless try could hang.
    fs::create_directories(In("a-folder"));
    ::mkfifo(In("a-fifo").c_str(), 0644);
    struct Case {
        // A pointer to member lets each row choose which option holds the path, and with it the
        // wording expected in the message.
        std::string Options::*field;
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {&Options::report, In("missing/run.svg"),
         "cannot write the plot " + In("missing/run.svg") + ": No such file or directory"},
        {&Options::soakReport, In("a-folder"),
         "cannot write the soak report " + In("a-folder") + ": not a regular file"},
        {&Options::screenshot, In("a-fifo"), "cannot write the screenshot " + In("a-fifo") + ": not a regular file"},
        {&Options::report, In("run.svg"), ""},
    };
    for (const Case& c : cases) {
        Options options;
        options.*c.field = c.path;
        EXPECT_EQ(CheckOutputFiles(options), c.error);
    }
    // This was the one path accepted above, so it is the one where a trial file could have
    // remained.
    EXPECT_FALSE(fs::exists(In("run.svg"))) << "the try leaves no file behind";
    EXPECT_EQ(CheckOutputFiles(Options{}), "");
}

TEST_F(OutputFilesTest, AFileThatIsThereIsLeftAsItWas) {
    { std::ofstream(In("soak.txt")) << "minute 1\n"; }
    Options options;
    options.soakReport = In("soak.txt");
    EXPECT_EQ(CheckOutputFiles(options), "");
    std::ifstream text(In("soak.txt"));
    std::string line;
    std::getline(text, line);
    EXPECT_EQ(line, "minute 1");
    // Eight characters and the newline make 9 bytes. The size also catches text appended after the
    // first line, which getline alone would miss.
    EXPECT_EQ(fs::file_size(In("soak.txt")), 9u);
}

}  // namespace
}  // namespace rollworks
