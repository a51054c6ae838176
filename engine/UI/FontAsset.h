// A font loaded from a content package (asset kind "font"): the name that text elements use for it
// (TextGraphic::SetFont) and its metadata. The glyphs belong to the renderer (headless content
// carries a placeholder), so only the description is kept.
//
// Asset bytes: UTF-8 JSON
//
//   {"name": "HYQiHei-80W", "family": "HYQiHei", "style": "80W", "lineHeight": 1.2}
//
// `name` is required and not empty; `family` (default: the name) and `style` (default "Regular")
// are texts; `lineHeight` (default 1) is the line height as a factor of the font size, a finite
// number above 0 and at most 10. "comment" keys are ignored; anything else is refused as a whole
// (Parse answers nullptr with the reason).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Content/Asset.h"

namespace engine {

class FontAsset final : public Asset {
public:
    FontAsset(std::string path, std::string name, std::string family, std::string style, float lineHeight);

    // The name text elements use (TextGraphic::Font).
    const std::string& Name() const { return m_name; }
    const std::string& Family() const { return m_family; }
    const std::string& Style() const { return m_style; }
    float LineHeight() const { return m_lineHeight; }

    // The font described by `json`, or nullptr with the reason in `error`. `path` is the asset path.
    static std::shared_ptr<FontAsset> Parse(std::string path, std::string_view json, std::string& error);
    // Registers the loader of the kind "font" (replacing any other): the asset becomes a FontAsset, a
    // refused one is logged with its path and package and gives nothing.
    static void RegisterLoader();

private:
    std::string m_name;
    std::string m_family;
    std::string m_style;
    float m_lineHeight = 1;
};

}  // namespace engine
