// The per-step budget of a ball in path mode: exactly two path queries, with the ball's own
// snapshot and record, and no allocation. The test binary counts every allocation through its
// own global operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "BallMotionFixture.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Every unaligned form is replaced, so that no allocation made by one form is released by a
// form of another allocator (which the address sanitizer reports).
namespace {

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace rollworks::testing {
namespace {

TEST_F(BallMotionTest, APathStepIssuesTwoPathQueriesAndAllocatesNothing) {
    PathOwner& path = CirclePath(*scene, "Loop", {0, 0, 0}, 5);
    Ball& ball = NewBall({5 * std::cos(0.3f), 0, 5 * std::sin(0.3f)});  // past the start, where time wraps
    ball.speed = 5;
    ball.SwitchPath(&path, false);
    ball.OnPhysicsStep();
    const std::uint64_t queries = ball.PathQueryCount();
    const long before = allocations.load();
    for (int i = 0; i < 200; ++i) {
        // Carry the ball along as the world would, so the queries walk around the loop.
        ball.rb->SetPosition(ball.rb->position() + ball.rb->velocity() * 0.02f);
        ball.OnPhysicsStep();
    }
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_EQ(ball.PathQueryCount() - queries, 400u);
    EXPECT_TRUE(ball.followPath);
}

TEST_F(BallMotionTest, AFreeStepIssuesNoPathQuery) {
    PathOwner& path = CirclePath(*scene, "Loop", {0, 0, 0}, 5);
    Ball& ball = NewBall({5, 0, 0});
    ball.SwitchPath(&path, false);
    ball.followPath = false;
    ball.OnPhysicsStep();
    EXPECT_EQ(ball.PathQueryCount(), 0u);
}

}  // namespace
}  // namespace rollworks::testing
