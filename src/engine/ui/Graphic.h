// Base of the widgets that draw (images, texts): a colour, whether it catches the pointer,
// and the tint a button applies to it. It is placed by the UiRect on the same node.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace rollworks {

class UiRect;

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    // Whether the pointer can hit this graphic; when false the pointer passes through it.
    bool raycastTarget = true;
    // Set by a Button that uses this graphic as its target; white otherwise.
    Color tint = Color::White();

    // The colour to draw with: the colour multiplied by the tint.
    Color DrawColor() const { return Tinted(color); }
    // Any other colour of this graphic (a rich-text run's) with the tint applied.
    Color Tinted(const Color& c) const { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }

    // The UiRect on this node, or nullptr (then nothing is drawn or hit).
    UiRect* rect() const;

    void Reflect(Fields& f) override;
};

}  // namespace rollworks
