// One brick of a build: its frags (descendants tagged "Frag") are what shows, its gain gate
// pays when a ball passes, its end marker tells where it ends on its path. It switches all
// frags between its own look, a highlight and the placement colours through one work array,
// flashes between the placement colours, and makes the highlighted and dragged copies that
// the drag pad's ray targets.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/path/PathPlacement.h"

namespace rollworks {

class Collider;
class GainCollider;
class MeshRenderer;
class Node;
class VertexPath;

class BuildPiece : public Behaviour {
public:
    static constexpr const char* RAYCASTED_BUILD_PIECE_LAYER = "RaycastedBuildPiece";
    static constexpr const char* FRAG_TAG = "Frag";
    // Descendants that only the piece in its build shows (the marks of a jump into it): its
    // highlighted and dragged copies leave them out, so they show and take the ray as before.
    static constexpr const char* PLACED_ONLY_TAG = "PlacedOnly";

    // Authored.
    float scoreMultiplier = 1;  // 1 to 100
    float flashingInterval = 0;
    Ref<GainCollider> gainCollider;
    std::string highlightMaterial;
    std::string correctPositionMaterial;
    std::string incorrectPositionMaterial;
    Ref<Node> pieceEndPosition;
    bool noSlowDownOnEndCollider = false;
    bool isVibrating = false;

    // Collected once by Initialize.
    std::vector<Ref<MeshRenderer>> meshRenderers;  // one per frag, empty where a frag has none
    std::unordered_map<std::string, std::vector<std::string>> materialsDictionary;
    std::vector<Ref<Collider>> collidersInFrags;  // one per frag, empty where a frag has none
    std::vector<Ref<Node>> childrenFrags;
    bool initialized = false;
    std::vector<std::string> materials;  // the work array every material switch fills
    bool isCopy = false;
    int pathId = 0;
    TaskHandle flashingTask;

    void Initialize();
    void Highlight();
    void SetColor(bool correct);
    void SetFlashing(bool v);
    // A copy of this piece for the drag pad's ray: trigger boxes twice the frag size when
    // `highlighted`, no colliders at all otherwise. The caller places it and its frags.
    BuildPiece* MakeRaycastedCopy(bool highlighted);
    const std::vector<Ref<Node>>& GetTRS() const { return childrenFrags; }
    void SetTRS(const std::vector<Ref<Node>>& children);
    void SetRS(const std::vector<Ref<Node>>& children);
    void SetColliderActive(bool v);
    void SetGainColliderActive(bool v);
    void InitializeGainCollider(const VertexPath& path, const PathPlacement& placement);
    void SnapEndPositionsToPath(const VertexPath& path, const PathPlacement& placement);
    void SetEndPositionToLastFrag();
    Node* GetPieceEndPosition() const;
    bool GetHasNoSlowdownOnEndCollider() const { return noSlowDownOnEndCollider; }
    float GetValueMultiplier() const { return scoreMultiplier; }
    GainCollider* GetGainCollider() const;
    void SetPathId(int id) { pathId = id; }
    int GetPathId() const { return pathId; }
    bool GetIsCopy() const { return isCopy; }

    void OnCreate() override;
    void Reflect(Fields& f) override;

private:
    void SwitchMaterials(const std::string& material);
    void ReplaceColliders();
    void RemoveColliders();
    Task COR_Flashing();

    bool flashingStarted_ = false;
};

}  // namespace rollworks
