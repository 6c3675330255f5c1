/*
 * Keeps decoded clips in one process-wide map and answers lookups from it, reading a WAV file only
 * on a miss. Clips added by hand share that map, so they are found without touching the disk. The
 * root folder applies to later loads and leaves cached clips as they are.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <filesystem>

namespace rollworks {

namespace {

struct LibraryState {
    std::string root;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    std::vector<std::string> errors;
};

LibraryState& State() {
    static LibraryState state;
    return state;
}

}  // namespace

void AudioClipLibrary::SetRoot(std::string folder) {
    State().root = std::move(folder);
}

void AudioClipLibrary::Add(std::string name, std::shared_ptr<const AudioClip> clip) {
    State().clips[std::move(name)] = std::move(clip);
}

// With root "assets", the name "hit.wav" loads "assets/hit.wav" but is cached as "hit.wav"; an
// empty name adds neither an entry nor an error.
std::shared_ptr<const AudioClip> AudioClipLibrary::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    LibraryState& state = State();
    if (auto it = state.clips.find(name); it != state.clips.end()) return it->second;
    const std::string path =
        state.root.empty() ? std::string(name) : (std::filesystem::path(state.root) / std::string(name)).string();
    std::string error;
    std::shared_ptr<const AudioClip> clip = AudioClip::LoadWav(path, error);
    // A failed load is remembered too, so a missing file is not read again on every play.
    if (!clip) state.errors.push_back(error);
    state.clips.emplace(std::string(name), clip);
    return clip;
}

const std::vector<std::string>& AudioClipLibrary::Errors() {
    return State().errors;
}

// The root goes too, so it has to be set again before relative names load from it.
void AudioClipLibrary::Clear() {
    State() = LibraryState{};
}

}  // namespace rollworks
