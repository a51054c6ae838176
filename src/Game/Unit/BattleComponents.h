// What battle model templates need before the first one loads, registered once at start-up:
//   - the component types they carry, by name with default fields (engine::ComponentRegistry):
//     BoxCollider, SphereCollider, CapsuleCollider, SkeletonAnimation, SpriteRenderer,
//     MeshRenderer, TrailRenderer, AnimationReceiver, WorldText (the hit-point numbers),
//     TrailDepthVisualizer, RoutePainter, StandInRenderer (the labelled boxes units, bullets,
//     doors and effects show until they have art) and GroundStandInRenderer (the same, in the
//     ground's dark colour, for the road);
//   - the source of the skeleton data that a SkeletonAnimation names (SkeletonResPool::InstallSource);
//   - the engine layers "Hero" (8) and "Monster" (9) the units move to, unless the game named them
//     already.
// The client calls it (with RegisterBattleTasks) when it installs the game, the battle harness at
// its start-up. Calling it again does nothing.
#pragma once

namespace Game {

void RegisterBattleComponents();

}  // namespace Game
