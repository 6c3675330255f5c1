// A light of the scene: the directional light (sun) that shines along its node's forward axis
// and may cast shadows, or the hemispheric ambient light (sky colour from above, ground colour
// from below). The renderer uses the first enabled light of each kind.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Reflect.h"

namespace rollworks {

enum class LightKind { Directional, Ambient };

class Light : public Behaviour {
public:
    LightKind kind = LightKind::Directional;
    Color color = Color::White();  // the sun's colour, or the ambient sky colour
    float intensity = 1;
    Color groundColor{0.35f, 0.33f, 0.3f, 1};  // ambient only
    bool shadows = true;                       // directional only
    float shadowStrength = 0.7f;               // 0 no darkening, 1 black shadows

    // The first enabled light of that kind in the live scene, or nullptr.
    static const Light* First(LightKind kind);

    ~Light() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Fields& f) override;

private:
    std::ptrdiff_t enabledSlot_ = -1;
};

}  // namespace rollworks

ROLLWORKS_ENUM_NAMES(rollworks::LightKind, "Directional", "Ambient");
