// A set's own sky and daylight: while the set's node is on (its builds are being played), the
// main camera clears to the set's sky colour and the gameplay sun and ambient light take the
// set's colours, so a night set is dark and a candy set is pink behind the builds. The
// lights and the camera are shared by every set; each set puts its look on them as it comes on.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace rollworks {

class Camera;
class Light;

class SetLook : public Behaviour {
public:
    // Authored. A missing camera or light is left as it is.
    Ref<Camera> camera;
    Color sky{0.62f, 0.85f, 0.96f, 1};
    Ref<Light> sun;
    Color sunColor = Color::White();
    float sunIntensity = 1;
    Ref<Light> ambient;
    Color ambientColor = Color::White();
    Color ambientGround{0.35f, 0.33f, 0.3f, 1};
    float ambientIntensity = 1;

    void OnEnable() override;
    void Reflect(Fields& f) override;
};

}  // namespace rollworks
