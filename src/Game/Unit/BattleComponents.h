// Registers the component types that battle model templates carry (by name, with default fields)
// with engine::ComponentRegistry: BoxCollider, SphereCollider, CapsuleCollider, SkeletonAnimation,
// SpriteRenderer, TrailRenderer and AnimationReceiver. The battle start-up calls it once, before
// any battle template loads; calling it again does nothing.
#pragma once

namespace Game {

void RegisterBattleComponents();

}  // namespace Game
