/*
 * Registers by name the component types that battle model templates carry, installs the skeleton
 * data source and names the two unit layers. The name strings are the keys by which components are
 * created, so changing one here breaks whatever asks for the old name.
 */
#include "Game/Unit/BattleComponents.h"

#include "Game/Bullet/TrailDepthVisualizer.h"
#include "Game/Manager/SkeletonResPool.h"
#include "Game/Map/RoutePainter.h"
#include "Game/Unit/AnimationReceiver.h"
#include "Game/Unit/WorldText.h"
#include "engine/Animation/SkeletonAnimation.h"
#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/LayerMask.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/SpriteRenderer.h"
#include "engine/Rendering/StandInRenderer.h"
#include "engine/Rendering/TrailRenderer.h"

namespace Game {

namespace {

constexpr engine::Color kGroundColor{0.2f, 0.26f, 0.22f, 1};

// Sets the name only when no layer has it yet and this layer is still unnamed. If "Hero" already
// names layer 10, layer 8 is left as it is, and a name already on layer 8 is not overwritten.
void NameLayer(int layer, const char* name) {
    if (engine::LayerMask::NameToLayer(name) < 0 && engine::LayerMask::LayerToName(layer).empty())
        engine::LayerMask::SetLayerName(layer, name);
}

}  // namespace

void RegisterBattleComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<engine::BoxCollider>("BoxCollider");
    ComponentRegistry::Register<engine::SphereCollider>("SphereCollider");
    ComponentRegistry::Register<engine::CapsuleCollider>("CapsuleCollider");
    ComponentRegistry::Register<engine::SkeletonAnimation>("SkeletonAnimation");
    ComponentRegistry::Register<engine::SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<engine::MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<engine::TrailRenderer>("TrailRenderer");
    ComponentRegistry::Register<engine::StandInRenderer>("StandInRenderer");
    // The ground's stand-in: one dark tile under the units, so that their boxes stand out on it.
    ComponentRegistry::RegisterFactory("GroundStandInRenderer", typeid(engine::StandInRenderer), [] {
        // Runs when a ground is created, not at registration. It goes through the registry, so
        // "StandInRenderer" must be registered by then, and under that type, or the static_cast
        // below would be wrong.
        std::unique_ptr<engine::Component> ground = ComponentRegistry::Create("StandInRenderer");
        static_cast<engine::StandInRenderer*>(ground.get())->SetColor(kGroundColor);
        return ground;
    });
    ComponentRegistry::Register<AnimationReceiver>("AnimationReceiver");
    ComponentRegistry::Register<WorldText>("WorldText");
    ComponentRegistry::Register<TrailDepthVisualizer>("TrailDepthVisualizer");
    ComponentRegistry::Register<RoutePainter>("RoutePainter");
    SkeletonResPool::InstallSource();
    NameLayer(8, "Hero");
    NameLayer(9, "Monster");
}

}  // namespace Game
