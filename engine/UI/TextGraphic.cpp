#include "engine/UI/TextGraphic.h"

#include "engine/Core/RectTransform.h"

namespace engine {

TextMeasure::Style TextGraphic::MeasureStyle() const {
    TextMeasure::Style s;
    s.fontSize = m_fontSize;
    s.richText = m_richText;
    return s;
}

size_t TextGraphic::VisibleLength() const {
    return TextMeasure::CodePointCount(m_richText ? TextMeasure::StripTags(m_text) : m_text);
}

float TextGraphic::PreferredWidth() const { return TextMeasure::Measure(m_text, MeasureStyle(), 0).x; }

float TextGraphic::PreferredHeight() const {
    float wrap = 0;
    if (Wraps())
        if (RectTransform* rt = rectTransform()) wrap = rt->GetRect().width;
    return TextMeasure::Measure(m_text, MeasureStyle(), wrap).y;
}

}  // namespace engine
