// Base of the two text elements (Text, RichText): the text as set (rich-text tags such as
// <color=#FF0000>, <b>, <size=40> are kept verbatim; they only take no room when measured), the font
// by name, the font size, the alignment and the line spacing. Its preferred size is the measured
// text (TextMeasure): the unwrapped width, and the height wrapped at the current width when the
// element wraps.
#pragma once

#include <string>

#include "engine/UI/Graphic.h"
#include "engine/UI/ILayoutElement.h"
#include "engine/UI/TextAnchor.h"
#include "engine/UI/TextMeasure.h"

namespace engine {

class TextGraphic : public Graphic, public ILayoutElement {
public:
    const std::string& GetText() const { return m_text; }
    virtual void SetText(std::string text) { m_text = std::move(text); }
    const std::string& Font() const { return m_font; }
    void SetFont(std::string font) { m_font = std::move(font); }
    float FontSize() const { return m_fontSize; }
    void SetFontSize(float size) { m_fontSize = size > 0 ? size : 0; }
    TextAnchor Alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor a) { m_alignment = a; }
    bool RichTextEnabled() const { return m_richText; }
    void SetRichTextEnabled(bool on) { m_richText = on; }
    // Code points of the text as shown (tags removed when rich text is on).
    size_t VisibleLength() const;

    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;

    // How the text is measured; each element maps its own spacing settings.
    virtual TextMeasure::Style MeasureStyle() const;
    virtual bool Wraps() const { return true; }

protected:
    TextGraphic() = default;
    TextGraphic(const TextGraphic&) = default;

    std::string m_text;
    std::string m_font;
    float m_fontSize = 14;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_richText = true;
};

}  // namespace engine
