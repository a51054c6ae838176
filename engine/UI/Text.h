// The plain text element: font, size, style, line spacing (a factor), alignment and overflow. Rich
// text tags are on unless switched off. Outline and shadow come from Outline / Shadow components on
// the same object.
#pragma once

#include "engine/Core/ComponentT.h"
#include "engine/UI/TextGraphic.h"

namespace engine {

class Text : public ComponentT<Text, TextGraphic> {
public:
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    Text() { m_font = "Arial"; }

    FontStyle GetFontStyle() const { return m_fontStyle; }
    void SetFontStyle(FontStyle s) { m_fontStyle = s; }
    float LineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float f) { m_lineSpacing = f; }
    HorizontalWrapMode HorizontalOverflow() const { return m_horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { m_horizontalOverflow = m; }
    VerticalWrapMode VerticalOverflow() const { return m_verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode m) { m_verticalOverflow = m; }

    TextMeasure::Style MeasureStyle() const override {
        TextMeasure::Style s = TextGraphic::MeasureStyle();
        s.lineSpacing = m_lineSpacing;
        return s;
    }
    bool Wraps() const override { return m_horizontalOverflow == HorizontalWrapMode::Wrap; }

private:
    FontStyle m_fontStyle = FontStyle::Normal;
    float m_lineSpacing = 1;
    HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Truncate;
};

}  // namespace engine
