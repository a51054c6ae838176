#include "Game/Unit/BattleComponents.h"

#include "Game/Unit/AnimationReceiver.h"
#include "engine/Animation/SkeletonAnimation.h"
#include "engine/Core/ComponentRegistry.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Rendering/SpriteRenderer.h"
#include "engine/Rendering/TrailRenderer.h"

namespace Game {

void RegisterBattleComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<engine::BoxCollider>("BoxCollider");
    ComponentRegistry::Register<engine::SphereCollider>("SphereCollider");
    ComponentRegistry::Register<engine::CapsuleCollider>("CapsuleCollider");
    ComponentRegistry::Register<engine::SkeletonAnimation>("SkeletonAnimation");
    ComponentRegistry::Register<engine::SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<engine::TrailRenderer>("TrailRenderer");
    ComponentRegistry::Register<AnimationReceiver>("AnimationReceiver");
}

}  // namespace Game
