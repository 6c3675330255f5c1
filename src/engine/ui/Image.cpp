/*
 * Works out which part of the image is shown: a cropped screen box for straight fills, a start
 * angle and sweep for radial ones. Both rest on fillAmount(), which limits the stored value on
 * every read.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiRect.h"

namespace rollworks {

float Image::fillAmount() const {
    // NaN from authored data or arithmetic reads as empty rather than poisoning the draw.
    if (std::isnan(fillAmount_)) return 0;
    return std::clamp(fillAmount_, 0.0f, 1.0f);
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0 : std::clamp(amount, 0.0f, 1.0f);
}

UiBox Image::FilledBox() const {
    const UiRect* r = rect();
    if (!r) return {};
    UiBox box = r->screenBox();
    if (type != ImageType::Filled || fillMethod == FillMethod::Radial360) return box;
    const float fill = fillAmount();
    if (fillMethod == FillMethod::Horizontal) {
        // For a box from 100 to 300 and a fill of 0.25 the width is 50: 250 to 300 from the right,
        // 100 to 150 with any other origin.
        const float width = box.size().x * fill;
        if (fillOrigin == FillOrigin::Right)
            box.min.x = box.max.x - width;
        else
            box.max.x = box.min.x + width;
    } else {
        const float height = box.size().y * fill;
        if (fillOrigin == FillOrigin::Top)
            box.min.y = box.max.y - height;
        else
            box.max.y = box.min.y + height;
    }
    return box;
}

float Image::RadialStartDegrees() const {
    switch (fillOrigin) {
        case FillOrigin::Right:
            return 0;
        case FillOrigin::Top:
            return 90;
        case FillOrigin::Left:
            return 180;
        case FillOrigin::Bottom:
            return 270;
    }
    return 270;
}

float Image::RadialSweepDegrees() const {
    // A clockwise fill of 0.25 from the top starts at 90 and sweeps -90, ending at 0, on the
    // right.
    const float sweep = 360.0f * fillAmount();
    return fillClockwise ? -sweep : sweep;
}

void Image::Reflect(Fields& f) {
    Graphic::Reflect(f);
    f("sprite", sprite);
    f("type", type);
    f("fillMethod", fillMethod);
    f("fillOrigin", fillOrigin);
    f("fillClockwise", fillClockwise);
    // Binds the raw field, past SetFillAmount's clamp, which is why fillAmount() clamps again.
    f("fillAmount", fillAmount_);
}

}  // namespace rollworks
