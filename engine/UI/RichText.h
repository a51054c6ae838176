// The rich text element of the screens: text with tags kept verbatim, font by name, size, character
// spacing and line spacing (both in hundredths of an em, added), word wrapping, and the outline and
// underlay look of its font material.
//
// `FontSharedMaterial` is the material shared by every text with that font; `FontMaterial` is this
// text's own instance, made as a copy of the shared one on first use (or of an empty material named
// after the font). The outline width and underlay dilation are properties of that instance
// ("_OutlineWidth", "_UnderlayDilate"); copies of the element get copies of the instance.
#pragma once

#include <memory>

#include "engine/Core/ComponentT.h"
#include "engine/Rendering/Material.h"
#include "engine/UI/TextGraphic.h"

namespace engine {

class RichText : public ComponentT<RichText, TextGraphic> {
public:
    static constexpr const char* kOutlineWidth = "_OutlineWidth";
    static constexpr const char* kOutlineColor = "_OutlineColor";
    static constexpr const char* kUnderlayDilate = "_UnderlayDilate";
    static constexpr const char* kUnderlayColor = "_UnderlayColor";

    RichText() { m_fontSize = 36; }
    RichText(const RichText& o);

    float CharacterSpacing() const { return m_characterSpacing; }
    void SetCharacterSpacing(float s) { m_characterSpacing = s; }
    float LineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float s) { m_lineSpacing = s; }
    bool EnableWordWrapping() const { return m_wordWrapping; }
    void SetEnableWordWrapping(bool on) { m_wordWrapping = on; }

    const std::shared_ptr<Material>& FontSharedMaterial() const { return GetMaterial(); }
    void SetFontSharedMaterial(std::shared_ptr<Material> m);  // drops the own instance
    Material& FontMaterial();
    bool HasOwnFontMaterial() const { return m_fontMaterial != nullptr; }

    // Shortcuts to the own material's properties (read from the shared one while there is none).
    float OutlineWidth() const { return ReadFloat(kOutlineWidth); }
    void SetOutlineWidth(float w) { FontMaterial().SetFloat(kOutlineWidth, w); }
    Color OutlineColor() const { return ReadColor(kOutlineColor); }
    void SetOutlineColor(Color c) { FontMaterial().SetColor(kOutlineColor, c); }
    float UnderlayDilate() const { return ReadFloat(kUnderlayDilate); }
    Color UnderlayColor() const { return ReadColor(kUnderlayColor); }
    void SetUnderlayDilate(float d) { FontMaterial().SetFloat(kUnderlayDilate, d); }

    TextMeasure::Style MeasureStyle() const override {
        TextMeasure::Style s = TextGraphic::MeasureStyle();
        s.characterSpacing = m_fontSize * m_characterSpacing / 100;
        s.lineSpacing = 1 + m_lineSpacing / 100;
        return s;
    }
    bool Wraps() const override { return m_wordWrapping; }

private:
    float ReadFloat(const char* prop) const;
    Color ReadColor(const char* prop) const;

    float m_characterSpacing = 0;
    float m_lineSpacing = 0;
    bool m_wordWrapping = true;
    std::shared_ptr<Material> m_fontMaterial;
};

}  // namespace engine
