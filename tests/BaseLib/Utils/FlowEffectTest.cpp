/*
 * Checks how FlowEffect slides an object, mostly by driving it through the engine's frame loop.
 * Apart from the test of the defaults, a test adds the component to an object, runs frames of a
 * fixed length and compares the local position with _fromPos plus _speedVec times the seconds
 * moved. The first frame runs both Start and an update, so even one frame of 0.25 s already shows
 * movement.
 */
#include "BaseLib/Utils/FlowEffect.h"

#include <gtest/gtest.h>

#include "engine/FrameLoop/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/RectTransform.h"
#include "engine/Core/Transform.h"
#include "support/EngineFixture.h"

namespace {

using BaseLib::FlowEffect;
using engine::Application;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class FlowEffectTest : public EngineFixture {};

TEST_F(FlowEffectTest, DefaultsDescribeOneLoopFromStartToEnd) {
    FlowEffect f;
    EXPECT_EQ(f._fromPos, (Vector3{-408, -877, 0}));
    EXPECT_EQ(f._toPos, (Vector3{346, 740, 0}));
    EXPECT_EQ(f._curPos, f._fromPos);
    EXPECT_EQ(FlowEffect::_time, 25.0f);
    // The speed covers the whole way in 25 seconds: (754 / 25, 1617 / 25) = (30.16, 64.68) units a
    // second.
    ExpectNear(f._fromPos + f._speedVec * FlowEffect::_time, f._toPos, 1e-3f);
}

TEST_F(FlowEffectTest, FirstFrameSizesTurnsAndPlacesTheElement) {
    GameObject* go = GameObject::CreateUI("Flow");
    go->transform()->SetLocalPosition({5, 5, 5});
    auto* f = go->AddComponent<FlowEffect>();
    Application::RunFrame(0);  // Start, then an update of no time
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    EXPECT_EQ(rect->SizeDelta(), (engine::Vector2{3000, 5000}));
    Quaternion q = go->transform()->LocalRotation(), e = Quaternion::Euler(0, 0, -25);
    // The absolute value is taken because q and -q are the same rotation, with dot products of 1
    // and -1.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(q, e)), 1, 1e-6f);
    EXPECT_EQ(go->transform()->LocalPosition(), f->_fromPos);
}

TEST_F(FlowEffectTest, SlidesAtItsSpeedAndJumpsBackOnceTheLoopExceeds25Seconds) {
    struct Case {
        int frames;        // of 0.25 s
        float movedFor;    // seconds of motion since the last jump back
    };
    // 0.25 is exact in binary, so 100 frames add up to exactly 25, which does not yet exceed the
    // loop. Frame 101 jumps back without moving, and frame 140 comes 39 frames later: 39 * 0.25 =
    // 9.75 s.
    const Case cases[] = {
        {1, 0.25f}, {4, 1}, {40, 10}, {99, 24.75f}, {100, 25}, {101, 0}, {102, 0.25f}, {140, 9.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        GameObject* go = GameObject::CreateUI("Flow");
        auto* f = go->AddComponent<FlowEffect>();
        Application::RunFrames(c.frames, 0.25f);
        Vector3 expected = f->_fromPos + f->_speedVec * c.movedFor;
        ExpectNear(go->transform()->LocalPosition(), expected, 1e-2f);
        EXPECT_EQ(go->transform()->LocalPosition(), f->_curPos);
        engine::DestroyImmediate(go);
    }
}

// Without a RectTransform there is no size to set, and the movement must not depend on one.
TEST_F(FlowEffectTest, APlainTransformStillMoves) {
    GameObject* go = GameObject::Create("Flow");
    auto* f = go->AddComponent<FlowEffect>();
    Application::RunFrames(4, 0.25f);
    ExpectNear(go->transform()->LocalPosition(), f->_fromPos + f->_speedVec, 1e-3f);
}

}  // namespace
