// A sprite drawn in its rectangle, plain or filled: a filled image shows only the part given
// by its fill amount, horizontally, vertically or radially (a clock wipe around the centre).
// Sprites are names; the renderer looks them up. Hit-testing always uses the whole rectangle.
#pragma once

#include <string>

#include "engine/core/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiBox.h"

namespace rollworks {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a fill starts: horizontal fills from the left or right, vertical from the bottom or
// top, radial from the bottom, right, top or left of the centre.
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public Graphic {
public:
    std::string sprite;  // empty: a plain rectangle of the colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;  // radial fills only

    // Always within [0, 1], also when authored data holds another value.
    float fillAmount() const;
    void SetFillAmount(float amount);

    // The part of the rectangle shown, in screen pixels: the whole box unless the image is
    // filled horizontally or vertically.
    UiBox FilledBox() const;
    // Radial fill: the wedge starts at this angle (degrees, counter-clockwise from +x, around
    // the box centre) and sweeps RadialSweepDegrees(): 360 x fill, negative when clockwise.
    float RadialStartDegrees() const;
    float RadialSweepDegrees() const;

    void Reflect(Fields& f) override;

private:
    float fillAmount_ = 1;
};

}  // namespace rollworks

ROLLWORKS_ENUM_NAMES(rollworks::ImageType, "Simple", "Filled");
ROLLWORKS_ENUM_NAMES(rollworks::FillMethod, "Horizontal", "Vertical", "Radial360");
ROLLWORKS_ENUM_NAMES(rollworks::FillOrigin, "Left", "Right", "Bottom", "Top");
