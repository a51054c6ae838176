// The trajectories as pure movements: where the linear flight is at each step and where it ends,
// the sky arc's fixed 0.6 s and its lift along the camera's up (the view's +z without a camera), and
// a movement restarted from inside its own end going on.
#include <vector>

#include "Game/Bullet/Trajectory/SkyTrajectory.h"
#include "Game/Bullet/Trajectory/TargetPosLinearTrajectory.h"
#include "Game/support/BattleFixture.h"
#include "engine/Rendering/Camera.h"

namespace {

using engine::Vector3;

struct Flight {
    std::vector<Vector3> positions;
    int endedAt = -1;  // the step (1-based) whose update ended the movement
};

// Steps `t` by dt until it ends (or maxSteps), recording what it reports.
Flight Fly(Game::TrajectoryBase& t, Vector3 from, Vector3 to, float speed, float dt, int maxSteps = 200) {
    Flight f;
    int step = 0;
    t.InitAction([&] { f.endedAt = step; }, [&](Vector3 p) { f.positions.push_back(p); }, nullptr);
    t.StartMove(from, to, speed);
    for (step = 1; step <= maxSteps && t.Enabled(); ++step) t.Update(dt);
    return f;
}

class TrajectoryTest : public battletest::BattleFixture {};

// A linear flight moves speed x dt a step and ends on the target in the step in which the target is
// no farther than that step; a target at the start ends in the first step.
TEST_F(TrajectoryTest, LinearFlightsEndOnTheirTarget) {
    struct Case {
        const char* name;
        Vector3 from, to;
        float speed, dt;
        int endStep;
        float firstX;  // the first reported x
    };
    const Case cases[] = {{"1.5 away at a step of 1", {0, 0, 0}, {1.5f, 0, 0}, 10, 0.1f, 1, 1},
                          {"12 away at a step of 0.24", {-4.9f, 0, 0}, {7.1f, 0, 0}, 12, 0.02f, 50, -4.66f},
                          {"at the start", {1, 2, 3}, {1, 2, 3}, 10, 0.02f, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::TargetPosLinearTrajectory t;
        const Flight f = Fly(t, c.from, c.to, c.speed, c.dt);
        EXPECT_EQ(f.endedAt, c.endStep);
        EXPECT_FALSE(t.Enabled());
        ASSERT_FALSE(f.positions.empty());
        EXPECT_NEAR(f.positions.front().x, c.firstX, 1e-4f);
        EXPECT_EQ(f.positions.back(), c.to);
    }
}

// Every sky flight takes 0.6 s, near or far; halfway it is lifted by half the maximum height along
// the blend of the up (0.7) and the world's up (0.3): the main camera's up, else the view's +z.
TEST_F(TrajectoryTest, SkyFlightsTakeSixTenthsOfASecondAndLiftAlongTheCameraUp) {
    InitBattle();
    const Vector3 viewLift = (Vector3(0, 0, 1) * 0.7f + Vector3(0, 1, 0) * 0.3f).Normalized();
    for (float distance : {1.0f, 6.0f}) {
        SCOPED_TRACE(distance);
        Game::SkyTrajectory t(1.5f);
        EXPECT_EQ(t.Up(), Vector3(0, 0, 1));
        const Vector3 from(-4.9f, 0, 0), to(-4.9f + distance, 0, 0);
        const Flight f = Fly(t, from, to, 10, 0.02f);
        EXPECT_EQ(f.endedAt, 30);
        EXPECT_EQ(f.positions.back(), to);
        const Vector3 half = f.positions[14];  // t = 0.5
        const Vector3 chord = from + (to - from) * 0.625f;
        EXPECT_LT(Vector3::Distance(half - chord, viewLift * 0.75f), 1e-4f);
    }

    // A main camera looking down the y axis with its up along +x lifts the arc that way.
    engine::GameObject* go = engine::GameObject::Create("MainCamera");
    go->SetTag(engine::Camera::kMainCameraTag);
    go->AddComponent<engine::Camera>();
    go->transform()->SetLocalRotation(engine::Quaternion::LookRotation(Vector3(0, -1, 0), Vector3(1, 0, 0)));
    InitBattle();
    ASSERT_TRUE(Battle().MainCamera());
    Game::SkyTrajectory t(2.5f);
    EXPECT_LT(Vector3::Distance(t.Up(), Vector3(1, 0, 0)), 1e-4f);
    const Flight f = Fly(t, Vector3(0, 0, 0), Vector3(4, 0, 0), 10, 0.02f);
    const Vector3 lift = (Vector3(1, 0, 0) * 0.7f + Vector3(0, 1, 0) * 0.3f).Normalized();
    EXPECT_LT(Vector3::Distance(f.positions[14] - Vector3(2.5f, 0, 0), lift * 1.25f), 1e-4f);
    engine::DestroyImmediate(go);
}

// A movement restarted from inside its own end callback goes on; one that is not is disabled.
TEST_F(TrajectoryTest, ARestartInsideTheEndGoesOn) {
    Game::TargetPosLinearTrajectory t;
    int ends = 0;
    t.InitAction(
        [&] {
            if (++ends == 1) t.StartMove(Vector3(1, 0, 0), Vector3(0, 0, 0), 10);
        },
        nullptr, nullptr);
    t.StartMove(Vector3(0, 0, 0), Vector3(1, 0, 0), 10);
    for (int i = 0; i < 20 && t.Enabled(); ++i) t.Update(0.02f);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(t.CurPos(), Vector3(0, 0, 0));
    EXPECT_FALSE(t.Enabled());
}

}  // namespace
