// The set pieces of an unboxing: the grids they are laid out on, the spawn in the box, the
// floor volume that hands out slots and numbers, and each piece's glide and settling.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <regex>
#include <set>
#include <vector>

#include "engine/render/Camera.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/flow/AlignSetPieces.h"
#include "game/flow/SpawnSetPieces.h"
#include "set_pieces/SetPieceFixture.h"

namespace rollworks::testing {
namespace {

// Checks set pieces by running the real spawner, floor volume and pieces in a live scene and
// reading back where they end up. Templates are built in the fixture's store, the spawner copies
// them to the box grid's points, the floor volume gives an entering piece the next slot and a
// number, and the piece then glides there and freezes. The spawner and the floor volume sit on
// nodes kept inactive until their fields are set, because activation runs the hook that reads
// them. The smaller tests call the entry and glide methods by hand; the last lets physics drive
// the whole chain.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation, either sign of the quaternion.
void ExpectSameRotation(glm::quat actual, glm::quat expected) {
    // For unit quaternions the dot product is 1 or -1 when they turn a node alike and shrinks as
    // they part: 90 degrees apart gives cos 45, about 0.707.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-4f);
}

using GridTest = SetPieceTest;

// A point is the start, minus right * column * 0.5, plus forward * row * 2, with the columns as
// the inner loop. Column 2 of row 0 is (1, 0, 2) - (0, 0, -1) * 1 = (1, 0, 3), and row 1 begins at
// (1, 0, 2) + (-1, 0, 0) * 2 = (-1, 0, 2).
TEST_F(GridTest, RowsRunLeftwardsFromTheStartAndAdvanceAlongItsForward) {
    // Turned a quarter to the left: right is -z and forward is -x.
    GridCreator& grid = MakeGrid(*scene, "Grid", {1, 0, 2}, 90, 3, 2, 0.5f, 2);
    // The axes are checked first, so that a failure further down points at the grid and not at the
    // node's orientation.
    ExpectNear(grid.gridBoxData.startPosition->right(), {0, 0, -1});
    ExpectNear(grid.gridBoxData.startPosition->forward(), {-1, 0, 0});

    const std::vector<glm::vec3> points = grid.CreateGridPoints();

    const std::vector<glm::vec3> expected{{1, 0, 2}, {1, 0, 2.5f}, {1, 0, 3}, {-1, 0, 2}, {-1, 0, 2.5f}, {-1, 0, 3}};
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(points[i], expected[i]);
    }
    // Compared without a tolerance: the stored list must hold the very points that were returned.
    EXPECT_EQ(grid.gridPositions, points);
}

TEST_F(GridTest, DegenerateGridsAreEmptyOrCut) {
    struct Case {
        int columns, rows;
        bool withStart;
        std::size_t points;
    };
    // -2 x 5 has a negative product, which would turn into a huge count if converted to an
    // unsigned size. 2'000'000'000 squared is 4 * 10^18, far beyond a 32-bit int, so the last case
    // also needs the limit to hold where such a product would overflow.
    for (const Case& c :
         {Case{0, 2, true, 0}, Case{3, 0, true, 0}, Case{-2, 5, true, 0}, Case{3, 2, false, 0},
          Case{1000, 1000, true, static_cast<std::size_t>(GridCreator::MAX_GRID_POINTS)},
          Case{2'000'000'000, 2'000'000'000, true, static_cast<std::size_t>(GridCreator::MAX_GRID_POINTS)}}) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
        GridCreator& grid = MakeGrid(*scene, "Grid", {0, 0, 0}, 0, c.columns, c.rows, 1, 1);
        if (!c.withStart) grid.gridBoxData.startPosition = nullptr;
        // A leftover point, so that the cases expecting 0 show the old list being cleared and not
        // merely left unfilled.
        grid.gridPositions = {{9, 9, 9}};
        EXPECT_EQ(grid.CreateGridPoints().size(), c.points);
        EXPECT_EQ(grid.gridPositions.size(), c.points);
    }
}

