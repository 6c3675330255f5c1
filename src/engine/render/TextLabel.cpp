/*
 * Keeps the shared list of enabled labels current from the enable and disable hooks and the
 * destructor, and names the label's fields for reflection.
 */
#include "engine/render/TextLabel.h"

#include "engine/core/Reflect.h"
#include "engine/render/EnabledSet.h"

namespace rollworks {

const std::vector<TextLabel*>& TextLabel::Enabled() {
    return EnabledSet<TextLabel>::Items();
}

TextLabel::~TextLabel() {
    // A label destroyed while still listed would leave a dangling pointer in Enabled(); one never
    // enabled gets here with slot -1.
    EnabledSet<TextLabel>::Remove(enabledSlot_, &TextLabel::enabledSlot_);
}

void TextLabel::OnEnable() {
    EnabledSet<TextLabel>::Add(this, enabledSlot_);
}

void TextLabel::OnDisable() {
    EnabledSet<TextLabel>::Remove(enabledSlot_, &TextLabel::enabledSlot_);
}

void TextLabel::Reflect(Fields& f) {
    f("text", text);
    f("color", color);
    f("size", size);
    f("faceCamera", faceCamera);
    f("bold", bold);
    f("outlineColor", outlineColor);
    f("outlineWidth", outlineWidth);
}

}  // namespace rollworks
