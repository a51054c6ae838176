// Steps frames of the engine's frame loop on a virtual clock, for tests of systems that join the
// loop through frame hooks.
#pragma once

#include "engine/Core/FrameHooks.h"
#include "engine/Core/Time.h"

namespace engine::test {

class FrameDriver {
public:
    // One frame of `dt` real seconds: the phases in order, with as many physics steps as the
    // scaled time demands between Input and Update.
    static void Step(float dt) {
        Time::Loop::BeginFrame(dt);
        RunFrameHooks(FramePhase::Input);
        float step = Time::FixedDeltaTime() * Time::TimeScale();
        while (step > 0 && Time::FixedTime() + step <= Time::TimeSinceStart() + 1e-6) {
            Time::Loop::BeginPhysicsStep();
            RunFrameHooks(FramePhase::PhysicsStep);
            Time::Loop::EndPhysicsStep();
        }
        RunFrameHooks(FramePhase::Update);
        RunFrameHooks(FramePhase::LateUpdate);
        RunFrameHooks(FramePhase::Tweens);
        RunFrameHooks(FramePhase::EndOfFrame);
    }
    static void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) Step(dt);
    }
    // Steps frames of `dt` until `seconds` of real time have passed (the last frame may be shorter).
    static void Advance(float seconds, float dt) {
        double end = Time::UnscaledTime() + seconds;
        while (Time::UnscaledTime() + 1e-6 < end) {
            double left = end - Time::UnscaledTime();
            Step(left < dt ? static_cast<float>(left) : dt);
        }
    }
};

}  // namespace engine::test
