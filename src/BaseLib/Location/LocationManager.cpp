/*
 * Holds the current language and brings its font, text table and image suffix into use. A load
 * runs in steps with waits between them; after each wait it checks that the manager still exists
 * and that no newer load has begun. A switch runs such a load and then refreshes the registered
 * texts and images, which enter and leave the lists through the register methods. Text look-ups
 * read the shared rows of LanguageConfig, so they show the former language until the new table has
 * been read.
 */
#include "BaseLib/Location/LocationManager.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "BaseLib/ConfigHelper/ConfigManager.h"
#include "BaseLib/Location/CompositeFormat.h"
#include "BaseLib/Location/LocationImage.h"
#include "BaseLib/Location/LocationText.h"
#include "BaseLib/ResLoader/ResPathUtils.h"
#include "BaseLib/ResLoader/ResourceManager.h"
#include "BaseLib/SpriteAtlas/SpriteAtlasMgr.h"
#include "BaseLib/Utils/Logger.h"
#include "BaseLib/Utils/PlayerPreference.h"
#include "engine/Content/AssetLoaders.h"
#include "engine/Content/TextAsset.h"
#include "engine/Platform/Device.h"
#include "engine/UI/TextGraphic.h"

namespace BaseLib {

namespace {

// One supported language: its number, the name shown to players, its table, the suffix of its
// image names and its font file.
struct LanguageInfo {
    int32_t language;
    const char* displayName;
    const char* table;
    const char* imageExt;
    const char* fontFile;
};

// Each number AdjustLanguage can return needs a row here, because the callers use the row found
// after adjusting without a null check. The row order is also the order of GetSupportLanguages.
constexpr LanguageInfo kLanguages[] = {
    {10, "English", "Lang_EN", "_en", "HYQiHei-80W.otf"},
    {6, "简体中文", "Lang_CN", "_cn", "HYQiHei-80W.otf"},
    {41, "繁體中文", "Lang_HK", "_hk", "HYQiHei-80W.otf"},
    {23, "한국어", "Lang_HN", "_hn", "HYQiHei-80W.otf"},
    {22, "日本語", "Lang_JPN", "_jp", "HYQiHei-80W.otf"},
};

const LanguageInfo* FindLanguage(int32_t language) {
    for (const LanguageInfo& info : kLanguages)
        if (info.language == language) return &info;
    return nullptr;
}

}  // namespace

LocationManager::LocationManager() = default;

LocationManager::~LocationManager() {
    // Expires the weak pointers held by running routines before the scope is cancelled, so that
    // whatever the cancellation unwinds sees the manager as gone and leaves its members alone.
    m_alive.reset();
    m_scope.Cancel();
}

int32_t LocationManager::GetSystemLanguage() { return static_cast<int32_t>(engine::Device::GetSystemLanguage()); }

// Maps any number to one with a row in kLanguages: 40 shares the table of 6, and an unsupported
// number becomes 10, English.
int32_t LocationManager::AdjustLanguage(int32_t language) {
    switch (language) {
        case 6:
        case 10:
        case 22:
        case 23:
        case 41:
            return language;
        case 40:
            return 6;
        default:
            return 10;
    }
}

std::string LocationManager::LanguageTablePath(int32_t language) {
    const LanguageInfo* info = FindLanguage(language);
    if (!info) info = FindLanguage(AdjustLanguage(language));
    return ResPathUtils::GetConfigPath(info->table, ConfigManager::kConfigLevel);
}

engine::Task<bool> LocationManager::LoadConfigAndFontAsync() {
    InitCurrentLanguage();
    co_return co_await LoadLanguageConfigAndFont();
}

void LocationManager::InitCurrentLanguage() {
    // The saved choice is adjusted as well as the system language, since a stored number may have
    // no row.
    _curLanguage = AdjustLanguage(PlayerPreference::GetInt(LANG_KEY, GetSystemLanguage()));
}

engine::Task<bool> LocationManager::LoadLanguageConfigAndFont() {
    // Numbers this load. A later call raises the member, so after a wait the older load sees a
    // different number and ends without replacing the font or the rows.
    const uint64_t generation = ++m_loadGeneration;
    // Kept in the coroutine's own frame, so it can be tested after a wait even when the manager is
    // gone. It has to be tested before any member is read.
    std::weak_ptr<int> alive = m_alive;
    const LanguageInfo* info = FindLanguage(_curLanguage);
    if (!info) info = FindLanguage(AdjustLanguage(_curLanguage));
    // Suffix and saved choice are set before the first wait, so they hold even if the font or
    // table fails to load later.
    _locationImageExt = info->imageExt;
    PlayerPreference::SetInt(LANG_KEY, _curLanguage);
    PlayerPreference::Save();

    if (!engine::AssetLoaders::IsRegistered(engine::AssetKind::Font)) engine::FontAsset::RegisterLoader();
    std::shared_ptr<engine::FontAsset> font =
        co_await ResourceManager::LoadAssetAsync<engine::FontAsset>(ResPathUtils::GetFontPath(info->fontFile));
    if (alive.expired()) co_return false;
    if (generation != m_loadGeneration) co_return true;  // a later load decides
    m_currentUseFont = std::move(font);

    const std::string path = LanguageTablePath(_curLanguage);
    std::shared_ptr<engine::TextAsset> table = co_await ResourceManager::LoadAssetAsync<engine::TextAsset>(path);
    if (alive.expired()) co_return false;
    if (generation != m_loadGeneration) co_return true;
    if (!table && ResourceManager::AssetExists(path)) {
        // Listed in the content but not loadable: a damaged package, not a missing table.
        Logger::LogError("LocationManager.LoadLanguageConfigAndFont() => the language table " + path +
                         " is listed in the content but cannot be loaded");
        co_return false;
    }
    // A table that is absent or empty counts as success.
    if (!table || table->Size() == 0) co_return true;  // the rows of the previous language stay
    bool ok = false;
    // An exception while reading is logged and becomes a false result, so it does not reach the
    // routine awaiting this load.
    try {
        ok = _langCnConfig.Deserialize(table->Bytes());
    } catch (const std::exception& e) {
        Logger::LogError(fmt::format("LocationManager.LoadLanguageConfigAndFont() => {} threw while it was read: {}", path,
                                     e.what()));
    }
    if (!ok)
        Logger::LogError(fmt::format(
            "LocationManager.LoadLanguageConfigAndFont() => the language table {} could not be read; its rows may be "
            "incomplete",
            path));
    co_return ok;
}

void LocationManager::SwitchLanguage(int32_t language) { m_scope.Run(SwitchLanguageRoutine(language)); }

engine::Task<> LocationManager::SwitchLanguageRoutine(int32_t language) {
    language = AdjustLanguage(language);
    // Choosing the current language again loads and refreshes nothing. The comparison follows the
    // adjustment, so 40 is also ignored while 6 is current.
    if (language == _curLanguage) co_return;
    std::weak_ptr<int> alive = m_alive;
    // Counts the switch as running until the routine ends by whichever way out. The count is a
    // reference into the manager, so the destructor touches it only while the manager is alive.
    struct Busy {
        int32_t& count;
        std::weak_ptr<int> alive;
        ~Busy() {
            if (!alive.expired()) --count;
        }
    } busy{++m_switching, alive};
    _curLanguage = language;
    engine::Task<bool> load = LoadLanguageConfigAndFont();
    // Read after the call, because the load raises the number itself. A value taken before it
    // would not match below, and the refresh would be skipped.
    const uint64_t generation = m_loadGeneration;
    co_await load;
    if (alive.expired() || generation != m_loadGeneration) co_return;  // a later switch refreshes
    // Index loops re-reading the size: a refresh may register or unregister others.
    for (size_t i = 0; i < _allLocationTexts.size(); ++i)
        if (LocationText* label = _allLocationTexts[i].Get()) label->SwitchLanguage();
    // This only starts the image loads; the sprites may arrive after this routine has ended.
    for (size_t i = 0; i < _allLocationImages.size(); ++i)
        if (LocationImage* image = _allLocationImages[i].Get()) image->SwitchLanguage();
}

// A missing text shows its key followed by the mark, so the gap is visible on screen and can be
// traced to its id.
std::string LocationManager::GetLanguage(int32_t key) const {
    if (const LanguageDef* row = LanguageConfig::Get(key)) return row->Lang;
    return fmt::format("{}{}", key, kMissingMark);
}

std::string LocationManager::FormatLanguage(int32_t key, const std::optional<engine::Args>& args) const {
    std::string text = GetLanguage(key);
    // Without arguments the text is returned untouched, doubled braces included. An argument list
    // that is present but empty still goes through the formatter, which reduces "{{" to "{".
    if (!args) return text;
    std::string out;
    if (!CompositeFormat::Format(text, *args, out))
        Logger::LogWarning(fmt::format("LocationManager.FormatLanguage() => text {} has a bad format item for {} "
                                       "argument(s); it is shown as written: {}",
                                       key, args->size(), text));
    return out;
}

std::vector<std::pair<int32_t, std::string>> LocationManager::GetSupportLanguages() const {
    std::vector<std::pair<int32_t, std::string>> list;
    list.reserve(std::size(kLanguages));
    for (const LanguageInfo& info : kLanguages) list.emplace_back(info.language, info.displayName);
    return list;
}

std::string LocationManager::GetCurLanguageSpec() const {
    const LanguageInfo* info = FindLanguage(_curLanguage);
    return info ? info->displayName : "";
}

// Folds the upper half of the address into the lower: 0x123456789 becomes 0x23456789 ^ 0x1 =
// 0x23456788. Different elements can therefore share a hash.
int32_t LocationManager::HashCodeOf(const engine::TextGraphic* text) {
    const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(text));
    return static_cast<int32_t>(static_cast<uint32_t>(bits ^ (bits >> 32)));
}

