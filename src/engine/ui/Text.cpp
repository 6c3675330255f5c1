/*
 * Builds a label's runs on demand and keeps them with copies of the fields they were built from,
 * so a repeated call with unchanged fields costs a few comparisons and no parsing.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RichText.h"

namespace rollworks {

const std::vector<TextRun>& Text::runs() const {
    if (parsedText_ != text || parsedColor_ != color || parsedSize_ != fontSize || parsedRich_ != richText ||
        parsedBold_ != bold) {
        runs_ = richText ? RichText::Parse(text, color, fontSize) : RichText::Plain(text, color, fontSize);
        // Applied after parsing, so neighbouring runs that differed just in weight stay separate.
        if (bold)
            for (TextRun& run : runs_) run.bold = true;
        parsedText_ = text;
        parsedColor_ = color;
        parsedSize_ = fontSize;
        parsedRich_ = richText;
        parsedBold_ = bold;
    }
    return runs_;
}

std::string Text::PlainText() const {
    std::string plain;
    for (const TextRun& run : runs()) plain += run.text;
    return plain;
}

void Text::Reflect(Fields& f) {
    Graphic::Reflect(f);
    f("text", text);
    f("font", font);
    f("fontSize", fontSize);
    f("alignment", alignment);
    f("richText", richText);
    f("wrap", wrap);
    f("bold", bold);
}

}  // namespace rollworks
