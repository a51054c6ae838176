/*
 * Runs transform tweens and an awaited scene load through the frame loop that Application drives,
 * checking the values reached as well as how tweens end on completion, on a kill by target and on
 * destruction of their object.
 */
#include <gtest/gtest.h>

#include "engine/FrameLoop/Application.h"
#include "engine/Routines/AwaitOperation.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Transform.h"
#include "engine/Tweens/TransformTweens.h"
#include "engine/Tweens/Tweens.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
class TransformTweensTest : public EngineFixture {};
}  // namespace

TEST_F(TransformTweensTest, MovesOverTimeAndStopsByTarget) {
    Transform* t = GameObject::Create("Mover")->transform();
    TransformTweens::Move(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    TransformTweens::Scale(t, {3, 3, 3}, 1.0f).SetEase(Ease::Linear);
    // Of the 31 frames 30 advance the tweens, which gives 0.5 s: x goes from 0 to 5 and the scale
    // from 1 to 2.
    Application::RunFrames(31, 1 / 60.0f);  // the tweens start advancing one frame after they are made
    EXPECT_NEAR(t->Position().x, 5.0f, 0.2f);
    EXPECT_NEAR(t->LocalScale().x, 2.0f, 0.05f);
    EXPECT_EQ(Tweens::Kill(t), 2);
    Application::Advance(1.0);
    // Another second would have taken x to 10 had the kill left the tween running.
    EXPECT_LT(t->Position().x, 6.0f);
}

TEST_F(TransformTweensTest, ATweenWhoseObjectIsDestroyedEndsQuietly) {
    GameObject* go = GameObject::Create("Doomed");
    bool completed = false;
    TransformTweens::LocalRotateQuaternion(go->transform(), Quaternion::Euler(0, 90, 0), 0.5f)
        .OnComplete([&] { completed = true; });
    Application::RunFrames(3);
    Destroy(go);
    Application::Advance(1.0);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TransformTweensTest, RotationTweenEndsAtTheTarget) {
    Transform* t = GameObject::Create("Spinner")->transform();
    TransformTweens::LocalRotateQuaternion(t, Quaternion::Euler(0, 90, 0), 0.5f);
    Application::Advance(1.0);
    // Compares the angle, since q and -q describe the same rotation with opposite components.
    EXPECT_LT(Quaternion::Angle(t->LocalRotation(), Quaternion::Euler(0, 90, 0)), 0.01f);
}

TEST_F(TransformTweensTest, AwaitingASceneLoadYieldsItsResult) {
    SceneManager::AddScene("Arena", [] { return GameObject::Create("Ground") != nullptr; });
    // The optionals start empty, so a load that never resumed the routine cannot pass for a false
    // result.
    std::optional<bool> known, unknown;
    auto run = [&]() -> Task<> {
        known = co_await Await(SceneManager::LoadSceneAsync("Arena"));
        unknown = co_await Await(SceneManager::LoadSceneAsync("NoSuchScene"));
    };
    Fire(run());
    Application::RunFrames(10);
    EXPECT_EQ(known, true);
    EXPECT_EQ(unknown, false);
    EXPECT_NE(GameObject::Find("Ground"), nullptr);
}
