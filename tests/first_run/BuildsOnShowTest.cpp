// The builds' meshes and collision surfaces exist only for the set on show: made for the first
// set on a new save, for the next set when the new box changes it (the old set's going), and for
// the saved set on a launch straight into play. Every frame drawn, from the unboxing's to play's,
// shows each build that is on screen whole: every mesh it names there, every collider with its
// triangles.
#include <string>
#include <vector>

#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshLibrary.h"
#include "first_run/FirstRunFixture.h"
#include "game/core/PlayerData.h"

namespace rollworks::testing {
namespace {

// What of a build's geometry is there: its meshes found in the library and its colliders with
// triangles, out of all it names.
struct Geometry {
    int meshes = 0, meshesNamed = 0;
    int surfaces = 0, colliders = 0;
    bool whole() const { return meshesNamed > 0 && meshes == meshesNamed && colliders > 0 && surfaces == colliders; }
    bool none() const { return meshes == 0 && surfaces == 0; }
};

Geometry GeometryOf(const Node& build) {
    Geometry g;
    std::vector<MeshHolder*> holders;
    build.GetComponentsInChildren(holders, true);
    for (const MeshHolder* holder : holders) {
        if (holder->mesh.empty() || holder->mesh.starts_with("primitive:")) continue;
        ++g.meshesNamed;
        if (MeshLibrary::Has(holder->mesh)) ++g.meshes;
    }
    std::vector<MeshCollider*> colliders;
    build.GetComponentsInChildren(colliders, true);
    for (const MeshCollider* collider : colliders) {
        ++g.colliders;
        if (collider->ValidTriangleCount() > 0) ++g.surfaces;
    }
    return g;
}

// Looks, as each frame is drawn, at every build that is shown: a build missing a mesh or a
// surface is remembered with the frame it was shown in.
class ShownBuildsWatch : public FrameSystem {
public:
    explicit ShownBuildsWatch(FrameLoop& loop) { loop.AddSystem(*this); }
    void OnDraw() override {
        ++frame_;
        Scene* scene = Scene::Active();
        if (!scene) return;
        for (const Build* build : scene->FindAll<Build>()) {
            ++buildsSeen;
            if (!GeometryOf(build->node()).whole() && faults.size() < 5)
                faults.push_back(build->node().parent()->name() + "/" + build->node().name() + " in frame " +
                                 std::to_string(frame_));
        }
    }
    int buildsSeen = 0;
    std::vector<std::string> faults;

private:
    int frame_ = 0;
};

class BuildsOnShow : public FirstRunTest {
protected:
    // Watches from the first frame on; added after the fixture's systems, so it sees the frame
    // as drawn.
    ShownBuildsWatch watch{loop};

