// A frame loop with a fresh scene and clean global time, input and task state for each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"

namespace rollworks::testing {

class LoopFixture : public ::testing::Test {
protected:
    LoopFixture() {
        Time::Reset();
        TaskScheduler::Reset();
        Input::Reset();
        Input::SetSource(&input);
        Random::Seed(1);
        auto owned = std::make_unique<Scene>("Test");
        scene = owned.get();
        loop.SetScene(std::move(owned));
    }
    // Runs before the members of derived fixtures go away, so that their hooks can still log.
    void TearDown() override {
        loop.Shutdown();
        TaskScheduler::Reset();
        Input::SetSource(nullptr);
    }

    // Runs `count` frames of `delta` real seconds each.
    void Frames(int count, float delta = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) loop.Step(delta);
    }

    ScriptedInput input;
    FrameLoop loop;
    Scene* scene = nullptr;
};

// Records hook calls into a shared log as "name:Hook".
struct HookLog {
    std::vector<std::string> entries;
    void Add(const std::string& entry) { entries.push_back(entry); }
    void Clear() { entries.clear(); }
};

}  // namespace rollworks::testing
