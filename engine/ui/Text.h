#pragma once
// Text: a label drawn inside its rectangle with the engine's font.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace Engine::UI {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;  // canvas units
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;

    Text() { color = Color(0.196f, 0.196f, 0.196f, 1.0f); }

    void FillDrawItem(UIDrawItem& item, float canvasScale) const override;
};

}  // namespace Engine::UI
