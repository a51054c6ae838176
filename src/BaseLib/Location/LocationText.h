// A localised label: on the object of a text element (Text or RichText), it shows the text of
// `languageID` in the current language (LocationManager), formatted with its arguments, and puts the
// language's font on the label; it does so again whenever the language changes. `languageID` 0
// means the label's own text is kept (only the font follows the language).
//
// Life cycle: when its object is created (Awake) it takes the object's text element and its font,
// registers with LocationManager and shows its text; when the object is destroyed it unregisters.
// Layouts set `languageID` (RegisterLocationComponents). Copies (instantiation) copy `languageID`
// only; a copy shows the text of that id without arguments.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Support/Args.h"
#include "engine/Core/ComponentT.h"
#include "engine/Core/Object.h"
#include "engine/UI/TextGraphic.h"

namespace BaseLib {

class LocationText : public engine::ComponentT<LocationText> {
public:
    LocationText() = default;
    LocationText(const LocationText& other);

    int32_t languageID = 0;

    // The label's text element; nullptr when the object has none (or it is gone).
    engine::TextGraphic* Text() const { return m_text.Get(); }
    // Its identity, also after it is gone (the key of LocationManager's hash map).
    const engine::TextGraphic* TextElement() const { return m_text.Raw(); }
    // The label's own font name until the first refresh, then the name of the language's font (empty
    // when none is loaded).
    const std::string& UseFont() const { return _useFont; }
    const std::string& ExtContent() const { return _extContent; }
    const std::optional<engine::Args>& FormatArgs() const { return _args; }

    // Nothing when there are no arguments (nullopt or empty) and the id is the current one;
    // otherwise keeps the id and the arguments and shows the id's text formatted with them.
    void SetLanguageID(int32_t languageId, std::optional<engine::Args> args = std::nullopt);
    // Nothing when the id is the current one; otherwise keeps the id and `ext` and shows the id's
    // text followed by `ext`.
    void SetLanguageIDByExtContent(int32_t languageId, std::string ext);
    // Puts the current language's font on the label (when one is loaded) and, for an id other than
    // 0, shows the id's text again: formatted with the kept arguments, followed by the kept `ext`.
    void SwitchLanguage();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::TextGraphic> m_text;  // the Text property
    std::string _useFont;
    std::string _extContent;
    std::optional<engine::Args> _args;
};

}  // namespace BaseLib
