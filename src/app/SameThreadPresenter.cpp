/*
 * Draws synchronously: Start readies the drawer and begins collecting removed mesh ids in the one
 * packet, Submit draws that packet before it returns, and Stop undoes both. A non-null drawer_
 * marks the presenter as running, so Submit and RunAndWait refuse without it. A failure in either
 * goes through Fail, which stops the drawer but keeps the error readable.
 */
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
    if (!StartDrawer(drawer, error_)) {
        // drawer_ is still null here, so the presenter's own Stop would return without reaching
        // the drawer.
        drawer.Stop();
        failed_ = true;
        error = error_;
        return false;
    }
    drawer_ = &drawer;
    // The listener holds `this`, so it has to be removed before the presenter dies; the
    // destructor's Stop sees to that.
    meshListener_ = MeshLibrary::AddRemovalListener([this](std::uint64_t id) { packet_.releasedMeshes.push_back(id); });
    return true;
}

bool SameThreadPresenter::Submit() {
    if (!drawer_) return false;
    FrameShown shown;
    const std::string failure = DrawFrame(*drawer_, packet_, shown);
    lastShown_ = std::move(shown);
    if (failure.empty()) return true;
    Fail("drawing failed: " + failure);
    return false;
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
