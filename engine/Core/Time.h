// The frame clocks. Only the frame loop writes them (through Time::Loop); everything else reads.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled frame delta in seconds; inside a physics step, the fixed step (physics steps are due
    // per fixed step of scaled time, so a time scale of 0 runs none).
    static float DeltaTime();
    // Real frame delta in seconds, whatever the time scale.
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();  // 0.02 s unless set
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();  // 0 stops scaled time
    static void SetTimeScale(float scale);
    static double TimeSinceStart();  // scaled seconds since start
    static double UnscaledTime();    // real seconds since start
    static double FixedTime();       // scaled seconds of the physics steps run so far
    static int64_t FrameCount();
    static int TargetFrameRate();  // frames per second the real-time mode paces to (60 unless set)
    static void SetTargetFrameRate(int fps);
    static bool InPhysicsStep();

    // Written by the frame loop.
    struct Loop {
        static void BeginFrame(float unscaledDelta);  // advances both clocks and the frame count
        static void BeginPhysicsStep();               // delta becomes the fixed step
        static void EndPhysicsStep();                 // delta back to the frame's
        static void Reset();                          // everything back to the start values
    };
};

}  // namespace engine
