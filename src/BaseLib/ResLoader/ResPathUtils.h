// Resource path rules of the client: a folder prefix, the name and the file extension, joined with
// ZString::Concat. A missing name gives the prefix followed directly by the extension.
#pragma once

#include <cstdint>
#include <string>

#include "BaseLib/Utils/ZString.h"

namespace BaseLib {

class ResPathUtils {
public:
    using Name = ZString::Arg;

    static std::string GetUIPrefab(Name name);          // "UI/" + name + ".prefab"
    static std::string GetSoundPath(Name name);         // "Sound/" + name + ".ogg"
    static std::string GetAtlasPrefab(Name name);       // "Atlas/" + name + ".prefab"
    static std::string GetSpriteAtlasPath(Name name);   // "Atlas/" + name + ".spriteAtlas"
    static std::string GetModelPrefab(Name name);       // "Model/" + name + ".prefab"
    static std::string GetRolePrefab(Name name);        // "Hero/" + name + ".prefab"
    static std::string GetChapterPrefab(Name name);     // "Chapter/" + name + ".prefab"
    static std::string GetEffectPrefab(Name name);      // "Effect/" + name + ".prefab"
    static std::string GetEffectUIPrefab(Name name);    // "EffectUI/" + name + ".prefab"
    static std::string GetLegoPrefab(Name name);        // "Lego/" + name + ".prefab"
    static std::string GetLegoSkin(Name name);          // "Lego/Skin/" + name + ".json"
    static std::string GetSkillResConfigPath(Name name);  // "Skill/" + name + ".asset"
    static std::string GetFontPath(Name fontName);      // "Fonts/" + fontName
    // "Config/Config" + level + "/" + cfgName + ".bytes"
    static std::string GetConfigPath(Name cfgName, int32_t level);

    // Other names of the rules above, used by the game layers.
    static std::string GetUILayoutPath(Name name) { return GetUIPrefab(name); }
    static std::string GetHeroResourcePath(Name name) { return GetRolePrefab(name); }
    static std::string GetEffectResourcePath(Name name) { return GetEffectPrefab(name); }
    static std::string GetModelResourcePath(Name name) { return GetModelPrefab(name); }
};

}  // namespace BaseLib
