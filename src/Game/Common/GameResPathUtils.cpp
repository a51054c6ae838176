#include "Game/Common/GameResPathUtils.h"

#include "engine/Support/StringHash.h"

namespace Game {

using BaseLib::ZString;

std::string GameResPathUtils::GetBehaviourPath(Name name) { return ZString::Concat("Behaviour/", name, ".asset"); }
const std::string& GameResPathUtils::BehaviourPathOf(const std::string& name) {
    static engine::KeptStrings paths;
    return paths.Get(name, [](std::string_view n) { return GetBehaviourPath(n); }).second;
}
std::string GameResPathUtils::GetSkeletonPath(Name name) { return ZString::Concat("Spine/", name, ".json"); }
std::string GameResPathUtils::GetMaterialPath(Name name) { return ZString::Concat("Material/", name, ".mat"); }
std::string GameResPathUtils::GetBulletPrefab(Name name) { return ZString::Concat("Bullet/", name, ".prefab"); }
std::string GameResPathUtils::GetMonsterPrefab(Name name) { return ZString::Concat("Monster/", name, ".prefab"); }
std::string GameResPathUtils::GetMapPrefab(Name name) { return ZString::Concat("Map/", name, ".prefab"); }

}  // namespace Game