class SpawnTest : public SetPieceTest {
protected:
    // Two sets of four templates ("Set 0 Piece 0" ...), the box grid 2 x 2 high above the
    // floor, and the saved set index given.
    SpawnSetPieces& MakeSpawner(int savedSet) {
        SaveAndLoadManager::saveData = true;
        // Saved before the node is activated at the end, since the hook picks the templates by
        // this index.
        SaveAndLoadManager::SaveCurrentSetIndex(savedSet);
        SpawnSetPieces::SetPieceTemplatesArray sets[2];
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < 4; ++k)
                sets[s].setPieceTemplates.emplace_back(
                    MakePiece(store, "Set " + std::to_string(s) + " Piece " + std::to_string(k)));
        Node& node = scene->CreateNode("Spawner");
        // Components added to an inactive node wait for activation, which leaves time to fill in
        // the templates, grid and parents.
        node.SetActive(false);
        SpawnSetPieces& spawner = node.AddComponent<SpawnSetPieces>();
        spawner.pieceTemplates = {sets[0], sets[1]};
        spawner.boxGrid = MakeGrid(*scene, "Box Grid", {0, 10, 0}, 0, 2, 2, 1, 1);
        spawner.piecesParent = scene->CreateNode("Pieces");
        // Off the origin on purpose: a spawner that used the grid points as local positions would
        // put the pieces 5 units out along x.
        spawner.piecesParent->SetWorldPosition({5, 0, 0});
        Node& tilt = scene->CreateNode("Tilt");
        // Tilted by 30 degrees about z, the node's up becomes (-0.5, 0.866, 0), clearly different
        // from an upright piece's.
        tilt.SetWorldEulerAngles({0, 0, 30});
        spawner.rotationParent = tilt;
        spawner.scaleOfPiecesAfterInstantiation = 0.5f;
        spawner.delayBeforDisplayingPieceValue = 0.5f;
        node.SetActive(true);  // creation hook: the saved set's templates
        return spawner;
    }
};

TEST_F(SpawnTest, TheSavedSetsTemplatesAppearAtTheBoxGridPointsInTemplateOrder) {
    SpawnSetPieces& spawner = MakeSpawner(1);
    spawner.SpawnPieces();

    // Both sizes are asserted before the loop, which indexes the two lists side by side.
    ASSERT_EQ(spawner.levelSetPiecesList.size(), 4u);
    ASSERT_EQ(spawner.boxGridCoordinates.size(), 4u);
    const glm::vec3 tiltUp = spawner.rotationParent->up();
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const Node& piece = spawner.levelSetPiecesList[k]->node();
        EXPECT_EQ(piece.name(), "Set 1 Piece " + std::to_string(k));
        EXPECT_EQ(piece.parent(), spawner.piecesParent.get());
        ExpectNear(piece.worldPosition(), spawner.boxGridCoordinates[k]);
        // Only the up direction is compared, so a piece may be turned about that axis in any way.
        ExpectNear(piece.up(), tiltUp);
        ExpectNear(piece.localScale(), {0.5f, 0.5f, 0.5f});
    }
    // The eight templates live in the store and are not found here; a count above 4 would mean
    // pieces spawned beyond those in the list.
    EXPECT_EQ(scene->FindAll<SetPiece>().size(), 4u);
}

TEST_F(SpawnTest, MoreTemplatesThanGridPointsOrAnUnknownSetNeverReadPastTheirLists) {
    SpawnSetPieces& spawner = MakeSpawner(7);  // no entry: the first set's pieces
    // The grid shrinks to 3 points after activation, so the expected 3 pieces need the points to
    // be made during SpawnPieces. The fourth template gets no point and is left out.
    spawner.boxGrid->gridBoxData.gridConrdinates = {3, 1};
    spawner.SpawnPieces();

    ASSERT_EQ(spawner.levelSetPiecesList.size(), 3u);
    EXPECT_EQ(spawner.levelSetPiecesList[0]->node().name(), "Set 0 Piece 0");
}

