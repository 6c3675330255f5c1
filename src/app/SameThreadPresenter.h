// Draws each frame on the thread that hands it over, before Submit returns: the choice where
// no render thread may run (a browser page without shared memory) and the way to check that
// the threaded path draws the same picture. One packet; a mesh that leaves the mesh library
// is never being drawn at that moment, and its GPU copies go with the next frame.
#pragma once

#include <string>

#include "app/FramePresenter.h"

namespace rollworks {

class SameThreadPresenter : public FramePresenter {
public:
    SameThreadPresenter() = default;
    ~SameThreadPresenter() override;
    SameThreadPresenter(const SameThreadPresenter&) = delete;
    SameThreadPresenter& operator=(const SameThreadPresenter&) = delete;

    bool Start(FrameDrawer& drawer, std::string& error) override;
    FramePacket& packet() override { return packet_; }
    bool Submit() override;
    void WaitUntilIdle() override {}
    bool RunAndWait(const std::function<void()>& task) override;
    void Stop() override;

    FrameShown lastShown() const override { return lastShown_; }
    bool failed() const override { return failed_; }
    std::string error() const override { return error_; }

private:
    // Marks drawing failed with the reason and stops the drawer.
    void Fail(std::string why);

    FrameDrawer* drawer_ = nullptr;  // while running
    FramePacket packet_;
    FrameShown lastShown_;
    bool failed_ = false;
    std::string error_;
    int meshListener_ = 0;
};

}  // namespace rollworks
