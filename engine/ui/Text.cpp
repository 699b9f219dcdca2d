/*
 * Copies the label's text and style into its draw item, with the font size converted to screen
 * pixels.
 */
#include "engine/ui/Text.h"

#include "engine/ui/UIDrawList.h"

namespace Engine::UI {

void Text::FillDrawItem(UIDrawItem& item, float canvasScale) const {
    item.kind = UIDrawItem::Kind::Text;
    item.text = text;
    item.fontSize = static_cast<float>(fontSize) * canvasScale;
    item.fontStyle = fontStyle;
    item.alignment = alignment;
}

}  // namespace Engine::UI