    // From the set's node: a set never shown in this scene has not collected its builds.
    std::vector<Node*> BuildsOf(int set) {
        std::vector<Build*> found;
        Sets().itemsArray[static_cast<std::size_t>(set)]->node().GetComponentsInChildren(found, true);
        std::vector<Node*> builds;
        for (Build* build : found) builds.push_back(&build->node());
        EXPECT_EQ(builds.size(), 4u) << "set " << set + 1;
        return builds;
    }
    // Only the builds of `set` have their geometry, every one of them whole.
    void ExpectOnlySetMade(int set) {
        ASSERT_EQ(Sets().GetTotalItemCount(), 3);
        for (int other = 0; other < Sets().GetTotalItemCount(); ++other) {
            for (Node* build : BuildsOf(other)) {
                SCOPED_TRACE("set " + std::to_string(other + 1) + ", " + build->name());
                const Geometry g = GeometryOf(*build);
                if (other == set) {
                    EXPECT_TRUE(g.whole()) << g.meshes << " of " << g.meshesNamed << " meshes, " << g.surfaces << " of "
                                           << g.colliders << " surfaces";
                } else {
                    EXPECT_TRUE(g.none()) << g.meshes << " meshes, " << g.surfaces << " surfaces";
                }
            }
        }
    }
    // The names of every mesh the builds of `set` name.
    std::vector<std::string> MeshNamesOf(int set) {
        std::vector<std::string> names;
        for (Node* build : BuildsOf(set)) {
            std::vector<MeshHolder*> holders;
            build->GetComponentsInChildren(holders, true);
            for (const MeshHolder* holder : holders)
                if (!holder->mesh.starts_with("primitive:")) names.push_back(holder->mesh);
        }
        return names;
    }
    // The templates of `set`'s builds, which later copies are made from, hold its surfaces
    // exactly when `made`.
    void ExpectTemplatesOfSet(int set, bool made) {
        for (int build = 1; build <= static_cast<int>(BuildsOf(set).size()); ++build) {
            const std::string name = "builds/set" + std::to_string(set + 1) + "/build" + std::to_string(build);
            SCOPED_TRACE(name);
            const TemplateResult found = Content().templates.Get(name);
            ASSERT_TRUE(found.ok());
            const Geometry g = GeometryOf(*found.root);
            EXPECT_EQ(made ? g.whole() : g.none(), true)
                << g.meshes << " of " << g.meshesNamed << " meshes, " << g.surfaces << " of " << g.colliders;
        }
    }
    void ExpectEveryShownFrameWhole() {
        EXPECT_GT(watch.buildsSeen, 0) << "a build was on show";
        EXPECT_TRUE(watch.faults.empty()) << "first shown without its geometry: " << watch.faults.front();
    }
};

TEST_F(BuildsOnShow, ANewSaveMakesTheFirstSetAloneAndItsUnboxingEndsOnWholeBuilds) {
    Launch();
    Frames(1);
    PlayUnboxing(/*hints=*/true);
    ASSERT_FALSE(HasFatalFailure());
    Frames(2);
    ExpectOnlySetMade(0);
    ExpectEveryShownFrameWhole();
}

TEST_F(BuildsOnShow, TheNewBoxMakesTheNextSetAndTheFirstSetsGeometryGoes) {
    Launch();
    Frames(1);
    PlayUnboxing(/*hints=*/true);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::string> firstSetMeshes = MeshNamesOf(0);
    ASSERT_FALSE(firstSetMeshes.empty());
    QuitWithTheFirstSetBuilt();
    SaveAndLoadManager::SaveTutoDone(true);
    SaveAndLoadManager::SaveCurrentScore(1e6f);
    PlayerData::Save();
    RelaunchAfterQuit();
    ASSERT_TRUE(WaitUntil([&] { return Shown("NewBoxButton"); }, 1));
    const int before = scenesBuilt;
    Tap("NewBoxButton");
    ASSERT_TRUE(WaitUntil([&] { return scenesBuilt == before + 1; }, 4)) << "the game reloads after the celebration";
    Frames(1);
    for (const std::string& name : firstSetMeshes) {
        EXPECT_FALSE(MeshLibrary::Has(name)) << name << " stays after the set change";
    }
    PlayUnboxing(/*hints=*/false);
    ASSERT_FALSE(HasFatalFailure());
    Frames(2);
    ASSERT_EQ(Sets().GetCurrentItemIndex(), 1);
    ExpectOnlySetMade(1);
    ExpectTemplatesOfSet(0, false);
    ExpectTemplatesOfSet(1, true);
    ExpectEveryShownFrameWhole();
}

// A save left in the second or the third set: the launch goes straight into play with that
// set's builds whole from its first frame.
TEST_F(BuildsOnShow, ALaunchIntoALaterSetMakesThatSetFromItsFirstFrame) {
    for (const int set : {1, 2}) {
        SCOPED_TRACE("set " + std::to_string(set + 1));
        Launch();
        Frames(1);
        Quit();
        SaveAndLoadManager::SaveCurrentSetIndex(set);
        SaveAndLoadManager::SaveShowUnboxing(false);
        SaveAndLoadManager::SaveTutoDone(true);
        PlayerData::Save();
        watch.buildsSeen = 0;
        RelaunchAfterQuit();
        Frames(1);
        ASSERT_TRUE(Shown("Gameplay")) << "no unboxing is due";
        ASSERT_EQ(Sets().GetCurrentItemIndex(), set);
        ExpectOnlySetMade(set);
        ExpectEveryShownFrameWhole();
        Quit();
    }
}

}  // namespace
}  // namespace rollworks::testing
