/*
 * Writes the authored look into the camera and lights each time the component is enabled. Nothing
 * is put back on disabling, so the values stay until another look or other code overwrites them.
 * The three references are checked separately, so one missing leaves the others working.
 */
#include "game/track/SetLook.h"

#include "engine/core/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace rollworks {

void SetLook::OnEnable() {
    if (camera) camera->background = sky;
    if (sun) {
        sun->color = sunColor;
        sun->intensity = sunIntensity;
    }
    if (ambient) {
        ambient->color = ambientColor;
        ambient->groundColor = ambientGround;
        ambient->intensity = ambientIntensity;
    }
}

void SetLook::Reflect(Fields& f) {
    f("camera", camera);
    f("sky", sky);
    f("sun", sun);
    f("sunColor", sunColor);
    f("sunIntensity", sunIntensity);
    f("ambient", ambient);
    f("ambientColor", ambientColor);
    f("ambientGround", ambientGround);
    f("ambientIntensity", ambientIntensity);
}

}  // namespace rollworks
