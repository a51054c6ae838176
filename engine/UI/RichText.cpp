/*
 * Manages which font material a text uses: the shared one, or an own instance that takes
 * precedence once it exists. Reading a property never creates the instance, while the setters in
 * the header do so through FontMaterial().
 */
#include "engine/UI/RichText.h"

namespace engine {

// The own material is cloned rather than shared, so changing the copy's outline leaves the source
// text alone.
RichText::RichText(const RichText& o)
    : ComponentT<RichText, TextGraphic>(o),
      m_characterSpacing(o.m_characterSpacing),
      m_lineSpacing(o.m_lineSpacing),
      m_wordWrapping(o.m_wordWrapping),
      m_fontMaterial(o.m_fontMaterial ? std::make_shared<Material>(*o.m_fontMaterial) : nullptr) {}

void RichText::SetFontSharedMaterial(std::shared_ptr<Material> m) {
    SetMaterial(std::move(m));
    m_fontMaterial.reset();
}

Material& RichText::FontMaterial() {
    if (!m_fontMaterial) {
        const auto& shared = GetMaterial();
        m_fontMaterial = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>(m_font + " Material");
    }
    return *m_fontMaterial;
}

float RichText::ReadFloat(const char* prop) const {
    if (m_fontMaterial) return m_fontMaterial->GetFloat(prop);
    return GetMaterial() ? GetMaterial()->GetFloat(prop) : 0.0f;
}

Color RichText::ReadColor(const char* prop) const {
    if (m_fontMaterial) return m_fontMaterial->GetColor(prop);
    return GetMaterial() ? GetMaterial()->GetColor(prop) : Color::Clear();
}

}  // namespace engine
