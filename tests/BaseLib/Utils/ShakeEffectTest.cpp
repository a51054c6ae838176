/*
 * Checks that ShakeEffect rocks an object about its own forward axis and puts it back afterwards.
 * The saved rotation comes from Start, or from StartShaking if that is called earlier. While
 * shaking, a routine sets the rotation to the saved one times a turn of shakeIntensity * sin(time
 * * shakeSpeed) degrees. The tests rebuild this value from the engine's clock after a frame, and
 * compare with the saved rotation once StopShaking has run.
 */
#include "BaseLib/Utils/ShakeEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/FrameLoop/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Routines/Routines.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "support/EngineFixture.h"

namespace {

using BaseLib::ShakeEffect;
using engine::Application;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

void ExpectSameRotation(Quaternion a, Quaternion b, float eps = 1e-5f) {
    if (Quaternion::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};  // q and -q are the same rotation
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
    EXPECT_NEAR(a.w, b.w, eps);
}

// The turn from `from` to `to` about the local forward axis, in degrees (from -180 to 180).
float TurnAboutForward(Quaternion from, Quaternion to) {
    // The turn that leads from one rotation to the other, in the axes of `from`. For a turn about
    // forward, its z and w are the sine and cosine of half the angle, hence the doubled atan2.
    Quaternion r = from.Inverse() * to;
    return 2 * std::atan2(r.z, r.w) * 57.29577951f;
}

// The rotation the shake gives at the current time.
Quaternion Expected(const ShakeEffect& s) {
    // Uses absolute engine time, so the phase does not begin at zero when a shake starts. It must
    // be read before another frame advances the clock.
    float t = static_cast<float>(engine::Time::TimeSinceStart());
    return s.originalRotation *
           Quaternion::AngleAxis(s.shakeIntensity * std::sin(t * s.shakeSpeed), Vector3::Forward());
}

class ShakeEffectTest : public EngineFixture {
protected:
    // The default rotation is tilted, so that a turn about the object's own forward axis differs
    // from one about the world's.
    ShakeEffect* Make(Vector3 euler = {10, 30, 0}) {
        GameObject* go = GameObject::Create("Card");
        go->transform()->SetEulerAngles(euler);
        // Taken before the component exists, which makes it independent of what the effect saves.
        saved = go->transform()->Rotation();
        auto* s = go->AddComponent<ShakeEffect>();
        Application::RunFrame(1.0f / 60);  // Start saves the rotation
        return s;
    }
    Quaternion saved;
};

TEST_F(ShakeEffectTest, RocksAboutTheForwardAxisWithTheGivenAmplitudeAndSpeed) {
    struct Case {
        float intensity;
        float speed;
    };
    const Case cases[] = {{1, 25}, {5, 10}, {0.5f, 40}, {12, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intensity);
        ShakeEffect* s = Make();
        EXPECT_EQ(s->shakeIntensity, 1.0f);
        EXPECT_EQ(s->shakeSpeed, 25.0f);
        ExpectSameRotation(s->originalRotation, saved);
        s->shakeIntensity = c.intensity;
        s->shakeSpeed = c.speed;

        s->StartShaking();
        ExpectSameRotation(s->transform()->Rotation(), Expected(*s));  // the first step at once
        float largest = 0;
        // 240 frames of 1/120 s last 2 s. Even at the slowest speed, 3, the sine advances by 6
        // radians, more than the pi between two extremes, so a peak is passed.
        for (int frame = 0; frame < 240; ++frame) {
            Application::RunFrame(1.0f / 120);
            ExpectSameRotation(s->transform()->Rotation(), Expected(*s));
            // the forward axis stays where it was: the turn is about it
            Vector3 f = s->transform()->Forward(), f0 = saved * Vector3::Forward();
            EXPECT_NEAR(Vector3::Dot(f, f0), 1, 1e-5f);
            largest = std::max(largest, std::fabs(TurnAboutForward(saved, s->transform()->Rotation())));
        }
        EXPECT_LE(largest, c.intensity + 1e-3f);
        // Frames may miss the exact peak. At speed 40 the phase moves by 1/3 radian a frame, so
        // the nearest frame is at most 1/6 off, and cos(1/6) is about 0.986, above the 0.95 asked
        // for.
        EXPECT_GE(largest, c.intensity * 0.95f);
        s->StopShaking();
        engine::Destroy(s->gameObject());
    }
}

TEST_F(ShakeEffectTest, StopRestoresTheSavedRotationEveryTime) {
    ShakeEffect* s = Make();
    s->StartShaking();
    Application::RunFrames(7);
    s->StopShaking();
    EXPECT_FALSE(s->IsShaking());
    ExpectSameRotation(s->transform()->Rotation(), saved);
    Application::RunFrames(5);
    ExpectSameRotation(s->transform()->Rotation(), saved);  // the routine no longer runs

    // Turned by hand so that the second stop has something to undo; otherwise a stop without
    // effect would pass too.
    s->transform()->SetEulerAngles({0, 0, 77});
    s->StopShaking();  // a second stop restores again
    ExpectSameRotation(s->transform()->Rotation(), saved);
}

// Without a start, StopShaking must not restore, although Start has already saved a rotation.
// Otherwise it would undo a turn that something else made.
TEST_F(ShakeEffectTest, StopWithoutAStartChangesNothing) {
    ShakeEffect* s = Make();
    const Quaternion turned = Quaternion::Euler(0, 0, 40);
    s->transform()->SetRotation(turned);
    s->StopShaking();
    ExpectSameRotation(s->transform()->Rotation(), turned);
}

// Calls a second time both within the same frame and after a frame has run, as the first routine
// must be replaced or kept in either situation. Two routines would raise the count by 2.
TEST_F(ShakeEffectTest, StartingTwiceLeavesOneRoutine) {
    ShakeEffect* s = Make();
    const size_t before = engine::Routines::FiredCount();
    s->StartShaking();
    s->StartShaking();
    Application::RunFrame(1.0f / 60);
    s->StartShaking();
    EXPECT_TRUE(s->IsShaking());
    EXPECT_EQ(engine::Routines::FiredCount(), before + 1);
    Application::RunFrames(3);
    ExpectSameRotation(s->transform()->Rotation(), Expected(*s));
}

// Between adding the component and its first frame nothing has been saved, so StartShaking has to
// save the rotation itself. If Start saved again later, it would take a rotation already turned by
// the shake, and StopShaking would restore the wrong one.
TEST_F(ShakeEffectTest, StartingBeforeTheFirstFrameSavesTheCurrentRotation) {
    GameObject* go = GameObject::Create("Card");
    go->transform()->SetEulerAngles({0, 45, 0});
    const Quaternion start = go->transform()->Rotation();
    auto* s = go->AddComponent<ShakeEffect>();
    s->StartShaking();  // Start has not run yet
    ExpectSameRotation(s->originalRotation, start);
    Application::RunFrames(4);
    ExpectSameRotation(s->originalRotation, start);  // Start does not take the shaken rotation
    s->StopShaking();
    ExpectSameRotation(go->transform()->Rotation(), start);
}

TEST_F(ShakeEffectTest, ADestroyedObjectEndsItsShakeQuietly) {
    // Read before the object is made, so the final count must return to the level without any
    // shake.
    const size_t before = engine::Routines::FiredCount();
    ShakeEffect* s = Make();
    s->StartShaking();
    Application::RunFrames(2);
    engine::Destroy(s->gameObject());
    Application::RunFrames(3);
    EXPECT_EQ(engine::Routines::FiredCount(), before);
}

// The settings are copied but the running state is not, since the routine belongs to the original.
TEST_F(ShakeEffectTest, ACopyStartsIdleWithTheSameSettings) {
    ShakeEffect* s = Make();
    s->shakeIntensity = 3;
    s->shakeSpeed = 7;
    s->StartShaking();
    GameObject* copy = engine::Instantiate(s->gameObject());
    auto* c = copy->GetComponent<ShakeEffect>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->shakeIntensity, 3.0f);
    EXPECT_EQ(c->shakeSpeed, 7.0f);
    EXPECT_FALSE(c->IsShaking());
    // The copy is made in the middle of a shake and may stand turned. As it never started shaking
    // itself, its StopShaking must leave that rotation alone.
    const Quaternion turned = copy->transform()->Rotation();
    c->StopShaking();  // never started on the copy
    ExpectSameRotation(copy->transform()->Rotation(), turned);
}

}  // namespace