TEST_F(SpawnTest, LabelsStartHiddenAtZeroScaleAndGrowInAfterTheDelay) {
    SpawnSetPieces& spawner = MakeSpawner(0);
    spawner.SpawnPieces();
    ASSERT_EQ(spawner.levelSetPiecesList.size(), 4u);
    auto labels = [&] {
        std::vector<Node*> nodes;
        for (const Ref<SetPiece>& piece : spawner.levelSetPiecesList)
            nodes.push_back(&piece->numberOfPieceText->node());
        return nodes;
    };
    for (Node* label : labels()) {
        EXPECT_FALSE(label->activeSelf());
        ExpectNear(label->localScale(), {0, 0, 0});
    }

    // Wait(0.45) runs 27 frames, just short of the 0.5 s delay; the next 0.1 s adds 6 more and
    // reaches 0.55 s, just past it.
    Wait(0.45f);
    for (Node* label : labels()) EXPECT_FALSE(label->activeSelf());

    Wait(0.1f);
    for (Node* label : labels()) EXPECT_TRUE(label->activeSelf());

    // The target is the template's scaleTextValue. It is read as a local scale, so the piece's own
    // 0.5 does not enter into it.
    Wait(1.0f);
    for (Node* label : labels()) ExpectNear(label->localScale(), {2, 2, 2});
}

class FloorTest : public SetPieceTest {
protected:
    // The volume has no collider, so entries come only from the tests' own calls to
    // OnTriggerEntry, which fixes the order of arrival. Activation comes last because it fills
    // floorGridCordinates from the grid, and tests read that list straight away.
    AlignSetPieces& MakeFloor(int columns, int rows) {
        Node& node = scene->CreateNode("Floor Volume");
        node.SetActive(false);
        AlignSetPieces& align = node.AddComponent<AlignSetPieces>();
        align.floorGrid = MakeGrid(*scene, "Floor Grid", {0, 0.25f, 0}, 0, columns, rows, 1, 1);
        node.SetActive(true);
        return align;
    }
    // A piece that stays where it is put until it is given a slot.
    SetPiece& FloatingPiece(const std::string& name, glm::vec3 position) {
        SetPiece& piece = MakePiece(*scene, name);
        piece.node().SetWorldPosition(position);
        // The piece is already active here and has its rb; without this it would fall during the
        // waits and its position would depend on timing.
        piece.rb->SetUseGravity(false);
        return piece;
    }
    static Collider& ColliderOf(SetPiece& piece) { return *piece.node().GetComponent<Collider>(); }
};

TEST_F(FloorTest, SlotsGoByArrivalAndAPieceEnteringAgainKeepsItsSlotAndNumber) {
    AlignSetPieces& align = MakeFloor(3, 2);
    // A multiset keeps repeats: the 3 x 2 grid has x values 0, -1 and -2, each twice, so a slot
    // lost or doubled in the reordering changes the counts.
    std::multiset<float> xs, grid;
    for (const glm::vec3& slot : align.floorGridCordinates) xs.insert(slot.x);
    for (const glm::vec3& slot : align.floorGrid->gridPositions) grid.insert(slot.x);
    EXPECT_EQ(xs, grid);  // the same slots, in some order

    SetPiece& first = FloatingPiece("First", {4, 3, 0});
    SetPiece& second = FloatingPiece("Second", {-4, 3, 0});
    align.OnTriggerEntry(ColliderOf(first));
    align.OnTriggerEntry(ColliderOf(second));
    const std::string firstNumber = first.numberOfPieceText->text;
    // The third call must leave currentIndex at 2 and add no entry. The expected positions are
    // read from floorGridCordinates by order of arrival, as its order need not be the grid's.
    align.OnTriggerEntry(ColliderOf(first));

    EXPECT_EQ(align.currentIndex, 2);
    ASSERT_EQ(align.enteredPieces.size(), 2u);
    EXPECT_EQ(first.numberOfPieceText->text, firstNumber);
    Wait(1.0f);
    ExpectNear(first.node().worldPosition(), align.floorGridCordinates[0]);
    ExpectNear(second.node().worldPosition(), align.floorGridCordinates[1]);
}

TEST_F(FloorTest, OnlySetPiecesAreTakenAndNoneBeyondTheLastSlot) {
    AlignSetPieces& align = MakeFloor(1, 1);
    Node& stranger = scene->CreateNode("Ball");
    stranger.AddComponent<RigidBody>();
    // A body and a collider without a SetPiece must not use up the only slot, or the piece
    // entering next would find none.
    align.OnTriggerEntry(stranger.AddComponent<BoxCollider>());
    EXPECT_EQ(align.currentIndex, 0);

    SetPiece& taken = FloatingPiece("Taken", {0, 3, 0});
    SetPiece& late = FloatingPiece("Late", {2, 3, 0});
    align.OnTriggerEntry(ColliderOf(taken));
    align.OnTriggerEntry(ColliderOf(late));

    EXPECT_EQ(align.currentIndex, 1);
    EXPECT_EQ(align.enteredPieces.size(), 1u);
    // The number comes with the slot, so a piece turned away keeps its label text empty.
    EXPECT_EQ(late.numberOfPieceText->text, "");
}