void LocationManager::RegisterLocationText(LocationText* label) {
    if (!label || !label->TextElement()) return;
    auto same = [label](const engine::Ref<LocationText>& r) { return r.Raw() == label; };
    if (std::any_of(_allLocationTexts.begin(), _allLocationTexts.end(), same)) return;
    // The first label registered for a hash keeps the entry; a later one still joins the list and
    // is refreshed on a switch.
    _locationText2TextComponent.try_emplace(HashCodeOf(label->TextElement()), label);
    _allLocationTexts.emplace_back(label);
}

// The hash is worked out again from the label's text element, so a label must unregister while it
// still has the element it registered with, or its map entry stays behind. Unknown labels are
// ignored.
void LocationManager::UnRegisterLocationText(LocationText* label) {
    auto it = std::find_if(_allLocationTexts.begin(), _allLocationTexts.end(),
                           [label](const engine::Ref<LocationText>& r) { return r.Raw() == label; });
    if (it == _allLocationTexts.end()) return;
    _allLocationTexts.erase(it);
    // Only its own entry: another label on the same text element keeps the one it holds.
    auto entry = _locationText2TextComponent.find(HashCodeOf(label->TextElement()));
    if (entry != _locationText2TextComponent.end() && entry->second.Raw() == label) _locationText2TextComponent.erase(entry);
}

