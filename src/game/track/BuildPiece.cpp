/*
 * Initialize records the frags with their colliders and renderers in three lists that share one
 * index, and keeps each renderer's own materials by node name. Material switches, the copies'
 * collider changes and the transfer of poses walk these lists, so they need Initialize to have
 * run. A copy is cloned, stripped, initialised and only then given its colliders and materials.
 * Two further methods move the gain gate and the end marker onto a given path.
 */
#include "game/track/BuildPiece.h"

#include <algorithm>

#include "engine/core/Clone.h"
#include "engine/core/Layers.h"
#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/path/VertexPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshHolder.h"
#include "engine/render/MeshRenderer.h"
#include "game/economy/GainTextsHandler.h"
#include "game/track/GainCollider.h"

namespace rollworks {

namespace {

// The frags in depth-first order, inactive ones included.
void CollectFrags(const Node& node, std::vector<Ref<Node>>& out) {
    // The search goes on below a frag, so nested frags are listed too, after their parent. A
    // destroyed child is skipped with its whole subtree.
    for (const auto& child : node.children()) {
        if (child->IsDestroyed()) continue;
        if (child->CompareTag(BuildPiece::FRAG_TAG)) out.emplace_back(child.get());
        CollectFrags(*child, out);
    }
}

void DestroyPlacedOnly(Node& node) {
    for (const auto& child : node.children()) {
        if (child->IsDestroyed()) continue;
        if (child->CompareTag(BuildPiece::PLACED_ONLY_TAG))
            Destroy(*child);
        else
            DestroyPlacedOnly(*child);
    }
}

}  // namespace

void BuildPiece::OnCreate() {
    Initialize();
    if (gainCollider) gainCollider->SetVibrate(isVibrating);
}

void BuildPiece::Initialize() {
    if (initialized) return;
    CollectFrags(node(), childrenFrags);
    collidersInFrags.reserve(childrenFrags.size());
    meshRenderers.reserve(childrenFrags.size());
    for (const Ref<Node>& frag : childrenFrags) {
        // A frag without a collider or renderer still gets an empty entry, which keeps index i on
        // the same frag in all three lists.
        collidersInFrags.emplace_back(frag->GetComponent<Collider>());
        MeshRenderer* renderer = frag->GetComponent<MeshRenderer>();
        meshRenderers.emplace_back(renderer);
        if (renderer) materialsDictionary[renderer->node().name()] = renderer->materials;
    }
    for (const auto& child : node().children()) child->SetLayer(node().layer());
    initialized = true;
}

// The work array grows to the largest slot count met and never shrinks: after renderers with 1 and
// 3 slots it holds 3 entries.
void BuildPiece::SwitchMaterials(const std::string& material) {
    for (const Ref<MeshRenderer>& ref : meshRenderers) {
        MeshRenderer* renderer = ref.get();
        if (!renderer) continue;
        const std::size_t slots = renderer->materials.size();
        if (materials.empty()) materials.resize(slots);
        // A renderer with more slots than the first one would write past the work array.
        if (materials.size() < slots) materials.resize(slots);
        std::fill_n(materials.begin(), slots, material);
        renderer->materials = materials;
    }
}

// The gate goes off with the highlight, so a highlighted piece pays nothing;
// SetGainColliderActive(true) is needed to bring it back.
void BuildPiece::Highlight() {
    SwitchMaterials(highlightMaterial);
    SetGainColliderActive(false);
}

void BuildPiece::SetColor(bool correct) {
    SwitchMaterials(correct ? correctPositionMaterial : incorrectPositionMaterial);
}

// Before the first start a stop does nothing, so a piece that never flashed keeps its look. A
// later stop leaves the piece highlighted with its gate off, not in its own materials.
void BuildPiece::SetFlashing(bool v) {
    if (v) {
        flashingTask = StartTask(COR_Flashing());
        flashingStarted_ = true;
    } else if (flashingStarted_) {
        Highlight();
        StopTask(flashingTask);
    }
}

// Runs until StopTask ends it. With an interval of 0.5 the piece shows incorrect at 0 s, correct
// at 0.5 s and incorrect again at 1 s.
Task BuildPiece::COR_Flashing() {
    bool correct = false;
    SetColor(correct);
    for (;;) {
        co_await Seconds(flashingInterval);
        correct = !correct;
        SetColor(correct);
    }
}

BuildPiece* BuildPiece::MakeRaycastedCopy(bool highlighted) {
    Node* copyNode = Clone(node());
    if (!copyNode) return nullptr;
    // This must come before Initialize, whose search skips destroyed nodes; otherwise the copy
    // would list frags that are about to vanish.
    DestroyPlacedOnly(*copyNode);
    copyNode->SetWorldPosition(node().worldPosition());
    copyNode->SetWorldRotation(node().worldRotation());
    BuildPiece* copy = copyNode->GetComponent<BuildPiece>();
    if (!copy) return nullptr;
    copy->Initialize();
    if (highlighted) {
        copy->ReplaceColliders();
    } else {
        copy->RemoveColliders();
    }
    for (const Ref<MeshRenderer>& renderer : copy->meshRenderers) {
        if (!renderer) continue;
        // The look comes from this piece's dictionary, filled at initialisation, so a copy made
        // while this piece is highlighted still gets the piece's own materials.
        if (auto it = materialsDictionary.find(renderer->node().name()); it != materialsDictionary.end())
            renderer->materials = it->second;
        renderer->node().SetLocalPosition(glm::vec3(0));
        renderer->node().SetLocalRotation(glm::quat(1, 0, 0, 0));
    }
    copy->isCopy = true;
    return copy;
}

// Every live frag gets a box, even one that had no collider. The collider to destroy is taken from
// collidersInFrags, which does not yet name the new box.
void BuildPiece::ReplaceColliders() {
    const int layer = Layers::Register(RAYCASTED_BUILD_PIECE_LAYER);
    for (std::size_t i = 0; i < childrenFrags.size(); ++i) {
        if (!childrenFrags[i]) continue;
        Node& frag = *childrenFrags[i];
        BoxCollider& box = frag.AddComponent<BoxCollider>();
        if (const MeshHolder* holder = frag.GetComponent<MeshHolder>())
            if (const Mesh* mesh = holder->GetMesh()) box.FitTo(mesh->bounds());
        if (layer >= 0) frag.SetLayer(layer);
        box.SetTrigger(true);
        // Doubling has to follow the fit: bounds of 1 x 2 x 1 give a box of 2 x 4 x 2.
        box.SetSize(box.size() * 2.0f);
        if (Collider* previous = collidersInFrags[i].get()) Destroy(*previous);
        collidersInFrags[i] = &box;
    }
}

void BuildPiece::RemoveColliders() {
    const int layer = Layers::Register(RAYCASTED_BUILD_PIECE_LAYER);
    for (std::size_t i = 0; i < childrenFrags.size(); ++i) {
        if (layer >= 0 && childrenFrags[i]) childrenFrags[i]->SetLayer(layer);
        if (Collider* collider = collidersInFrags[i].get()) Destroy(*collider);
    }
    // With the list empty SetColliderActive does nothing on this piece, and ReplaceColliders,
    // which indexes the list by frag, must not follow.
    collidersInFrags.clear();
}

// Frags pair up by index, so both lists must be in the same order. With 5 frags and 3 sources the
// first 3 are posed and the other 2 stay.
void BuildPiece::SetTRS(const std::vector<Ref<Node>>& children) {
    const std::size_t count = std::min(childrenFrags.size(), children.size());
    for (std::size_t i = 0; i < count; ++i) {
        Node* frag = childrenFrags[i].get();
        const Node* source = children[i].get();
        if (!frag || !source) continue;
        frag->SetLocalPosition(source->localPosition());
        frag->SetLocalRotation(source->localRotation());
        frag->SetLocalScale(source->localScale());
    }
}

void BuildPiece::SetRS(const std::vector<Ref<Node>>& children) {
    const std::size_t count = std::min(childrenFrags.size(), children.size());
    for (std::size_t i = 0; i < count; ++i) {
        Node* frag = childrenFrags[i].get();
        const Node* source = children[i].get();
        if (!frag || !source) continue;
        frag->SetLocalRotation(source->localRotation());
        frag->SetLocalScale(source->localScale());
    }
}

void BuildPiece::SetColliderActive(bool v) {
    for (const Ref<Collider>& collider : collidersInFrags)
        if (collider) collider->SetEnabled(v);
}

void BuildPiece::SetGainColliderActive(bool v) {
    if (gainCollider) gainCollider->node().SetActive(v);
}

void BuildPiece::InitializeGainCollider(const VertexPath& path, const PathPlacement& placement) {
    if (!gainCollider) return;
    gainCollider->SetValueMultiplier(scoreMultiplier);
    // The gate goes where the path passes closest to the last frag in depth-first order. Without a
    // live last frag it stays where it is, but still gets its multiplier and texts.
    if (!childrenFrags.empty() && childrenFrags.back()) {
        TimeOnPath record;
        gainCollider->node().SetWorldPosition(
            path.GetClosestPointOnPath(childrenFrags.back()->worldPosition(), placement, record));
    }
    if (gainCollider->textsHandler) gainCollider->textsHandler->InstantiateTexts();
}

void BuildPiece::SnapEndPositionsToPath(const VertexPath& path, const PathPlacement& placement) {
    if (!pieceEndPosition) return;
    TimeOnPath record;
    pieceEndPosition->SetWorldPosition(
        path.GetClosestPointOnPath(pieceEndPosition->worldPosition(), placement, record));
}

Node* BuildPiece::GetPieceEndPosition() const {
    return pieceEndPosition.get();
}

GainCollider* BuildPiece::GetGainCollider() const {
    return gainCollider.get();
}

// Takes the last direct child whatever its tag, while the gate goes by the last frag. If the
// marker is itself that child, it stays put.
void BuildPiece::SetEndPositionToLastFrag() {
    if (!pieceEndPosition || node().childCount() == 0) return;
    pieceEndPosition->SetWorldPosition(node().child(node().childCount() - 1).worldPosition());
}

void BuildPiece::Reflect(Fields& f) {
    f("scoreMultiplier", scoreMultiplier);
    f("flashingInterval", flashingInterval);
    f("gainCollider", gainCollider);
    f("highlightMaterial", highlightMaterial);
    f("correctPositionMaterial", correctPositionMaterial);
    f("incorrectPositionMaterial", incorrectPositionMaterial);
    f("pieceEndPosition", pieceEndPosition);
    f("noSlowDownOnEndCollider", noSlowDownOnEndCollider);
    f("isVibrating", isVibrating);
    f.Method("Highlight", &BuildPiece::Highlight);
    f.Method("SetColor", &BuildPiece::SetColor);
    f.Method("SetFlashing", &BuildPiece::SetFlashing);
    f.Method("SetColliderActive", &BuildPiece::SetColliderActive);
    f.Method("SetGainColliderActive", &BuildPiece::SetGainColliderActive);
    f.Method("SetEndPositionToLastFrag", &BuildPiece::SetEndPositionToLastFrag);
}

}  // namespace rollworks