TEST_F(FloorTest, NumbersReadXAndOneToTenAndReachBothEnds) {
    // 10 x 10 slots match the 100 pieces, so none is turned away for lack of a slot. No frame runs
    // in the loop, so pieces sharing one position never collide.
    AlignSetPieces& align = MakeFloor(10, 10);
    std::set<int> seen;
    const std::regex label("x([0-9]+)");
    for (int i = 0; i < 100; ++i) {
        SetPiece& piece = FloatingPiece("Piece " + std::to_string(i), {0, 3, 0});
        align.OnTriggerEntry(ColliderOf(piece));
        std::smatch match;
        const std::string& text = piece.numberOfPieceText->text;
        // Asserted before the conversion, since std::stoi throws on text without digits. The match
        // points into the label's own string, which must stay unchanged until match[1] has been
        // read.
        ASSERT_TRUE(std::regex_match(text, match, label)) << text;
        const int number = std::stoi(match[1]);
        EXPECT_GE(number, 1);
        EXPECT_LE(number, 10);
        seen.insert(number);
    }
    EXPECT_TRUE(seen.count(1));
    EXPECT_TRUE(seen.count(10));
}

using GlideTest = SetPieceTest;

// The delay counts from when the piece stops rising, not from the call. In the Delay case x is
// still 0 at 0.4 s after the stop, which is 0.9 s after MoveToPosition, and the glide begins at
// 0.5 s.
TEST_F(GlideTest, TheGlideStartsAtOnceOrAfterMoveDelayOnceThePieceNoLongerRises) {
    struct Case {
        SetPiece::MoveCondition condition;
        float startDelay;
    };
    for (const Case& c :
         {Case{SetPiece::MoveCondition::WaitForGround, 0}, Case{SetPiece::MoveCondition::Delay, 0.5f}}) {
        SCOPED_TRACE(c.startDelay);
        SetPiece& piece = MakePiece(*scene, "Piece");
        piece.rb->SetUseGravity(false);
        piece.moveCondition = c.condition;
        piece.moveDelay = 0.5f;
        piece.moveDuration = 0.4f;
        const glm::vec3 slot{3, 0, 0};

        piece.rb->SetVelocity({0, 1, 0});  // still rising: the glide waits
        piece.MoveToPosition(slot);
        Wait(0.5f);
        EXPECT_NEAR(piece.node().worldPosition().x, 0, 1e-5f);
        // At 1 unit per second for 0.5 s the piece climbs about 0.5; the bound of 0.4 leaves room
        // for whole physics steps of 0.02 s.
        EXPECT_GT(piece.node().worldPosition().y, 0.4f);

        piece.rb->SetVelocity({0, 0, 0});
        if (c.startDelay > 0) {
            Wait(c.startDelay - 0.1f);
            EXPECT_NEAR(piece.node().worldPosition().x, 0, 1e-5f);
            Wait(0.1f);
        }
        Wait(0.1f);
        EXPECT_GT(piece.node().worldPosition().x, 0.01f);
        // Together with the 0.1 s before, this covers 0.5 s of a 0.4 s glide, so the piece has
        // arrived.
        Wait(0.4f);
        EXPECT_NEAR(piece.node().worldPosition().x, 3, 1e-4f);
        Destroy(piece.node());
        Frames(1);
    }
}

// The drag change ends at 0.1 + 0.2 = 0.3 s, before the 0.5 s glide does. The piece must still
// reach its slot, so the glide has to go on moving a body that is already kinematic.
TEST_F(GlideTest, ASettledPieceIsFrozenAtItsRestingRotationAndDrag) {
    SetPiece& piece = MakePiece(*scene, "Piece");
    piece.moveDuration = 0.5f;  // longer than the drag change: frozen before it arrives
    piece.MoveToPosition({2, 1, 0});
    Wait(1.0f);

    EXPECT_TRUE(piece.rb->isKinematic());
    EXPECT_FLOAT_EQ(piece.rb->drag(), 8);
    ExpectSameRotation(piece.node().worldRotation(), glm::quat(glm::radians(glm::vec3(0, 90, 0))));
    Wait(1.0f);  // gravity no longer moves it
    ExpectNear(piece.node().worldPosition(), {2, 1, 0});
}

