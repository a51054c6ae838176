// Resource path rules of the battle: models, effects, bullets, monsters, maps, heroes, behaviour trees
// and materials. Rules shared with the client-wide ones are answered by BaseLib::ResPathUtils.
#pragma once

#include <string>
#include <string_view>

#include "BaseLib/ResLoader/ResPathUtils.h"

namespace Game {

class GameResPathUtils {
public:
    using Name = BaseLib::ZString::Arg;

    static std::string GetBehaviourPath(Name name);  // "Behaviour/" + name + ".asset"
    // The same path, built once per name and kept until the process ends (a fighter's tree loads by
    // it as each fighter arrives). The reference stays valid for the whole run. Main thread only.
    static const std::string& BehaviourPathOf(const std::string& name);
    static std::string GetMaterialPath(Name name);   // "Material/" + name + ".mat"
    static std::string GetSkeletonPath(Name name);   // "Spine/" + name + ".json"
    static std::string GetModelPath(Name name) { return BaseLib::ResPathUtils::GetModelPrefab(name); }
    static std::string GetEffectPrefab(Name name) { return BaseLib::ResPathUtils::GetEffectPrefab(name); }
    static std::string GetBulletPrefab(Name name);   // "Bullet/" + name + ".prefab"
    static std::string GetMonsterPrefab(Name name);  // "Monster/" + name + ".prefab"
    // The model paths of units, built once per name and kept until the process ends like
    // BehaviourPathOf's (a unit arrives and gives its model back by it). Main thread only.
    static const std::string& MonsterPrefabOf(std::string_view name);
    static const std::string& HeroPrefabOf(std::string_view name);
    static const std::string& EffectPrefabOf(std::string_view name);
    static std::string GetMapPrefab(Name name);      // "Map/" + name + ".prefab"
    static std::string GetHeroPrefab(Name name) { return BaseLib::ResPathUtils::GetRolePrefab(name); }

    // Other name of GetMapPrefab, used by the game layers.
    static std::string GetMapResourcePath(Name name) { return GetMapPrefab(name); }
};

}  // namespace Game
