// The render thread without a GPU: a drawer that reads every packet it is given as slowly as
// a software renderer would, while the main thread builds the next one. Packets are never
// shared between the two, a mesh that leaves the mesh library while a frame draws it is never
// read after it is freed, and a drawer that fails to start or fails while drawing never leaves the main thread waiting.
#include "app/RenderThread.h"
#include "app/SameThreadPresenter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/render/MeshLibrary.h"
#include "engine/render/PrimitiveMesh.h"

namespace rollworks {
namespace {

using namespace std::chrono_literals;

// Stands in for the GL drawer: checks each packet's interface is all of one frame, reads the
// vertices of every mesh its scene names, and records what it saw.
class RecordingDrawer : public FrameDrawer {
public:
    bool startResult = true;
    long failAtFrame = 0;  // throws while drawing this frame
    std::chrono::milliseconds drawTime{0};
    // Set by the main thread right before it frees this mesh.
    std::atomic<std::uint64_t> freedMesh{0};

    bool Start(std::string& error) override {
        thread = std::this_thread::get_id();
        if (!startResult) error = "the mesh shader does not build";
        return startResult;
    }
    void Draw(FramePacket& packet, FrameShown& shown) override {
        drawing = &packet;
        if (packet.frame == failAtFrame) throw std::runtime_error("out of memory");
        std::this_thread::sleep_for(drawTime);
        std::lock_guard lock(mutex);
        for (const QuadVertex& v : packet.ui)
            if (v.position.x != static_cast<float>(packet.frame)) ++tornPackets;
        for (const MeshBatch& batch : packet.scene.opaque) {
            const std::uint64_t freed = freedMesh.load();
            if (freed != 0 && batch.mesh->id() == freed) ++freedMeshesRead;
            verticesRead += batch.mesh->vertices.size();
        }
        frames.push_back(packet.frame);
        released.push_back(packet.releasedMeshes);
        packet.releasedMeshes.clear();
        shown.drawCalls = static_cast<int>(packet.scene.opaque.size());
        drawing = nullptr;
    }
    void Stop() override { stops.fetch_add(1); }

