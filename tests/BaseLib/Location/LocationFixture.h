// Shared by the localisation tests: the scripted resource loader holding a font, the five language
// tables (five rows each), an atlas index and an atlas of localised pictures; the preferences in a
// temporary data folder; every manager fresh around each test.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "BaseLib/AssetBundle/ContentFolderFixture.h"
#include "BaseLib/Location/LanguageConfig.h"
#include "BaseLib/Location/LocationManager.h"
#include "BaseLib/SpriteAtlas/ScriptedResourceLoader.h"
#include "BaseLib/SpriteAtlas/SpriteAtlasMgr.h"
#include "engine/Platform/Paths.h"
#include "engine/Platform/Preferences.h"
#include "engine/UI/Sprite.h"

namespace loctest {

// A language table file: the row count, then each row's ID and its text field.
inline std::string LanguageRows(const std::vector<std::pair<int32_t, std::string>>& rows) {
    std::string out;
    // Writes the low byte first whatever the machine's own byte order, so 5 becomes 05 00 00 00.
    // The unsigned cast keeps the shift well defined for negative values.
    auto put32 = [&](int32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff);
    };
    put32(static_cast<int32_t>(rows.size()));
    for (const auto& [id, text] : rows) {
        put32(id);
        // The length counts bytes, not characters, in two bytes with the low one first: "确定" takes
        // 6 bytes in UTF-8 and is stored as 06 00 and then the text. A text must therefore stay
        // below 65536 bytes.
        out += static_cast<char>(text.size() & 0xff);
        out += static_cast<char>((text.size() >> 8) & 0xff);
        out += text;
    }
    return out;
}

constexpr const char* kFontPath = "Fonts/HYQiHei-80W.otf";
inline std::string TablePath(const std::string& table) { return "Config/Config0/" + table + ".bytes"; }

// Puts a scripted loader behind the ResourceManager, so a test can replace, remove, damage or hold
// back single files by path and count the loads, without any content packages.
class LocationFixture : public contentfolder::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        engine::Paths::SetDataRoot((temp / "prefs").string());
        engine::Preferences::ReloadForTests();
        // Clears what an earlier test loaded before the new loader goes in, so that no rows,
        // sprites or language are left from the old one.
        ResetManagers();
        loader = std::make_shared<ScriptedResourceLoader>();
        loader->Put(kFontPath, engine::AssetKind::Font, R"({"name": "HYQiHei-80W", "family": "HYQiHei"})");
        // The position of a text sets its ID, so the order must be the same in each table: 3 is
        // the level pattern with one argument, 4 the gold pattern with two, 5 the language's own
        // name.
        const std::vector<std::pair<const char*, std::vector<std::string>>> tables = {
            {"Lang_CN", {"确定", "取消", "第{0}关", "{0}获得了{1}金币", "简体中文"}},
            {"Lang_EN", {"OK", "Cancel", "Level {0}", "{0} got {1} gold", "English"}},
            {"Lang_HK", {"確定", "取消", "第{0}關", "{0}獲得了{1}金幣", "繁體中文"}},
            {"Lang_HN", {"확인", "취소", "레벨 {0}", "{0}님이 골드 {1}개를 획득했습니다", "한국어"}},
            {"Lang_JPN", {"決定", "キャンセル", "レベル{0}", "{0}は{1}ゴールドを獲得した", "日本語"}},
        };
        for (const auto& [name, texts] : tables) {
            std::vector<std::pair<int32_t, std::string>> rows;
            // IDs start at 1, so "Level {0}" at index 2 gets ID 3.
            for (size_t i = 0; i < texts.size(); ++i) rows.emplace_back(static_cast<int32_t>(i + 1), texts[i]);
            loader->Put(TablePath(name), engine::AssetKind::Bytes, LanguageRows(rows));
        }
        // The key "Common" is also the file name of the atlas below, and the picture names must
        // match in both. Neither lists a title_hn, so Korean, whose suffix is _hn, has no picture
        // of its own here.
        loader->Put("Atlas/AtlasInfoFile.prefab", engine::AssetKind::Data,
                    R"({"atlases": [{"key": "Common", "pngNames": ["title_cn", "title_en", "title_hk", "title_jp"]}]})");
        loader->Put("Atlas/Common.spriteAtlas", engine::AssetKind::Atlas, R"({"name": "Common", "sprites": [
            {"name": "title_cn", "size": [420, 120]}, {"name": "title_en", "size": [560, 100]},
            {"name": "title_hk", "size": [430, 110]}, {"name": "title_jp", "size": [500, 90]}]})");
        BaseLib::ResourceManager::SetLoader(loader);
    }
    void TearDown() override {
        engine::Application::Reset();  // labels and images go first: they unregister
        ResetManagers();
        engine::Preferences::ReloadForTests();
        engine::Paths::ResetToDefaults();
        ContentFixture::TearDown();
    }
    // Also usable in the middle of a test for a fresh start: the scripted files and the
    // preferences are left as they are.
    static void ResetManagers() {
        BaseLib::LocationManager::ResetForTests();
        BaseLib::SpriteAtlasMgr::ResetForTests();
        BaseLib::LanguageConfig::ClearForTests();
        engine::Sprite::SetResolver({});
    }

    BaseLib::LocationManager& Loc() { return BaseLib::LocationManager::Instance(); }
    // LoadConfigAndFontAsync to its end; its result.
    bool LoadLanguage() {
        auto task = Loc().LoadConfigAndFontAsync();
        return Await(task);
    }
    bool ReloadAtlasIndex() {
        auto task = BaseLib::SpriteAtlasMgr::Instance().ReloadAtlasInfo();
        return Await(task);
    }
    // SwitchLanguage and the frames until it has finished.
    void Switch(int32_t language) {
        // The call only starts the switch, which needs frames to finish. A failed ASSERT leaves
        // this helper alone, so the calling test still runs on.
        Loc().SwitchLanguage(language);
        ASSERT_TRUE(assettest::RunUntil([&] { return !Loc().IsSwitching(); }));
    }

    // Shared with the ResourceManager, so a file changed through this pointer is what the next
    // load gets.
    std::shared_ptr<ScriptedResourceLoader> loader;
};

}  // namespace loctest
