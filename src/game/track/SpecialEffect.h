// The special piece: when a ball passes, the piece hides behind a shaking copy of its own mesh,
// with a blast effect and a sound, and shows itself again once the shake is over. It pays
// nothing; the piece's gain gate does. Drag copies of the piece drop it at their start.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rollworks {

class BuildPiece;
class MeshHolder;
class MeshRenderer;
class Node;

class SpecialEffect : public Behaviour {
public:
    static constexpr const char* MEASURE_PATH_BALL_TAG = "MeasurePathBall";
    static constexpr const char* BLAST_EFFECT_PARTICLE_NAME = "BlastEffect";
    static constexpr const char* SPECIALPIECE_SOUND = "SpecialPiece";

    Ref<Node> piece;  // authored; the visible part whose mesh is copied
    Ref<BuildPiece> buildPiece;
    Ref<Node> pieceCopy;
    Ref<MeshRenderer> pieceRenderer;
    Ref<MeshHolder> pieceFilter;
    float shakeStrenght = 0;
    float shakeDuration = 0;
    int shakeVibration = 0;
    bool animationStarted = false;

    void OnStart() override;
    void OnTriggerEntry(Collider& other) override;
    void Reflect(Fields& f) override;

private:
    void EndShake();
};

}  // namespace rollworks