    std::atomic<const FramePacket*> drawing{nullptr};
    std::atomic<int> stops{0};
    std::thread::id thread;
    std::mutex mutex;
    std::vector<long> frames;
    std::vector<std::vector<std::uint64_t>> released;
    int tornPackets = 0, freedMeshesRead = 0;
    std::size_t verticesRead = 0;
};

// Fills the main thread's packet for `frame`: an interface whose every vertex names the frame,
// and one batch per mesh.
void Fill(FramePacket& packet, long frame, const std::vector<const Mesh*>& meshes) {
    packet.frame = frame;
    packet.ui.assign(600, QuadVertex{});
    for (QuadVertex& v : packet.ui) v.position.x = static_cast<float>(frame);
    packet.scene.opaque.clear();
    for (const Mesh* mesh : meshes) {
        MeshBatch batch;
        batch.mesh = mesh;
        packet.scene.opaque.push_back(batch);
    }
}

TEST(RenderThreadTest, DrawsEveryFrameOnceInOrderFromAPacketTheMainThreadLeavesAlone) {
    RecordingDrawer drawer;
    drawer.drawTime = 1ms;
    RenderThread thread;
    std::string error;
    ASSERT_TRUE(thread.Start(drawer, error)) << error;
    EXPECT_NE(drawer.thread, std::this_thread::get_id());
    for (long frame = 1; frame <= 30; ++frame) {
        Fill(thread.packet(), frame, {});
        ASSERT_TRUE(thread.Submit());
        // The packet to fill next is free at once, while the frame just handed over is drawn.
        EXPECT_NE(&thread.packet(), drawer.drawing.load());
        Fill(thread.packet(), -frame, {});
    }
    thread.WaitUntilIdle();
    EXPECT_EQ(thread.lastShown().frame, 30);
    thread.Stop();
    std::vector<long> expected(30);
    for (long i = 0; i < 30; ++i) expected[i] = i + 1;
    EXPECT_EQ(drawer.frames, expected);
    EXPECT_EQ(drawer.tornPackets, 0);
    EXPECT_EQ(drawer.stops.load(), 1);
}

TEST(RenderThreadTest, StoppingDrawsTheFrameHandedOverLast) {
    RecordingDrawer drawer;
    drawer.drawTime = 20ms;
    std::string error;
    {
        RenderThread thread;
        ASSERT_TRUE(thread.Start(drawer, error));
        Fill(thread.packet(), 1, {});
        ASSERT_TRUE(thread.Submit());
        Fill(thread.packet(), 2, {});
        ASSERT_TRUE(thread.Submit());
    }  // the destructor stops the thread
    EXPECT_EQ(drawer.frames, (std::vector<long>{1, 2}));
    EXPECT_EQ(drawer.stops.load(), 1);
}

// A mesh with a coarser level of detail.
Mesh SphereWithLod(int detail) {
    Mesh mesh = PrimitiveMesh::Generate(PrimitiveType::Sphere, detail);
    mesh.lods.push_back({40, std::make_shared<Mesh>(PrimitiveMesh::Generate(PrimitiveType::Sphere, 3))});
    return mesh;
}

TEST(RenderThreadTest, AMeshThatGoesWhileAFrameDrawsItIsNeverReadAgainAndItsGpuCopiesGoWithTheNextFrame) {
    constexpr const char* kName = "test:freed while drawn";
    struct Case {
        const char* what;
        // Lets the mesh go in the next frame's game step, as content does.
        void (*letGo)();
    };
    const Case cases[] = {
        {"replaced under its name", [] { ASSERT_EQ(MeshLibrary::Add(kName, SphereWithLod(1)), ""); }},
        {"removed from the library", [] { ASSERT_TRUE(MeshLibrary::Remove(kName)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(MeshLibrary::Add(kName, SphereWithLod(0)), "");
        const Mesh* old = MeshLibrary::Find(kName);
        const std::uint64_t oldId = old->id(), oldLodId = old->lods[0].mesh->id();
        RecordingDrawer drawer;
        drawer.drawTime = 30ms;
        RenderThread thread;
        std::string error;
        ASSERT_TRUE(thread.Start(drawer, error));
        // Heard after the render thread's own listener, right before the mesh is freed.
        const int freeing = MeshLibrary::AddRemovalListener([&](std::uint64_t id) {
            if (id == oldId) drawer.freedMesh = oldId;
        });

        Fill(thread.packet(), 1, {old});
        ASSERT_TRUE(thread.Submit());
        c.letGo();
        if (drawer.freedMesh == 0) drawer.freedMesh = oldId;
        // The next frame draws what the library holds now, and never the mesh let go.
        std::vector<const Mesh*> next;
        if (const Mesh* now = MeshLibrary::Find(kName); now && now->id() != oldId) next.push_back(now);
        Fill(thread.packet(), 2, next);
        ASSERT_TRUE(thread.Submit());
        Fill(thread.packet(), 3, {});
        ASSERT_TRUE(thread.Submit());
        thread.Stop();
        MeshLibrary::RemoveRemovalListener(freeing);
        MeshLibrary::Remove(kName);

        EXPECT_EQ(drawer.frames, (std::vector<long>{1, 2, 3}));
        EXPECT_EQ(drawer.freedMeshesRead, 0);
        ASSERT_EQ(drawer.released.size(), 3u);
        EXPECT_TRUE(drawer.released[0].empty());
        EXPECT_EQ(drawer.released[1], (std::vector<std::uint64_t>{oldId, oldLodId}));
        EXPECT_TRUE(drawer.released[2].empty());
    }
}

TEST(RenderThreadTest, AStoppedThreadNoLongerListensToTheMeshLibrary) {
    {
        RecordingDrawer drawer;
        RenderThread thread;
        std::string error;
        ASSERT_TRUE(thread.Start(drawer, error));
    }
    // Meshes that come and go after it has stopped neither wait for it nor reach a packet.
    ASSERT_EQ(MeshLibrary::Add("test:after the thread", SphereWithLod(0)), "");
    EXPECT_TRUE(MeshLibrary::Remove("test:after the thread"));
}

TEST(RenderThreadTest, AFailedStartReportsWhyAndLeavesNoThreadBehind) {
    RecordingDrawer drawer;
    drawer.startResult = false;
    RenderThread thread;
    std::string error;
    EXPECT_FALSE(thread.Start(drawer, error));
    EXPECT_EQ(error, "the mesh shader does not build");
    EXPECT_EQ(drawer.stops.load(), 1);
    EXPECT_FALSE(thread.Submit());
    EXPECT_FALSE(thread.RunAndWait([] {}));
    thread.WaitUntilIdle();
}

TEST(RenderThreadTest, AFailureWhileDrawingEndsTheRunWithoutADeadlock) {
    RecordingDrawer drawer;
    drawer.failAtFrame = 3;
    RenderThread thread;
    std::string error;
    ASSERT_TRUE(thread.Start(drawer, error));
    long handedOver = 0;
    for (long frame = 1; frame <= 10; ++frame) {
        Fill(thread.packet(), frame, {});
        if (!thread.Submit()) break;
        handedOver = frame;
    }
    // Handing frame 4 over waits for frame 3, which failed.
    EXPECT_EQ(handedOver, 3);
    thread.WaitUntilIdle();
    EXPECT_TRUE(thread.failed());
    EXPECT_NE(thread.error().find("out of memory"), std::string::npos);
    EXPECT_FALSE(thread.RunAndWait([] {}));
    EXPECT_EQ(drawer.stops.load(), 1);
    EXPECT_EQ(drawer.frames, (std::vector<long>{1, 2}));
}

TEST(RenderThreadTest, TasksRunOnTheRenderThreadBetweenFrames) {
    RecordingDrawer drawer;
    drawer.drawTime = 10ms;
    RenderThread thread;
    std::string error;
    ASSERT_TRUE(thread.Start(drawer, error));
    Fill(thread.packet(), 1, {});
    ASSERT_TRUE(thread.Submit());
    std::thread::id ranOn;
    bool duringADraw = true;
    EXPECT_TRUE(thread.RunAndWait([&] {
        ranOn = std::this_thread::get_id();
        duringADraw = drawer.drawing.load() != nullptr;
    }));
    EXPECT_EQ(ranOn, drawer.thread);
    EXPECT_FALSE(duringADraw);
    EXPECT_EQ(drawer.frames, (std::vector<long>{1}));
}

// The same drawer without a thread: each frame is drawn before Submit returns, on the thread
// that hands it over.
TEST(SameThreadPresenterTest, DrawsEachFrameOnTheCallingThreadBeforeSubmitReturns) {
    RecordingDrawer drawer;
    SameThreadPresenter presenter;
    std::string error;
    ASSERT_TRUE(presenter.Start(drawer, error)) << error;
    EXPECT_EQ(drawer.thread, std::this_thread::get_id());
    for (long frame = 1; frame <= 3; ++frame) {
        Fill(presenter.packet(), frame, {});
        ASSERT_TRUE(presenter.Submit());
        EXPECT_EQ(presenter.lastShown().frame, frame);
        EXPECT_EQ(static_cast<long>(drawer.frames.size()), frame);
    }
    std::thread::id ranOn;
    EXPECT_TRUE(presenter.RunAndWait([&] { ranOn = std::this_thread::get_id(); }));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    presenter.Stop();
    presenter.Stop();
    EXPECT_EQ(drawer.stops.load(), 1);
    EXPECT_EQ(drawer.tornPackets, 0);
}

TEST(SameThreadPresenterTest, AFailedStartOrDrawStopsTheDrawerOnceAndSaysWhy) {
    {
        RecordingDrawer drawer;
        drawer.startResult = false;
        SameThreadPresenter presenter;
        std::string error;
        EXPECT_FALSE(presenter.Start(drawer, error));
        EXPECT_EQ(error, "the mesh shader does not build");
        EXPECT_EQ(drawer.stops.load(), 1);
        EXPECT_FALSE(presenter.Submit());
        EXPECT_FALSE(presenter.RunAndWait([] {}));
    }
    RecordingDrawer drawer;
    drawer.failAtFrame = 2;
    SameThreadPresenter presenter;
    std::string error;
    ASSERT_TRUE(presenter.Start(drawer, error));
    Fill(presenter.packet(), 1, {});
    EXPECT_TRUE(presenter.Submit());
    Fill(presenter.packet(), 2, {});
    EXPECT_FALSE(presenter.Submit());
    EXPECT_TRUE(presenter.failed());
    EXPECT_NE(presenter.error().find("out of memory"), std::string::npos);
    EXPECT_FALSE(presenter.Submit());
    EXPECT_EQ(drawer.stops.load(), 1);
    EXPECT_EQ(drawer.frames, (std::vector<long>{1}));
}

TEST(SameThreadPresenterTest, AMeshLetGoBetweenFramesHasItsGpuCopiesGoWithTheNextFrame) {
    constexpr const char* kName = "test:freed between frames";
    ASSERT_EQ(MeshLibrary::Add(kName, SphereWithLod(0)), "");
    const Mesh* mesh = MeshLibrary::Find(kName);
    const std::uint64_t id = mesh->id(), lodId = mesh->lods[0].mesh->id();
    RecordingDrawer drawer;
    {
        SameThreadPresenter presenter;
        std::string error;
        ASSERT_TRUE(presenter.Start(drawer, error));
        Fill(presenter.packet(), 1, {mesh});
        ASSERT_TRUE(presenter.Submit());
        ASSERT_TRUE(MeshLibrary::Remove(kName));
        Fill(presenter.packet(), 2, {});
        ASSERT_TRUE(presenter.Submit());
    }
    ASSERT_EQ(drawer.released.size(), 2u);
    EXPECT_TRUE(drawer.released[0].empty());
    EXPECT_EQ(drawer.released[1], (std::vector<std::uint64_t>{id, lodId}));
    // Stopped, it no longer listens.
    ASSERT_EQ(MeshLibrary::Add(kName, SphereWithLod(0)), "");
    EXPECT_TRUE(MeshLibrary::Remove(kName));
}

}  // namespace
}  // namespace rollworks
