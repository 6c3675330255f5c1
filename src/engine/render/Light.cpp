#include "engine/render/Light.h"

#include "engine/render/EnabledSet.h"

namespace rollworks {

const Light* Light::First(LightKind kind) {
    const Light* first = nullptr;
    // The set is unordered; the lowest id is the light made first, so the answer is stable.
    for (const Light* light : EnabledSet<Light>::Items())
        if (light->kind == kind && (!first || light->id() < first->id())) first = light;
    return first;
}

Light::~Light() {
    EnabledSet<Light>::Remove(enabledSlot_, &Light::enabledSlot_);
}

void Light::OnEnable() {
    EnabledSet<Light>::Add(this, enabledSlot_);
}

void Light::OnDisable() {
    EnabledSet<Light>::Remove(enabledSlot_, &Light::enabledSlot_);
}

void Light::Reflect(Fields& f) {
    f("kind", kind);
    f("color", color);
    f("intensity", intensity);
    f("groundColor", groundColor);
    f("shadows", shadows);
    f("shadowStrength", shadowStrength);
}

}  // namespace rollworks
