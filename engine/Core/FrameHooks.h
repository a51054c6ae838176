// The phases of one frame, in order, and the hooks through which engine systems (routine scheduler,
// tweens, UI events, log dispatch) join the frame loop without the loop knowing them.
//
// Order of a frame:
//   Input        input and UI events
//   PhysicsStep  run once per fixed step that the frame's time demands (0, 1 or more times)
//   Update       frame updates of components, then routines waiting for the next frame / delays
//   LateUpdate   late updates of components, then routines waiting for the late phase
//   Tweens       tweens and delayed calls
//   EndOfFrame   routines waiting for the end of the frame; deferred destroys follow
#pragma once

#include <functional>

namespace engine {

enum class FramePhase { Input, PhysicsStep, Update, LateUpdate, Tweens, EndOfFrame };
constexpr int kFramePhaseCount = 6;

using FrameHook = std::function<void()>;

// Adds a hook that the frame loop calls in `phase`, after the components' own callbacks of that
// phase. Hooks of one phase run in the order of `order` (then of registration). Returns a token.
int AddFrameHook(FramePhase phase, FrameHook hook, int order = 0);
void RemoveFrameHook(int token);
// Called by the frame loop.
void RunFrameHooks(FramePhase phase);

}  // namespace engine
