/*
 * Builds resource paths by joining a folder, a name and an extension. The Get functions return a
 * new string by value, while the Of functions pass the matching Get function to KeptPath as the
 * rule and return a reference to the kept result.
 */
#include "Game/Common/GameResPathUtils.h"

#include "engine/Support/StringHash.h"

namespace Game {

using BaseLib::ZString;

namespace {

// The path `rule` makes of `name`, from `paths` (built there at the first request).
const std::string& KeptPath(engine::KeptStrings& paths, std::string_view name, std::string (*rule)(ZString::Arg)) {
    // The reference returned points into `paths`, which is why the callers hold their tables as
    // statics.
    return paths.Get(name, [rule](std::string_view n) { return rule(n); }).second;
}

}  // namespace

// Names come bare, since the join adds both ends: "a.asset" would become
// "Behaviour/a.asset.asset".
std::string GameResPathUtils::GetBehaviourPath(Name name) { return ZString::Concat("Behaviour/", name, ".asset"); }
const std::string& GameResPathUtils::BehaviourPathOf(const std::string& name) {
    static engine::KeptStrings paths;
    return KeptPath(paths, name, &GetBehaviourPath);
}
const std::string& GameResPathUtils::MonsterPrefabOf(std::string_view name) {
    // Each rule needs its own table: the key is the name alone, so in a shared one a hero named
    // like a monster would get the monster's path.
    static engine::KeptStrings paths;
    return KeptPath(paths, name, &GetMonsterPrefab);
}
const std::string& GameResPathUtils::HeroPrefabOf(std::string_view name) {
    static engine::KeptStrings paths;
    return KeptPath(paths, name, &GetHeroPrefab);
}
const std::string& GameResPathUtils::EffectPrefabOf(std::string_view name) {
    static engine::KeptStrings paths;
    return KeptPath(paths, name, &GetEffectPrefab);
}
std::string GameResPathUtils::GetSkeletonPath(Name name) { return ZString::Concat("Spine/", name, ".json"); }
std::string GameResPathUtils::GetMaterialPath(Name name) { return ZString::Concat("Material/", name, ".mat"); }
std::string GameResPathUtils::GetBulletPrefab(Name name) { return ZString::Concat("Bullet/", name, ".prefab"); }
std::string GameResPathUtils::GetMonsterPrefab(Name name) { return ZString::Concat("Monster/", name, ".prefab"); }
std::string GameResPathUtils::GetMapPrefab(Name name) { return ZString::Concat("Map/", name, ".prefab"); }

}  // namespace Game
