/*
 * Keeps one program-wide table of clips by name. Find answers from the table or loads the file
 * under the root folder and stores the outcome, while Add puts in a ready-made clip that needs no
 * file.
 */
#include "engine/anim/AnimationClipLibrary.h"

#include <filesystem>
#include <map>

namespace rollworks {

namespace {

struct LibraryState {
    std::string root;
    // The transparent comparison lets Find look up a string_view without building a string. A null
    // clip marks a failed load.
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
    std::vector<std::string> errors;
};

LibraryState& State() {
    static LibraryState state;
    return state;
}

}  // namespace

void AnimationClipLibrary::SetRoot(std::string folder) {
    State().root = std::move(folder);
}

void AnimationClipLibrary::Add(std::string name, std::shared_ptr<const AnimationClip> clip) {
    // Replaces an existing entry, including a remembered failure.
    State().clips[std::move(name)] = std::move(clip);
}

std::shared_ptr<const AnimationClip> AnimationClipLibrary::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    LibraryState& state = State();
    if (auto it = state.clips.find(name); it != state.clips.end()) return it->second;
    const std::string path =
        state.root.empty() ? std::string(name) : (std::filesystem::path(state.root) / std::string(name)).string();
    std::string error;
    std::shared_ptr<const AnimationClip> clip = AnimationClip::Load(path, error);
    // A failed load is remembered too, so a broken file is not read again on every play.
    if (!clip) state.errors.push_back(error);
    state.clips.emplace(std::string(name), clip);
    return clip;
}

const std::vector<std::string>& AnimationClipLibrary::Errors() {
    return State().errors;
}

void AnimationClipLibrary::Clear() {
    // Forgets the root folder too, so SetRoot has to be called again before files under it can be
    // found.
    State() = LibraryState{};
}

}  // namespace rollworks
