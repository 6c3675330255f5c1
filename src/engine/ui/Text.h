// An interface text label: the text, its font size, alignment in the rectangle and colour.
// The rich-text tags are read into styled runs, which is what the renderer lays out and draws
// (it measures glyphs and wraps lines).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextRun.h"

namespace rollworks {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    std::string text;
    std::string font;     // font name; empty for the default font
    float fontSize = 36;  // canvas units
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool richText = true;  // read the tags; when false they show as typed
    bool wrap = true;      // break lines at the rectangle's width
    // The label's own weight: every run is bold, so a text that code rewrites without tags
    // keeps the weight it was authored with.
    bool bold = false;

    // The styled runs of the current text, read again whenever the text or style changed.
    const std::vector<TextRun>& runs() const;
    // The text without its tags.
    std::string PlainText() const;

    void Reflect(Fields& f) override;

private:
    mutable std::vector<TextRun> runs_;
    mutable std::string parsedText_;
    mutable Color parsedColor_;
    mutable float parsedSize_ = -1;
    mutable bool parsedRich_ = true;
    mutable bool parsedBold_ = false;
};

}  // namespace rollworks

ROLLWORKS_ENUM_NAMES(rollworks::TextAlignment, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                     "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
