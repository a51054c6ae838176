/*
 * Holds a single set of clock values, which the getters read and the loop calls advance.
 * BeginFrame comes first in a frame; each physics step then borrows the delta, and EndPhysicsStep
 * puts back the value BeginFrame stored. Nothing here locks, so calls must not overlap across
 * threads.
 */
#include "engine/Core/Time.h"

namespace engine {

namespace {
struct Clock {
    float delta = 0, unscaledDelta = 0, frameDelta = 0;
    float fixedDelta = 0.02f;
    float scale = 1;
    double time = 0, unscaled = 0, fixedTime = 0;
    int64_t frames = 0;
    int targetFps = 60;
    bool inPhysics = false;
};
Clock& C() {
    static Clock c;
    return c;
}
}  // namespace

float Time::DeltaTime() { return C().delta; }
float Time::UnscaledDeltaTime() { return C().unscaledDelta; }
float Time::FixedDeltaTime() { return C().fixedDelta; }
void Time::SetFixedDeltaTime(float seconds) {
    // Zero, negative and NaN values are ignored; the previous step stays.
    if (seconds > 0) C().fixedDelta = seconds;
}
float Time::TimeScale() { return C().scale; }
void Time::SetTimeScale(float scale) { C().scale = scale < 0 ? 0 : scale; }
double Time::TimeSinceStart() { return C().time; }
double Time::UnscaledTime() { return C().unscaled; }
double Time::FixedTime() { return C().fixedTime; }
int64_t Time::FrameCount() { return C().frames; }
int Time::TargetFrameRate() { return C().targetFps; }
void Time::SetTargetFrameRate(int fps) { C().targetFps = fps; }
bool Time::InPhysicsStep() { return C().inPhysics; }

void Time::Loop::BeginFrame(float unscaledDelta) {
    Clock& c = C();
    c.unscaledDelta = unscaledDelta;
    // The scale is read once here, so a later SetTimeScale shows from the next frame: 0.02 s at
    // scale 0.5 gives 0.01.
    c.frameDelta = unscaledDelta * c.scale;
    c.delta = c.frameDelta;
    c.time += c.frameDelta;
    c.unscaled += unscaledDelta;
    c.frames += 1;
}

void Time::Loop::BeginPhysicsStep() {
    Clock& c = C();
    c.inPhysics = true;
    // Steps are taken per fixed step of scaled time, so one step is one fixed step long.
    c.delta = c.fixedDelta;
    c.fixedTime += c.fixedDelta;
}

void Time::Loop::EndPhysicsStep() {
    Clock& c = C();
    c.inPhysics = false;
    c.delta = c.frameDelta;
}

// Also drops the configured scale, fixed step and target rate.
void Time::Loop::Reset() { C() = Clock{}; }

}  // namespace engine
