// The unboxing half as authored: its six clips and the events they call, the grids against the
// largest set, every material it names, and the controls that start hidden.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "content_unboxing/UnboxingContentFixture.h"
#include "engine/anim/AnimationController.h"
#include "engine/core/FieldList.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/flow/AlignSetPieces.h"
#include "game/flow/BoxTextureChanger.h"
#include "game/flow/GridCreator.h"
#include "game/flow/SetPiece.h"
#include "game/flow/SpawnSetPieces.h"
#include "game/flow/UnboxingAnimationHandler.h"

namespace rollworks::testing {
namespace {

using Handler = UnboxingAnimationHandler;

// The number of sets the balance data describes.
int SetsInGame() {
    // The file is read again on each call. A missing file or key throws here, because parse and at
    // both throw, so a broken data file can't pass for a game with zero sets.
    std::ifstream file(kAssets + "/data/tweakables.json");
    return static_cast<int>(nlohmann::json::parse(file).at("levelTweaks").at("LevelInGame").size());
}

// Adds the node itself before its children, depth first, whether or not they are active. The list
// is never cleared, so a caller can gather several trees into one. The pointers are borrowed and
// hold only while the scene keeps the nodes.
void CollectNodes(Node& node, std::vector<Node*>& out) {
    out.push_back(&node);
    for (const auto& child : node.children()) CollectNodes(*child, out);
}

// The path is relative to the root of the half, as Part takes it, and the states are in the order
// the controller must list them.
struct AnimatedPart {
    const char* path;
    std::vector<std::string> states;
};

TEST_F(UnboxingContentTest, EveryClipLoadsAnimatesItsOwnPartsAndCallsMethodsTheyHave) {
    ASSERT_TRUE(Load());
    const std::vector<AnimatedPart> parts = {
        {"Box", {Handler::BOX_IN_ANIMATION, Handler::BOX_OPEN_ANIMATION, Handler::BOX_OUT_ANIMATION}},
        {"Knife", {Handler::KNIFE_IN_ANIMATION, Handler::KNIFE_CUT_ANIMATION, Handler::KNIFE_OUT_ANIMATION}}};
    for (const AnimatedPart& part : parts) {
        SCOPED_TRACE(part.path);
        Node& node = Part(part.path);
        const AnimationController& controller = On<AnimationController>(part.path);
        std::vector<std::string> names;
        for (const AnimationController::State& state : controller.states) names.push_back(state.name);
        // Comparing whole vectors makes a missing, extra or reordered state fail, not just a
        // misspelt one.
        EXPECT_EQ(names, part.states);
        for (const AnimationController::State& state : controller.states) {
            SCOPED_TRACE(state.clip);
            const auto clip = AnimationClipLibrary::Find(state.clip);
            // Stops the test before the null clip is read below. The last library error is added
            // only when there is one, since back() on an empty list is undefined.
            ASSERT_NE(clip, nullptr) << (AnimationClipLibrary::Errors().empty()
                                             ? ""
                                             : AnimationClipLibrary::Errors().back());
            EXPECT_GT(clip->length, 0);
            // Curve paths are looked up from the animated part, not from the root of the half. An
            // empty path needs no lookup.
            for (const AnimationClip::Curve& curve : clip->curves)
                EXPECT_TRUE(curve.path.empty() || node.Find(curve.path)) << "curve path " << curve.path;
            for (const AnimationClip::Event& event : clip->events) {
                // Starts afresh for each event. One component on the part's own node with a method
                // of that name is enough; components on child nodes don't count.
                bool found = false;
                for (const auto& component : node.components())
                    found = found || FieldList::Of(*component).FindMethod(event.method) != nullptr;
                EXPECT_TRUE(found) << "event " << event.method;
            }
        }
    }
}

// The sequence waits for exactly these two events; either missing would stall it for good.
TEST_F(UnboxingContentTest, TheOpenAndCutClipsEachCallTheirMoveOnOnce) {
    struct Expected {
        const char* clip;
        const char* method;
        bool atEnd;
    };
    for (const Expected& expected : {Expected{"anims/box_open.json", "KEYFRAME_OpenBoxFinished", false},
                                     Expected{"anims/cuter_cut.json", "KEYFRAME_CuttingKnifeFinished", true}}) {
        SCOPED_TRACE(expected.clip);
        // No scene is loaded in this test: the fixture's constructor has already set the library's
        // root, which is all the lookup needs.
        const auto clip = AnimationClipLibrary::Find(expected.clip);
        ASSERT_NE(clip, nullptr);
        int calls = 0;
        for (const AnimationClip::Event& event : clip->events) {
            if (event.method != expected.method) continue;
            ++calls;
            // Either event must lie within the clip; the cut's event must also sit right at its
            // end.
            EXPECT_LE(event.time, clip->length);
            if (expected.atEnd) {
                EXPECT_FLOAT_EQ(event.time, clip->length);
            }
        }
        // An exact count, so an event authored twice fails just as a missing one does.
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(UnboxingContentTest, EverySetHasPiecesThatFitBothGrids) {
    ASSERT_TRUE(Load());
    const SpawnSetPieces& spawner = On<SpawnSetPieces>("Set Pieces");
    // Asserted before the loop, so the loop below covers each set in the balance data.
    ASSERT_EQ(static_cast<int>(spawner.pieceTemplates.size()), SetsInGame());
    const std::size_t boxPoints = spawner.boxGrid->CreateGridPoints().size();
    const std::size_t floorSlots = On<AlignSetPieces>("Floor Volume").floorGrid->CreateGridPoints().size();
    for (std::size_t set = 0; set < spawner.pieceTemplates.size(); ++set) {
        // The trace counts from zero, while the play test prints the same set as setIndex + 1: a
        // failure under 0 here belongs to "set 1" there.
        SCOPED_TRACE(set);
        const auto& templates = spawner.pieceTemplates[set].setPieceTemplates;
        EXPECT_FALSE(templates.empty());
        // Each piece needs a point of its own in both grids: a set of 12 passes with 12 points,
        // but fails if either grid has 11.
        EXPECT_LE(templates.size(), boxPoints);
        EXPECT_LE(templates.size(), floorSlots);
        for (const Ref<SetPiece>& piece : templates) {
            ASSERT_TRUE(piece);
            EXPECT_NE(piece->node().GetComponent<RigidBody>(), nullptr) << piece->node().name();
            // The play test reads this label's text on every landed piece, so a template without
            // one would break it.
            EXPECT_NE(piece->numberOfPieceText.get(), nullptr) << piece->node().name();
        }
    }
}

// A misspelt material draws as the missing one; every name must be a loaded material, and the
// box must have one per set.
TEST_F(UnboxingContentTest, EveryMaterialNamedExistsAndTheBoxHasOnePerSet) {
    ASSERT_TRUE(Load());
    std::vector<Node*> nodes;
    CollectNodes(Part(""), nodes);
    // The spawner holds its templates by reference, so they are walked as well as the half's own
    // tree. A node reached twice does no harm: its checks just run again.
    for (const auto& set : On<SpawnSetPieces>("Set Pieces").pieceTemplates)
        for (const Ref<SetPiece>& piece : set.setPieceTemplates) CollectNodes(piece->node(), nodes);
    int changers = 0;
    for (Node* node : nodes) {
        if (const MeshRenderer* renderer = node->GetComponent<MeshRenderer>()) {
            for (const std::string& name : renderer->materials)
                EXPECT_NE(MaterialLibrary::Find(name), nullptr) << node->name() << ": " << name;
        }
        if (const BoxTextureChanger* changer = node->GetComponent<BoxTextureChanger>()) {
            ++changers;
            // Only the number of materials is checked here; that each set gets the right one is
            // left to the play test.
            EXPECT_EQ(static_cast<int>(changer->boxMaterials.size()), SetsInGame()) << node->name();
            for (const std::string& name : changer->boxMaterials)
                EXPECT_NE(MaterialLibrary::Find(name), nullptr) << node->name() << ": " << name;
        }
    }
    // Without this, a half with no texture changer would pass, as the checks in the loop would
    // never run.
    EXPECT_GT(changers, 0);
}

TEST_F(UnboxingContentTest, OnlyTheBuyBoxButtonShowsBeforeTheFirstFrame) {
    ASSERT_TRUE(Load());
    // The whole half waits hidden until the game flow shows it.
    EXPECT_FALSE(Part("").activeSelf());
    // activeSelf reads the node's own flag, so the button counts as shown even though the root
    // above it is still hidden.
    EXPECT_TRUE(Part("Unboxing Canvas/BuyBoxButton").activeSelf());
    // The hints are checked apart from their panels: each must be hidden by its own flag, or
    // showing the panel would bring up its hint in a later unboxing too.
    for (const char* hidden : {"TapToShowKnifePanel", "TapToCutPanel", "TapToPlayButton",
                               "TapToShowKnifePanel/TapToShowKnifeHint", "TapToCutPanel/TapToCutHint"})
        EXPECT_FALSE(Part(std::string("Unboxing Canvas/") + hidden).activeSelf()) << hidden;
    // The names the auto-player looks for are unique in the half.
    std::vector<Node*> nodes;
    CollectNodes(Part(""), nodes);
    // A multiset keeps repeated names, so count gives 2 for a duplicate where a plain set would
    // still give 1.
    std::multiset<std::string> names;
    for (Node* node : nodes) names.insert(node->name());
    for (const char* control : {"BuyBoxButton", "TapToShowKnifePanel", "TapToCutPanel", "TapToPlayButton"})
        EXPECT_EQ(names.count(control), 1u) << control;
}

}  // namespace
}  // namespace rollworks::testing
