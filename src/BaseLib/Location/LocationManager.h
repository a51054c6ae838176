// Localisation: the language of the interface (the saved choice under "LanguageKey", else the
// device's language), that language's text table (LanguageConfig) and font, text look-ups by id, and
// the re-formatting of every localised label (LocationText) and image (LocationImage) when the
// language changes.
//
// Languages are numbered as engine::SystemLanguage; five are supported:
//
//   number  display name  table       image suffix  font file
//   10      English       "Lang_EN"   "_en"         "HYQiHei-80W.otf"
//   6       简体中文       "Lang_CN"   "_cn"         "HYQiHei-80W.otf"
//   41      繁體中文       "Lang_HK"   "_hk"         "HYQiHei-80W.otf"
//   23      한국어         "Lang_HN"   "_hn"         "HYQiHei-80W.otf"
//   22      日本語         "Lang_JPN"  "_jp"         "HYQiHei-80W.otf"
//
// Every other number is adjusted to one of these (AdjustLanguage). The table is read from
// "Config/Config0/<table>.bytes", the font from "Fonts/<font file>" (engine::FontAsset).
//
// The init stage awaits LoadConfigAndFontAsync once; SwitchLanguage changes the language later. When
// loads overlap (a switch while another is loading) the latest one decides: an earlier load that
// finishes later changes nothing.
//
// A single instance (SingleInstance). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "BaseLib/Location/LanguageConfig.h"
#include "BaseLib/Module/SingleInstance.h"
#include "engine/Support/Args.h"
#include "engine/Routines/CancellationScope.h"
#include "engine/Core/Object.h"
#include "engine/Routines/Task.h"
#include "engine/UI/FontAsset.h"
#include "engine/UI/Sprite.h"

namespace engine {
class TextGraphic;
}

namespace BaseLib {

class LocationText;
class LocationImage;

class LocationManager : public SingleInstance<LocationManager> {
    friend class SingleInstance<LocationManager>;

public:
    static constexpr const char* LANG_KEY = "LanguageKey";
    static constexpr const char* kMissingMark = "缺失";
    static constexpr int32_t kDefaultLanguage = 6;  // before the first load

    ~LocationManager();

    // InitCurrentLanguage, then LoadLanguageConfigAndFont.
    engine::Task<bool> LoadConfigAndFontAsync();
    // The current language: the integer preference "LanguageKey", else the device's language,
    // adjusted.
    void InitCurrentLanguage();
    // For the current language: sets the image suffix, stores the language under "LanguageKey" and
    // saves the preferences, loads the font (CurrentUseFont, nullptr when missing), then the text
    // table, whose rows replace the previous ones (a table the content does not list keeps them).
    // False when the table is damaged, or listed but not loadable (a damaged package): logged with
    // its path; the rows read before the damage stay.
    engine::Task<bool> LoadLanguageConfigAndFont();
    // Started and not awaited: for a language (adjusted) other than the current one, makes it current,
    // loads it, then refreshes every registered label, then every registered image, in registration
    // order. The same language does nothing.
    void SwitchLanguage(int32_t language);
    // True while a switch is loading.
    bool IsSwitching() const { return m_switching > 0; }

    // The text of the id in the current table; for an id without a row, the id followed by "缺失".
    std::string GetLanguage(int32_t key) const;
    // GetLanguage(key), composite-formatted with `args` when there are any (CompositeFormat); an item
    // that is bad (it names a missing argument, it is malformed) stays as written and is logged as a
    // warning. Without arguments (nullopt) the text is returned as stored, braces included.
    std::string FormatLanguage(int32_t key, const std::optional<engine::Args>& args = std::nullopt) const;

    // (language number, display name), in the order of the table above.
    std::vector<std::pair<int32_t, std::string>> GetSupportLanguages() const;
    // The display name of the current language, or "".
    std::string GetCurLanguageSpec() const;
    int32_t CurLanguage() const { return _curLanguage; }
    // The content path of the language's table ("Config/Config0/Lang_EN.bytes"); the language is
    // adjusted first.
    static std::string LanguageTablePath(int32_t language);
    // The device's language, not adjusted.
    static int32_t GetSystemLanguage();
    // 6, 10, 22, 23 and 41 stay; 40 becomes 6; anything else 10.
    static int32_t AdjustLanguage(int32_t language);

    // The font of the current language; nullptr until one was loaded (or when it was missing).
    const std::shared_ptr<engine::FontAsset>& CurrentUseFont() const { return m_currentUseFont; }
    // The image-name suffix of the current language ("_cn" until the first load).
    const std::string& LocationImageExt() const { return _locationImageExt; }

    // Localised labels: each once, in registration order; its text element's hash code maps to it
    // unless another label holds that code already (the first one keeps it). A label without a text
    // element is not registered.
    void RegisterLocationText(LocationText* label);
    void UnRegisterLocationText(LocationText* label);
    void RegisterLocationImage(LocationImage* image);
    void UnRegisterLocationImage(LocationImage* image);
    // The label registered under the hash code of its text element (HashCodeOf).
    bool TodoGetLocationTextByHashCode(int32_t hashCode, LocationText*& locationText) const;
    // The identity hash code of a text element.
    static int32_t HashCodeOf(const engine::TextGraphic* text);
    size_t LocationTextCount() const { return _allLocationTexts.size(); }
    size_t LocationImageCount() const { return _allLocationImages.size(); }

    // The sprite (by picture name, SpriteAtlasMgr) of `name` + the current image suffix.
    engine::Task<std::shared_ptr<const engine::Sprite>> LoadLocationSprite(const std::string& name) const;

private:
    LocationManager();
    engine::Task<> SwitchLanguageRoutine(int32_t language);

    int32_t _curLanguage = kDefaultLanguage;
    std::shared_ptr<engine::FontAsset> m_currentUseFont;
    std::unordered_map<int32_t, engine::Ref<LocationText>> _locationText2TextComponent;
    std::vector<engine::Ref<LocationText>> _allLocationTexts;
    std::vector<engine::Ref<LocationImage>> _allLocationImages;
    std::string _locationImageExt = "_cn";
    LanguageConfig _langCnConfig;

    uint64_t m_loadGeneration = 0;  // the latest LoadLanguageConfigAndFont
    int32_t m_switching = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    engine::CancellationScope m_scope;  // the switches
};

}  // namespace BaseLib
