#include "Game/Common/GameResPathUtils.h"

namespace Game {

using BaseLib::ZString;

std::string GameResPathUtils::GetBehaviourPath(Name name) { return ZString::Concat("Behaviour/", name, ".asset"); }
std::string GameResPathUtils::GetSkeletonPath(Name name) { return ZString::Concat("Spine/", name, ".json"); }
std::string GameResPathUtils::GetMaterialPath(Name name) { return ZString::Concat("Material/", name, ".mat"); }
std::string GameResPathUtils::GetBulletPrefab(Name name) { return ZString::Concat("Bullet/", name, ".prefab"); }
std::string GameResPathUtils::GetMonsterPrefab(Name name) { return ZString::Concat("Monster/", name, ".prefab"); }
std::string GameResPathUtils::GetMapPrefab(Name name) { return ZString::Concat("Map/", name, ".prefab"); }

}  // namespace Game
