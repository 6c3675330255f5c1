// A small memory file system of its own for a test, mounted in a mount namespace private to
// the test process, so it can be filled or made read-only and vanishes with the process. Only
// where the process may mount (root with the right to make a namespace); `available()` says
// why not otherwise.
#pragma once

#include <filesystem>
#include <string>

namespace rollworks::testing {

class ScratchMount {
public:
    explicit ScratchMount(std::size_t bytes);
    ~ScratchMount();
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool available() const { return mounted_; }
    const std::string& whyNot() const { return whyNot_; }
    const std::filesystem::path& path() const { return path_; }

    // Fills the file system up to `leaveFree` bytes with a file of its own.
    void Fill(std::size_t leaveFree);
    void Unfill();
    bool SetReadOnly(bool readOnly);

private:
    std::filesystem::path path_;
    std::string options_;
    bool mounted_ = false;
    std::string whyNot_;
};

}  // namespace rollworks::testing
