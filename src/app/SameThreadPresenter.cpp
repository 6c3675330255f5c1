#include "app/SameThreadPresenter.h"

#include <exception>

#include "engine/render/MeshLibrary.h"

namespace rollworks {

SameThreadPresenter::~SameThreadPresenter() {
    Stop();
}

bool SameThreadPresenter::Start(FrameDrawer& drawer, std::string& error) {
    failed_ = false;
    error_.clear();
    std::string why;
    bool ready = false;
    try {
        ready = drawer.Start(why);
    } catch (const std::exception& e) {
        why = std::string("the renderer did not start: ") + e.what();
    }
    if (!ready) {
        drawer.Stop();
        failed_ = true;
        error_ = why.empty() ? "the renderer did not start" : why;
        error = error_;
        return false;
    }
    drawer_ = &drawer;
    meshListener_ = MeshLibrary::AddRemovalListener([this](std::uint64_t id) { packet_.releasedMeshes.push_back(id); });
    return true;
}

bool SameThreadPresenter::Submit() {
    if (!drawer_) return false;
    FrameShown shown;
    shown.frame = packet_.frame;
    const auto start = std::chrono::steady_clock::now();
    try {
        drawer_->Draw(packet_, shown);
    } catch (const std::exception& e) {
        Fail(std::string("drawing failed: ") + e.what());
        return false;
    }
    shown.shownAt = std::chrono::steady_clock::now();
    shown.renderMilliseconds = std::chrono::duration<double, std::milli>(shown.shownAt - start).count();
    lastShown_ = std::move(shown);
    return true;
}

bool SameThreadPresenter::RunAndWait(const std::function<void()>& task) {
    if (!drawer_) return false;
    try {
        task();
    } catch (const std::exception& e) {
        Fail(std::string("drawing failed: ") + e.what());
        return false;
    }
    return true;
}

void SameThreadPresenter::Fail(std::string why) {
    failed_ = true;
    error_ = std::move(why);
    Stop();
}

void SameThreadPresenter::Stop() {
    if (!drawer_) return;
    drawer_->Stop();
    drawer_ = nullptr;
    MeshLibrary::RemoveRemovalListener(meshListener_);
    meshListener_ = 0;
}

}  // namespace rollworks
