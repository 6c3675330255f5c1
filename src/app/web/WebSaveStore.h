// The save folder in the browser: an IndexedDB-backed folder, read into memory before the game
// starts (web-pre.js) and persisted after every completed write. A save is written whole into
// memory first (a temporary file renamed over the old one, as on the desktop), so what is
// persisted is always a whole file; the persisting is one IndexedDB transaction, which a
// closed tab or a killed browser either completes or leaves out, never halves.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace rollworks {

class WebSaveStore {
public:
    static constexpr const char* kFolder = "/save";

    // After a frame: persists when a file of the folder changed since the last time.
    void AfterFrame();
    // Persists now (the page is being hidden or closed).
    void PersistNow();

private:
    std::string Signature() const;
    std::string persisted_;
    bool first_ = true;
};

}  // namespace rollworks
