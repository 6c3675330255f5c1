// One marble-run structure of a set: its pieces in placement order, grouped by the path they
// lie on. The first time it is shown it puts every piece's gate and end marker on its path;
// each time it restores the placed pieces, moves each path's end volume to the end of what is
// built on it and offers a highlighted copy of the next piece as the target for placing it.
// The progression shows it while it is the current build of its set and hides it otherwise.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/path/PathPlacement.h"
#include "game/core/OrderedMap.h"

namespace rollworks {

class BuildPiece;
class EndPathCollider;
class Node;
class PathOwner;
class VertexPath;

class Build : public Behaviour {
public:
    // One path of the build with its end volume and the pieces that lie on it.
    struct PathsAndPieces {
        int id = 0;  // 0 for the main path, then 1, 2, ... without gaps
        Ref<PathOwner> pathOwner;
        Ref<EndPathCollider> fallDownCollider;
        std::vector<Ref<BuildPiece>> piecesArray;
        std::shared_ptr<const VertexPath> vertexPath;  // taken from pathOwner when first prepared
        void Reflect(Fields& f);
    };

    // Authored.
    float ownFov = 0;
    float firstGainLapTime = 0;
    Ref<Node> buildCenterTransform;
    std::vector<Ref<BuildPiece>> piecesArray;        // every piece in placement order
    std::vector<PathsAndPieces> pathsAndPiecesList;  // moved into the map at creation

    OrderedMap<int, PathsAndPieces> pathsAndPiecesDictionary;
    int currentPieceIndex = 0;  // pieces 0 to currentPieceIndex are placed
    Signal<BuildPiece*> onBuildPieceAdded;
    PathPlacement prs;  // all zero: the queries answer in the paths' own placement
    Ref<BuildPiece> highlightedNextPiece;
    bool piecesInitialized = false;

    void LoadActivePieces(int buildPieceIndex);
    void AddBuildPiece(bool highlightNext);
    BuildPiece* GetNextPiece() const;
    BuildPiece* GetHighlightedPiece() const;
    int GetBuildPieceIndex() const { return currentPieceIndex; }
    int GetTotalPieceCount() const { return static_cast<int>(piecesArray.size()); }
    BuildPiece* GetBuildPiece(int i) const;
    PathOwner* GetMainPath() const;
    float GetFirstGainLapTime() const { return firstGainLapTime; }
    float GetFovValue() const { return ownFov; }
    Node* GetBuildCenterTransform() const;
    // Authoring aid: every piece's end marker to its last child.
    void SetBuildPieceEndPositionsToChildren();

    void OnCreate() override;
    void OnDisable() override;
    void Reflect(Fields& f) override;

private:
    void SnapBuildPieceInsidePositionsToPath();
    void ActivatePiece(bool highlightNext);
    BuildPiece* HighlightNextPiece();
    // Moves the end volume of `path` to the point of its path nearest to `piece`'s end.
    void MoveEndVolumeToPiece(PathsAndPieces& path, const BuildPiece& piece);
};

}  // namespace rollworks
