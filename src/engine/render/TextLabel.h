// A text in the 3D scene (gain amounts, piece numbers): the text, its colour with alpha (the
// gain texts fade by it), the height of a line in world units, whether it turns to face the
// camera, and an outline that keeps it readable on any ground. It is drawn centred on its node
// with the shared font.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace rollworks {

class TextLabel : public Behaviour {
public:
    std::string text;
    Color color = Color::White();
    float size = 1;  // world units from one line to the next, before the node's scale
    bool faceCamera = true;
    bool bold = true;
    // Drawn around the glyphs when its alpha is above 0; it fades with the square of the text's alpha.
    Color outlineColor = Color::Clear();
    float outlineWidth = 0.06f;  // in units of `size`

    // Labels of the live scene that are enabled on active nodes.
    static const std::vector<TextLabel*>& Enabled();

    ~TextLabel() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Fields& f) override;

private:
    std::ptrdiff_t enabledSlot_ = -1;
};

}  // namespace rollworks
