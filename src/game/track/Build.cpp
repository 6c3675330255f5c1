/*
 * Placement progress is kept as one index into piecesArray, and the scene is brought in line with
 * it. LoadActivePieces sets the index from outside and AddBuildPiece advances it by one; both then
 * go through ActivatePiece. Its first run snaps all pieces to their paths and gives them their
 * path ids, which the later lookups in pathsAndPiecesDictionary depend on. OnCreate must have
 * filled that map before either entry point is called.
 */
#include "game/track/Build.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/path/PathOwner.h"
#include "engine/path/VertexPath.h"
#include "game/track/BuildPiece.h"
#include "game/track/EndPathCollider.h"

namespace rollworks {

void Build::PathsAndPieces::Reflect(Fields& f) {
    // The sampled vertexPath is left out because it is fetched from pathOwner at run time.
    f("id", id);
    f("pathOwner", pathOwner);
    f("fallDownCollider", fallDownCollider);
    f("piecesArray", piecesArray);
}

void Build::OnCreate() {
    // A repeated id is an authoring error; the first record with it is kept.
    for (PathsAndPieces& record : pathsAndPiecesList) pathsAndPiecesDictionary.Insert(record.id, std::move(record));
    // The records have been moved from, so the list holds only empty shells; from here on lookups
    // go through the map.
    pathsAndPiecesList.clear();
    pathsAndPiecesList.shrink_to_fit();
}

void Build::OnDisable() {
    // The highlighted copy is a separate node made at run time, so it has to be destroyed here.
    // Listeners of onBuildPieceAdded are dropped too and must subscribe again after the build is
    // enabled anew.
    if (highlightedNextPiece) Destroy(highlightedNextPiece->node());
    highlightedNextPiece = nullptr;
    onBuildPieceAdded.RemoveAllListeners();
}

void Build::LoadActivePieces(int buildPieceIndex) {
    if (piecesArray.empty()) return;
    // A saved index past the pieces (an edited or damaged save) shows the whole build.
    currentPieceIndex = std::clamp(buildPieceIndex, 0, GetTotalPieceCount() - 1);
    // Runs before the later pieces are hidden. The next piece's highlighted copy is a node of its
    // own, so hiding the original leaves the copy visible. With eight pieces, an index of 12
    // becomes 7 and a negative one becomes 0.
    ActivatePiece(true);
    for (std::size_t i = static_cast<std::size_t>(currentPieceIndex) + 1; i < piecesArray.size(); ++i)
        if (piecesArray[i]) piecesArray[i]->node().SetActive(false);
}

void Build::AddBuildPiece(bool highlightNext) {
    // A complete build has no next piece to place.
    if (currentPieceIndex + 1 >= GetTotalPieceCount()) return;
    // The index moves first because ActivatePiece reads it. Listeners are told last, when the end
    // volume and the next highlight are already in place.
    currentPieceIndex += 1;
    ActivatePiece(highlightNext);
    onBuildPieceAdded.Invoke(piecesArray[static_cast<std::size_t>(currentPieceIndex)].get());
}

void Build::SnapBuildPieceInsidePositionsToPath() {
    for (auto& [id, record] : pathsAndPiecesDictionary) {
        if (!record.vertexPath && record.pathOwner) record.vertexPath = record.pathOwner->GetVertexPath();
        for (const Ref<BuildPiece>& piece : record.piecesArray) {
            if (!piece) continue;
            // The id is set even when the path has no geometry, since ActivatePiece finds a
            // piece's record by it.
            piece->SetPathId(id);
            if (!record.vertexPath) continue;
            piece->InitializeGainCollider(*record.vertexPath, prs);
            piece->SnapEndPositionsToPath(*record.vertexPath, prs);
        }
    }
    piecesInitialized = true;
}

void Build::MoveEndVolumeToPiece(PathsAndPieces& path, const BuildPiece& piece) {
    // If the volume, the path geometry or the end marker is absent, the volume stays where it is.
    const Node* end = piece.GetPieceEndPosition();
    if (!path.fallDownCollider || !path.vertexPath || !end) return;
    TimeOnPath record;
    path.fallDownCollider->node().SetWorldPosition(
        path.vertexPath->GetClosestPointOnPath(end->worldPosition(), prs, record));
}

void Build::ActivatePiece(bool highlightNext) {
    const auto current = static_cast<std::size_t>(currentPieceIndex);
    // Preparation is needed once per build; later calls only handle the piece at the current
    // index.
    if (!piecesInitialized) {
        SnapBuildPieceInsidePositionsToPath();
        // Ids run without gaps from 0, so a map of three records has side paths 1 and 2. Their end
        // volumes start at the first piece's end until a piece of their own is placed.
        const int pathCount = static_cast<int>(pathsAndPiecesDictionary.size());
        if (const BuildPiece* first = piecesArray[0].get())
            for (int id = 1; id < pathCount; ++id)
                if (PathsAndPieces* record = pathsAndPiecesDictionary.Find(id)) MoveEndVolumeToPiece(*record, *first);
        // Pieces already placed on the other paths end those paths; the last one on each decides.
        if (currentPieceIndex >= 1 && piecesArray[current]) {
            const int placedPath = piecesArray[current]->GetPathId();
            // Going in placement order lets later pieces overwrite earlier ones. With pieces on
            // paths 0, 0, 1, 0 and index 3, only piece 2 is handled here: it ends path 1, while
            // path 0 is ended by the current piece below.
            for (std::size_t i = 0; i < current; ++i) {
                BuildPiece* piece = piecesArray[i].get();
                if (!piece || piece->GetPathId() == placedPath) continue;
                piece->SetGainColliderActive(true);
                PathsAndPieces* record = pathsAndPiecesDictionary.Find(piece->GetPathId());
                if (!record) continue;
                if (record->fallDownCollider)
                    record->fallDownCollider->noSlowdown = piece->GetHasNoSlowdownOnEndCollider();
                MoveEndVolumeToPiece(*record, *piece);
            }
        }
    }
    BuildPiece* piece = piecesArray[current].get();
    if (!piece) return;
    PathsAndPieces* record = pathsAndPiecesDictionary.Find(piece->GetPathId());
    piece->node().SetActive(true);
    piece->SetGainColliderActive(true);
    // While pieces are still to come, the path ends at this piece, and the volume takes over its
    // slowdown setting.
    if (currentPieceIndex < GetTotalPieceCount() - 1) {
        if (record) {
            if (record->fallDownCollider) record->fallDownCollider->noSlowdown = piece->GetHasNoSlowdownOnEndCollider();
            MoveEndVolumeToPiece(*record, *piece);
        }
        if (highlightNext) highlightedNextPiece = HighlightNextPiece();
    } else if (record && record->fallDownCollider && record->vertexPath) {
        // The whole path is built: its end volume goes to time 1, which the loop rule wraps to
        // the path's start.
        TimeOnPath at;
        record->fallDownCollider->node().SetWorldPosition(
            record->vertexPath->GetPointAtTime(1, EndOfPathInstruction::Loop, prs, at));
    }
}

BuildPiece* Build::HighlightNextPiece() {
    BuildPiece* next = GetNextPiece();
    if (!next) return nullptr;
    // The copy comes back with the local placement of its rendered frags reset, which is why
    // SetTRS is needed further down.
    BuildPiece* copy = next->MakeRaycastedCopy(true);
    if (!copy) return nullptr;
    Node& copyNode = copy->node();
    // The parent is set before the local scale and position, because those values are relative to
    // it.
    copyNode.SetParent(next->node().parent(), true);
    copyNode.SetLocalScale(next->node().localScale());
    copyNode.SetLocalPosition(glm::vec3(0));
    copy->SetTRS(next->GetTRS());
    // The original may be hidden, and a clone of it would be hidden too.
    copyNode.SetActive(true);
    copy->Highlight();
    return copy;
}

BuildPiece* Build::GetHighlightedPiece() const {
    return highlightedNextPiece.get();
}

Node* Build::GetBuildCenterTransform() const {
    return buildCenterTransform.get();
}

BuildPiece* Build::GetNextPiece() const {
    // Past the last piece the range check in GetBuildPiece turns this into null, which callers
    // read as a complete build.
    return GetBuildPiece(currentPieceIndex + 1);
}

BuildPiece* Build::GetBuildPiece(int i) const {
    if (i < 0 || i >= GetTotalPieceCount()) return nullptr;
    return piecesArray[static_cast<std::size_t>(i)].get();
}

PathOwner* Build::GetMainPath() const {
    // The main path is the record with id 0; a build without one yields null.
    const PathsAndPieces* main = pathsAndPiecesDictionary.Find(0);
    return main ? main->pathOwner.get() : nullptr;
}

void Build::SetBuildPieceEndPositionsToChildren() {
    for (const Ref<BuildPiece>& piece : piecesArray)
        if (piece) piece->SetEndPositionToLastFrag();
}

void Build::Reflect(Fields& f) {
    f("ownFov", ownFov);
    f("firstGainLapTime", firstGainLapTime);
    f("buildCenterTransform", buildCenterTransform);
    f("piecesArray", piecesArray);
    f("pathsAndPiecesList", pathsAndPiecesList);
    f("onBuildPieceAdded", onBuildPieceAdded);
    f.Method("LoadActivePieces", &Build::LoadActivePieces);
    f.Method("AddBuildPiece", &Build::AddBuildPiece);
    f.Method("SetBuildPieceEndPositionsToChildren", &Build::SetBuildPieceEndPositionsToChildren);
}

}  // namespace rollworks
