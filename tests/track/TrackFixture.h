// Track pieces, gates, volumes and builds made in code for the track tests: pieces of cube
// frags with a gate (and its pop-up pool) and an end marker, builds of such pieces on straight
// paths, each path with its end volume.
#pragma once

#include <string>
#include <vector>

#include "ball_motion/BallMotionFixture.h"
#include "engine/path/PathComponents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/MeshHolder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/TextLabel.h"
#include "game/balls/BallComponents.h"
#include "game/core/ScoreManager.h"
#include "game/economy/GainTextComponents.h"
#include "game/economy/GainTextPopUp.h"
#include "game/economy/GainTextsHandler.h"
#include "game/track/BaseCollider.h"
#include "game/track/Build.h"
#include "game/track/BuildPiece.h"
#include "game/track/EndPathCollider.h"
#include "game/track/GainCollider.h"
#include "game/track/TrackComponents.h"

namespace rollworks::testing {

// A pop-up template: the pop-up on its node, the label on a child.
inline GainTextPopUp& MakePopUpTemplate(Node& parent) {
    Node& node = parent.CreateChild("PopUp");
    GainTextPopUp& popUp = node.AddComponent<GainTextPopUp>();
    popUp.popUpText = node.CreateChild("Label").AddComponent<TextLabel>();
    popUp.serializedPopUpTextMoveSpeed = 1;
    popUp.serializeDisappearTimer = 1;
    popUp.serializeDisappearSpeed = 2;
    return popUp;
}

// A gate with a trigger box and a pool of `texts` pop-ups still to be made.
inline GainCollider& MakeGate(Node& parent, int texts = 2) {
    Node& node = parent.CreateChild("Gate");
    BoxCollider& box = node.AddComponent<BoxCollider>();
    box.SetTrigger(true);
    GainCollider& gate = node.AddComponent<GainCollider>();
    Node& textNode = node.CreateChild("Texts");
    GainTextsHandler& texts_ = textNode.AddComponent<GainTextsHandler>();
    texts_.textsCount = texts;
    texts_.popUpText = MakePopUpTemplate(textNode);
    gate.textsHandler = texts_;
    return gate;
}

// A piece at local zero under `parent` whose frags (cubes with two material slots and a solid
// box) sit at `frags`, with an untagged decoration, a gate and an end marker at the last frag.
inline BuildPiece& MakePiece(Node& parent, const std::string& name, const std::vector<glm::vec3>& frags,
                             float multiplier = 1) {
    Node& node = parent.CreateChild(name);
    BuildPiece& piece = node.AddComponent<BuildPiece>();
    piece.scoreMultiplier = multiplier;
    piece.flashingInterval = 0.5f;
    piece.highlightMaterial = "Glow";
    piece.correctPositionMaterial = "Green";
    piece.incorrectPositionMaterial = "Red";
    for (std::size_t i = 0; i < frags.size(); ++i) {
        Node& frag = node.CreateChild("Frag" + std::to_string(i));
        frag.SetTag(BuildPiece::FRAG_TAG);
        frag.SetLocalPosition(frags[i]);
        frag.AddComponent<MeshHolder>().mesh = "primitive:cube";
        frag.AddComponent<MeshRenderer>().materials = {"Stone", "Moss"};
        frag.AddComponent<BoxCollider>();
    }
    Node& deco = node.CreateChild("Deco");
    deco.AddComponent<MeshHolder>().mesh = "primitive:cube";
    deco.AddComponent<MeshRenderer>().materials = {"Stone"};
    piece.gainCollider = MakeGate(node);
    Node& end = node.CreateChild("End");
    end.SetLocalPosition(frags.empty() ? glm::vec3(0) : frags.back());
    piece.pieceEndPosition = end;
    return piece;
}

class TrackTest : public BallPhysicsTest {
protected:
    TrackTest() {
        RegisterPathComponents();
        RegisterPhysicsComponents();
        RegisterRenderComponents();
        RegisterBallComponents();
        RegisterTrackComponents();
        RegisterGainTextComponents();
        Node& node = scene->CreateNode("Wallet");
        node.SetActive(false);
        wallet = &node.AddComponent<ScoreManager>();
        wallet->testMode = true;
        node.SetActive(true);
    }

    // Assembles without hooks; the creation and enable hooks run when the block is done.
    template <class Fn>
    void Load(Fn build) {
        scene->BeginLoad();
        build();
        scene->EndLoad();
    }

    ScoreManager* wallet = nullptr;
};

// A build of straight paths along +x, path p at z = 10 p, with an end volume each, and pieces
// 10 units long one after the other along their paths: piece i lies on path pathOf[i].
struct TestBuild {
    Build* build = nullptr;
    std::vector<PathOwner*> paths;
    std::vector<EndPathCollider*> ends;
    std::vector<BuildPiece*> pieces;
};

inline TestBuild MakeBuild(Scene& scene, const std::vector<int>& pathOf, int pathCount) {
    TestBuild made;
    Node& root = scene.CreateNode("Build");
    made.build = &root.AddComponent<Build>();
    for (int p = 0; p < pathCount; ++p) {
        const float z = 10.0f * static_cast<float>(p);
        made.paths.push_back(&StraightPath(scene, "Path" + std::to_string(p), {0, 0, z}, {100, 0, z}));
        made.paths.back()->node().SetParent(&root);
        Node& end = root.CreateChild("End" + std::to_string(p));
        end.AddComponent<BoxCollider>().SetTrigger(true);
        made.ends.push_back(&end.AddComponent<EndPathCollider>());
        made.build->pathsAndPiecesList.push_back({p, *made.paths.back(), *made.ends.back(), {}, nullptr});
    }
    Node& pieces = root.CreateChild("Pieces");
    for (std::size_t i = 0; i < pathOf.size(); ++i) {
        const float x = 10.0f * static_cast<float>(i);
        const float z = 10.0f * static_cast<float>(pathOf[i]);
        BuildPiece& piece =
            MakePiece(pieces, "Piece" + std::to_string(i), {{x + 2, 1, z}, {x + 5, 1, z}, {x + 8, 1, z + 0.5f}});
        made.pieces.push_back(&piece);
        made.build->piecesArray.emplace_back(piece);
        made.build->pathsAndPiecesList[static_cast<std::size_t>(pathOf[i])].piecesArray.emplace_back(piece);
    }
    return made;
}

// The height of the paths of the two-path lap builds.
inline constexpr float kDeck = 2.25f;

// Records every ball that enters its gate, with the game time.
struct GatePasses : Behaviour {
    struct Pass {
        double time;
        Ball* ball;
    };
    std::vector<Pass> passes;
    void OnTriggerEntry(Collider& other) override {
        if (RigidBody* body = other.attachedRigidbody())
            if (Ball* ball = body->node().GetComponent<Ball>()) passes.push_back({Time::Now(), ball});
    }
};

inline PathOwner& CurvedPath(Scene& scene, const std::string& name, std::vector<BezierAnchor> anchors) {
    PathOwner& owner = scene.CreateNode(name).AddComponent<PathOwner>();
    owner.path.anchors = std::move(anchors);
    return owner;
}

inline BaseCollider& BaseVolume(Scene& scene, const char* tag, glm::vec3 center, glm::vec3 size) {
    Node& node = scene.CreateNode(tag);
    node.SetTag(tag);
    node.SetWorldPosition(center);
    BoxCollider& box = node.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(true);
    return node.AddComponent<BaseCollider>();
}

}  // namespace rollworks::testing
