#include "app/web/WebSaveStore.h"

#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <system_error>

namespace rollworks {
namespace {

EM_JS(void, PersistSaveFolder, (), {
    if (Module.rollworksPersist) Module.rollworksPersist();
});

}  // namespace

std::string WebSaveStore::Signature() const {
    // A write replaces the file by renaming a new one over it: a new inode every time.
    std::string signature;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(kFolder, error)) {
        struct stat info {};
        if (::stat(entry.path().c_str(), &info) != 0) continue;
        signature += entry.path().filename().string() + ":" + std::to_string(info.st_ino) + ":" +
                     std::to_string(info.st_size) + ":" + std::to_string(info.st_mtime) + ";";
    }
    return signature;
}

void WebSaveStore::AfterFrame() {
    std::string now = Signature();
    if (first_) {
        // What was read from IndexedDB at start is there already.
        first_ = false;
        persisted_ = std::move(now);
        return;
    }
    if (now == persisted_) return;
    persisted_ = std::move(now);
    PersistSaveFolder();
}

void WebSaveStore::PersistNow() {
    persisted_ = Signature();
    first_ = false;
    PersistSaveFolder();
}

}  // namespace rollworks
