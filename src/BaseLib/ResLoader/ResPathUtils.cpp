/*
 * Builds content paths by joining fixed parts around a name, which goes in as given, with no check
 * for a folder or extension it already carries. A name may hold subfolders: "Main/AddDialog" gives
 * "UI/Main/AddDialog.prefab".
 */
#include "BaseLib/ResLoader/ResPathUtils.h"

namespace BaseLib {

std::string ResPathUtils::GetUIPrefab(Name name) { return ZString::Concat("UI/", name, ".prefab"); }
std::string ResPathUtils::GetSoundPath(Name name) { return ZString::Concat("Sound/", name, ".ogg"); }
std::string ResPathUtils::GetAtlasPrefab(Name name) { return ZString::Concat("Atlas/", name, ".prefab"); }
// Shares the Atlas folder with GetAtlasPrefab; only the extension tells the two files apart.
std::string ResPathUtils::GetSpriteAtlasPath(Name name) {
    return ZString::Concat("Atlas/", name, ".spriteAtlas");
}
std::string ResPathUtils::GetModelPrefab(Name name) { return ZString::Concat("Model/", name, ".prefab"); }
std::string ResPathUtils::GetRolePrefab(Name name) { return ZString::Concat("Hero/", name, ".prefab"); }
std::string ResPathUtils::GetChapterPrefab(Name name) { return ZString::Concat("Chapter/", name, ".prefab"); }
std::string ResPathUtils::GetEffectPrefab(Name name) { return ZString::Concat("Effect/", name, ".prefab"); }
std::string ResPathUtils::GetEffectUIPrefab(Name name) {
    return ZString::Concat("EffectUI/", name, ".prefab");
}
std::string ResPathUtils::GetLegoPrefab(Name name) { return ZString::Concat("Lego/", name, ".prefab"); }
std::string ResPathUtils::GetLegoSkin(Name name) { return ZString::Concat("Lego/Skin/", name, ".json"); }
std::string ResPathUtils::GetSkillResConfigPath(Name name) {
    return ZString::Concat("Skill/", name, ".asset");
}
// The one rule that adds no extension, so the name must bring its own: "Title.ttf" gives
// "Fonts/Title.ttf".
std::string ResPathUtils::GetFontPath(Name fontName) { return ZString::Concat("Fonts/", fontName); }
// The level is part of the folder name, with no separator before it: "Item" at level 2 gives
// "Config/Config2/Item.bytes".
std::string ResPathUtils::GetConfigPath(Name cfgName, int32_t level) {
    return ZString::Concat("Config/Config", level, "/", cfgName, ".bytes");
}

}  // namespace BaseLib
