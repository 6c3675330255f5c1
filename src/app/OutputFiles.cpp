#include "app/OutputFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/CommandLine.h"

namespace rollworks {
namespace {

// Opens `path` for appending, as a write would, without changing a file that is there.
std::string CheckWritable(const std::string& path, const char* what) {
    if (path.empty()) return {};
    struct stat before {};
    const bool existed = ::stat(path.c_str(), &before) == 0;
    const std::string cannot = std::string("cannot write ") + what + " " + path + ": ";
    if (existed && !S_ISREG(before.st_mode)) return cannot + "not a regular file";
    // Non-blocking: a FIFO put in the file's place must not hang the start.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return cannot + std::strerror(errno);
    ::close(fd);
    if (!existed) ::unlink(path.c_str());
    return {};
}

}  // namespace

std::string CheckOutputFiles(const Options& options) {
    const std::pair<const std::string*, const char*> files[] = {
        {&options.screenshot, "the screenshot"},
        {&options.report, "the plot"},
        {&options.soakReport, "the soak report"},
    };
    for (const auto& [path, what] : files)
        if (std::string error = CheckWritable(*path, what); !error.empty()) return error;
    return {};
}

}  // namespace rollworks