// A null or already registered image is ignored, so an image is refreshed once per switch.
void LocationManager::RegisterLocationImage(LocationImage* image) {
    if (!image) return;
    auto same = [image](const engine::Ref<LocationImage>& r) { return r.Raw() == image; };
    if (std::any_of(_allLocationImages.begin(), _allLocationImages.end(), same)) return;
    _allLocationImages.emplace_back(image);
}

void LocationManager::UnRegisterLocationImage(LocationImage* image) {
    auto it = std::find_if(_allLocationImages.begin(), _allLocationImages.end(),
                           [image](const engine::Ref<LocationImage>& r) { return r.Raw() == image; });
    if (it != _allLocationImages.end()) _allLocationImages.erase(it);
}

bool LocationManager::TodoGetLocationTextByHashCode(int32_t hashCode, LocationText*& locationText) const {
    locationText = nullptr;
    auto it = _locationText2TextComponent.find(hashCode);
    if (it == _locationText2TextComponent.end()) return false;
    // The entry may outlive its label; the reference then gives null and the look-up reports
    // failure.
    locationText = it->second.Get();
    return locationText != nullptr;
}

// The suffix is read at the call, so a sprite requested while a switch is still loading its table
// already belongs to the new language.
engine::Task<std::shared_ptr<const engine::Sprite>> LocationManager::LoadLocationSprite(const std::string& name) const {
    return SpriteAtlasMgr::Instance().LoadSprite(name + _locationImageExt);
}

}  // namespace BaseLib
