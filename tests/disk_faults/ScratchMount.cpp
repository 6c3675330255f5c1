/*
 * Gives a test a tmpfs of a chosen size under the temp directory, inside a mount namespace that
 * the process enters once, during static initialisation. The constructor either mounts or leaves
 * the reason in whyNot_, and the destructor undoes whatever was set up. Fill, Unfill and
 * SetReadOnly work on path_ and presuppose that available() is true.
 */
#include "ScratchMount.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <vector>

namespace rollworks::testing {
namespace {

// A namespace can only be entered while the process has one thread, so before any test runs
// (a test may start the save writer's thread).
const std::string& PrivateMountsError() {
    static const std::string error = []() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
        // A new namespace inherits the propagation of its parent, so where / is shared a later
        // mount would show up outside the process without this recursive switch.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("making mounts private: ") + std::strerror(errno);
        return "";
    }();
    return error;
}
[[maybe_unused]] const bool kEnteredAtStart = PrivateMountsError().empty();

std::filesystem::path FillerOf(const std::filesystem::path& root) {
    return root / "filler";
}

}  // namespace

ScratchMount::ScratchMount(std::size_t bytes) {
    path_ = std::filesystem::temp_directory_path() / ("rollworks-mount-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(path_);
    if (!PrivateMountsError().empty()) {
        whyNot_ = PrivateMountsError();
        return;
    }
    // Kept as a member because the remount in SetReadOnly passes the same size and mode again.
    options_ = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options_.c_str()) != 0) {
        whyNot_ = std::string("mount: ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
}

ScratchMount::~ScratchMount() {
    // MNT_DETACH succeeds even while a test still has files open there. It comes before
    // remove_all, which then only has the bare mount point to delete.
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void ScratchMount::Fill(std::size_t leaveFree) {
    struct statvfs info {};
    if (::statvfs(path_.c_str(), &info) != 0) return;
    const std::size_t free = static_cast<std::size_t>(info.f_bavail) * info.f_frsize;
    if (free <= leaveFree) return;
    // The free space measured above excludes what an earlier Fill wrote, so this call appends.
    // Truncating would give the old filler's space back and leave more than leaveFree.
    std::ofstream filler(FillerOf(path_), std::ios::binary | std::ios::app);
    const std::vector<char> zeros(free - leaveFree, 0);
    filler.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

void ScratchMount::Unfill() {
    std::filesystem::remove(FillerOf(path_));
}

bool ScratchMount::SetReadOnly(bool readOnly) {
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return ::mount("tmpfs", path_.c_str(), "tmpfs", flags, options_.c_str()) == 0;
}

}  // namespace rollworks::testing