// The label's forward points against the camera's view, along +x, with textLookOffset added as
// height: (1, 1, 0) before normalising. The piece's own 45 degree turn must not carry over to its
// child label.
TEST_F(GlideTest, TheLabelFacesTheCameraWithItsTiltAtItsOffset) {
    Node& cameraNode = scene->CreateNode("Camera");
    cameraNode.AddComponent<Camera>();
    cameraNode.SetWorldEulerAngles({0, 90, 0});  // looking along -x
    SetPiece& piece = MakePiece(*scene, "Piece");
    piece.rb->SetUseGravity(false);
    piece.textLookOffset = 1;
    piece.node().SetWorldEulerAngles({0, 45, 0});
    Frames(2);

    const Node& label = piece.numberOfPieceText->node();
    ExpectNear(label.forward(), glm::normalize(glm::vec3(1, 1, 0)));
    ExpectNear(label.localPosition(), {0, 0.6f, 0});
}

TEST_F(SetPieceTest, PiecesFallingOutOfTheBoxLineUpOnTheFloorSlots) {
    SaveAndLoadManager::saveData = true;
    SaveAndLoadManager::SaveCurrentSetIndex(0);
    Node& ground = scene->CreateNode("Ground");
    // A box 1 high centred at -0.5 has its top at y = 0; the trigger volume above it spans y from
    // 0 to 1, so pieces dropped from y = 3 enter it on the way down.
    ground.SetWorldPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({40, 1, 40});
    Node& volume = scene->CreateNode("Floor Volume");
    volume.SetActive(false);
    volume.SetWorldPosition({0, 0.5f, 0});
    BoxCollider& trigger = volume.AddComponent<BoxCollider>();
    trigger.SetSize({40, 1, 40});
    // As a trigger the volume reports entries and lets pieces through; a solid one would hold them
    // up at y = 1.
    trigger.SetTrigger(true);
    AlignSetPieces& align = volume.AddComponent<AlignSetPieces>();
    // Slots lie at x 6 and 4.5, away from the landing area around x 0 and -1, and 0.25 up, half
    // the height of the template's collider.
    align.floorGrid = MakeGrid(*scene, "Floor Grid", {6, 0.25f, 0}, 0, 2, 2, 1.5f, 1.5f);
    volume.SetActive(true);

    Node& spawnerNode = scene->CreateNode("Spawner");
    spawnerNode.SetActive(false);
    SpawnSetPieces& spawner = spawnerNode.AddComponent<SpawnSetPieces>();
    SpawnSetPieces::SetPieceTemplatesArray set;
    for (int k = 0; k < 4; ++k) {
        SetPiece& templ = MakePiece(store, "Piece " + std::to_string(k));
        templ.moveDuration = 0.5f;  // frozen before it arrives, so nothing knocks it off its slot
        set.setPieceTemplates.emplace_back(templ);
    }
    spawner.pieceTemplates = {set};
    spawner.boxGrid = MakeGrid(*scene, "Box Grid", {0, 3, 0}, 0, 2, 2, 1, 1);
    spawner.piecesParent = scene->CreateNode("Pieces");
    spawner.rotationParent = scene->CreateNode("Upright");
    spawnerNode.SetActive(true);

    spawner.SpawnPieces();
    Wait(3.0f);

    ASSERT_EQ(align.enteredPieces.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Pieces are taken in the order they entered, which need not be the template order, and
        // entry i owns slot i.
        const SetPiece& piece = *align.enteredPieces[i];
        ExpectNear(piece.node().worldPosition(), align.floorGridCordinates[i]);
        EXPECT_TRUE(piece.rb->isKinematic());
        EXPECT_TRUE(piece.numberOfPieceText->node().activeSelf());
        EXPECT_EQ(piece.numberOfPieceText->text.front(), 'x');
    }
}

}  // namespace
}  // namespace rollworks::testing
