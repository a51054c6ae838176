/*
 * Keeps a label's text element showing the text of its id in the current language. Awake finds the
 * element, registers the label and draws it. Later the setters redraw it for a new id, and
 * LocationManager calls SwitchLanguage after a language change. What the setters keep is what
 * SwitchLanguage rebuilds the text from.
 */
#include "BaseLib/Location/LocationText.h"

#include "BaseLib/Location/LocationManager.h"
#include "BaseLib/Utils/Logger.h"

namespace BaseLib {

LocationText::LocationText(const LocationText& other) : ComponentT<LocationText>(other), languageID(other.languageID) {}

void LocationText::Awake() {
    m_text = GetComponent<engine::TextGraphic>();
    if (engine::TextGraphic* text = m_text.Get()) _useFont = text->Font();
    else Logger::LogMagenta("LocationText: the object '" + gameObject()->Name() + "' has no text element");
    LocationManager::Instance().RegisterLocationText(this);
    SwitchLanguage();
}

void LocationText::OnDestroy() { LocationManager::Instance().UnRegisterLocationText(this); }

void LocationText::SetLanguageID(int32_t languageId, std::optional<engine::Args> args) {
    // Arguments force a redraw even for the same id, as their values may differ. The same id
    // without arguments returns here, so the earlier arguments stay in use.
    if ((!args || args->empty()) && languageId == languageID) return;
    languageID = languageId;
    _args = std::move(args);
    _extContent.clear();  // the text is the id's formatted text alone now
    if (engine::TextGraphic* text = m_text.Get())
        text->SetText(LocationManager::Instance().FormatLanguage(languageID, _args));
}

void LocationText::SetLanguageIDByExtContent(int32_t languageId, std::string ext) {
    if (languageId == languageID) return;
    languageID = languageId;
    _extContent = std::move(ext);
    _args.reset();  // arguments kept for another id do not belong to this one
    if (engine::TextGraphic* text = m_text.Get())
        text->SetText(LocationManager::Instance().GetLanguage(languageID) + _extContent);
}

void LocationText::SwitchLanguage() {
    LocationManager& mgr = LocationManager::Instance();
    const auto& font = mgr.CurrentUseFont();
    engine::TextGraphic* text = m_text.Get();
    _useFont = font ? font->Name() : std::string();
    if (font && text) text->SetFont(_useFont);
    // Each setter clears what the other keeps, so at most one of arguments and extra text applies,
    // and this one expression rebuilds either form.
    if (languageID != 0 && text) text->SetText(mgr.FormatLanguage(languageID, _args) + _extContent);
}

}  // namespace BaseLib
