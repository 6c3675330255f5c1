// The showcase part of a gameplay scene: the save manager, one set of builds of three pieces
// each, the add-brick and unlock purchases paid by a test payer (the unlock action bound ahead
// of the code listeners, as scene data binds it), the new-box button, the arrow controls, the
// drag pad, the brick handler, the showcase manager and the build indicator row. The saved
// progress of an earlier run can be seeded before the scene starts.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/economy/AddBricksButtonHandler.h"
#include "game/economy/ButtonShowcaseInteractionManager.h"
#include "game/economy/NewBoxButton.h"
#include "game/economy/RangedInteractableButton.h"
#include "game/feedback/LevelProgressUi.h"
#include "game/input/DragAndDropPad.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"
#include "support/PlaySceneBuilder.h"
#include "support/SaveFolder.h"
#include "track/TrackFixture.h"

namespace rollworks::testing {

class ShowcaseTest : public TrackTest {
protected:
    static constexpr int kPieces = 3;

    // What an earlier run left: the build on show, the set's completed-builds value and the
    // piece index of each build.
    static void Seed(int currentBuild, int completedBuilds, const std::vector<int>& pieceIndexes) {
        SaveAndLoadManager::saveData = true;
        SaveAndLoadManager::SaveShowUnboxing(false);
        SaveAndLoadManager::SaveCurrentBuildIndex(currentBuild);
        SaveAndLoadManager::LoadCompletedBuildsInTheSet(0, 1);
        SaveAndLoadManager::SaveCompletedBuildsInTheSet(0, completedBuilds);
        for (std::size_t b = 0; b < pieceIndexes.size(); ++b) {
            SaveAndLoadManager::LoadBuildPieceIndex(0, static_cast<int>(b), 1, static_cast<int>(pieceIndexes.size()));
            SaveAndLoadManager::SaveBuildPieceIndex(0, static_cast<int>(b), pieceIndexes[b]);
        }
    }

    void Begin(int buildCount, bool skipDragAndDrop = true) {
        Load([&] {
            scene->CreateNode("Save").AddComponent<SaveAndLoadManager>();
            LevelSets sets = MakeLevelSets(*scene, SetNames(1), [&](Node& setNode, int) {
                for (int b = 0; b < buildCount; ++b) builds.push_back(MakeShowcaseBuild(setNode, b));
            });
            setManager = sets.manager;
            set = sets.sets[0];

            addBricks = &MakeButton<RangedInteractableButton>("AddBricks");
            newBuild = &MakeButton<RangedInteractableButton>("NewBuild");
            Node& boxNode = scene->CreateNode("NewBox");
            box = &boxNode.AddComponent<NewBoxButton>();
            box->button = &boxNode.AddComponent<Button>();
            box->priceText = &boxNode.CreateChild("Price").AddComponent<Text>();
            left = &scene->CreateNode("Left").AddComponent<Button>();
            right = &scene->CreateNode("Right").AddComponent<Button>();

            Node& padNode = scene->CreateNode("Pad");
            pad = &padNode.AddComponent<DragAndDropPad>();
            pad->spawnTransform = padNode.CreateChild("Spawn");

            Node& handlers = scene->CreateNode("Handlers");
            bricks = &handlers.AddComponent<AddBricksButtonHandler>();
            bricks->dragAndDropPad = pad;
            bricks->addBricksButton = addBricks;
            bricks->levelSetManager = setManager;
            bricks->skipDragAndDrop = skipDragAndDrop;
            bricks->arrowButtons = {left, right};
            showcase = &handlers.AddComponent<ButtonShowcaseInteractionManager>();
            showcase->leftButton = left;
            showcase->rightButton = right;
            showcase->newBuildButton = newBuild;
            showcase->newBoxButton = box;
            showcase->addBricksButtonHandler = bricks;
            showcase->levelSetManager = setManager;
            newBuild->onInteract.AddPersistentListener([this] { showcase->BTN_UnlockNewBuild(); });

            Node& row = scene->CreateNode("Indicators");
            progress = &row.AddComponent<LevelProgressUi>();
            progress->levelSetManager = setManager;
            progress->buttonShowcaseInteractionManager = showcase;
            progress->openBuildColor = Color(0, 0, 1, 1);
            progress->completeBuildColor = Color(0, 1, 0, 1);
            for (int b = 0; b < buildCount; ++b)
                progress->imagesIndicators.emplace_back(row.CreateChild("I" + std::to_string(b)).AddComponent<Image>());
        });
        setManager->Initialize();
        Wait(0.2f);  // the brick handler's completeness announcement
    }

    // A build of kPieces pieces along a straight main path with its end volume.
    Build* MakeShowcaseBuild(Node& setNode, int index) {
        Node& node = setNode.CreateChild("Build " + std::to_string(index));
        Build& build = node.AddComponent<Build>();
        const float z = 20.0f * static_cast<float>(index);
        PathOwner& path = StraightPath(*scene, "Main", {0, 0, z}, {100, 0, z});
        path.node().SetParent(&node);
        Node& end = node.CreateChild("End");
        end.AddComponent<BoxCollider>().SetTrigger(true);
        EndPathCollider& endVolume = end.AddComponent<EndPathCollider>();
        build.pathsAndPiecesList.push_back({0, path, endVolume, {}, nullptr});
        for (int i = 0; i < kPieces; ++i) {
            const float x = 10.0f * static_cast<float>(i);
            BuildPiece& piece = MakePiece(node, "Piece" + std::to_string(i), {{x + 2, 1, z}, {x + 5, 1, z}});
            build.piecesArray.emplace_back(piece);
            build.pathsAndPiecesList[0].piecesArray.emplace_back(piece);
        }
        return &build;
    }

    // A purchase button whose presses a test payer pays while `paying` holds.
    template <class T>
    T& MakeButton(const std::string& name) {
        Node& node = scene->CreateNode(name);
        T& button = node.AddComponent<T>();
        button.button = &node.AddComponent<Button>();
        button.priceText = &node.CreateChild("Price").AddComponent<Text>();
        button.onButtonGetPressed.Subscribe([this](Object*, ButtonPress& press) { press.paid = paying; });
        return button;
    }

    void Wait(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // One add-brick purchase and the announcements that follow.
    void BuyBrick() {
        addBricks->Click();
        Frames(1);
    }
    void Tap(Button& control) {
        control.Click();
        Wait(0.2f);
    }
    int SavedPieceIndex(int build) const {
        return SaveAndLoadManager::LoadBuildPieceIndex(0, build, 1, static_cast<int>(builds.size()));
    }
    static bool Shown(const Behaviour& b) { return b.node().activeSelf(); }

    SaveFolder folder;
    bool paying = true;
    LevelSetManager* setManager = nullptr;
    Set* set = nullptr;
    std::vector<Build*> builds;
    RangedInteractableButton* addBricks = nullptr;
    RangedInteractableButton* newBuild = nullptr;
    NewBoxButton* box = nullptr;
    Button* left = nullptr;
    Button* right = nullptr;
    DragAndDropPad* pad = nullptr;
    AddBricksButtonHandler* bricks = nullptr;
    ButtonShowcaseInteractionManager* showcase = nullptr;
    LevelProgressUi* progress = nullptr;
};

}  // namespace rollworks::testing
