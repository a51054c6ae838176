// The trajectories as pure movements: where the linear flight is at each step and where it ends,
// the sky arc's fixed 0.6 s and its lift along the camera's up (the view's +z without a camera), a
// movement restarted from inside its own end going on; the bounce tops of the rolling ball, the
// naval mine's arrival and bob, the orbit's radius, the boomerang at its target at half time (on
// the battle's clock), the nuclear missile's second leg, the cure curve stopping at its end.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Game/Bullet/Trajectory/BoomerangTrajectory.h"
#include "Game/Bullet/Trajectory/CircleTrajectory.h"
#include "Game/Bullet/Trajectory/CureTrajectory.h"
#include "Game/Bullet/Trajectory/NavalMineTrajectory.h"
#include "Game/Bullet/Trajectory/NuclearTrajectory.h"
#include "Game/Bullet/Trajectory/RollBallTrajectory.h"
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

// A linear flight given its start direction flies the very same bits as one that works it out, and a
// later plain start (here a restart from inside the end, to another point) works out its own.
TEST_F(TrajectoryTest, AGivenStartDirectionFliesTheSameBits) {
    const Vector3 from{-4.9f, 0.3f, 1.7f}, to{7.1f, 0.3f, -2.2f}, back{-1, 0.3f, 5};
    struct Run {
        std::vector<Vector3> positions;
        int ends = 0;
    };
    auto fly = [&](bool given) {
        Run r;
        Game::TargetPosLinearTrajectory t;
        t.InitAction([&] { if (++r.ends == 1) t.StartMove(t.CurPos(), back, 7); },
                     [&](Vector3 p) { r.positions.push_back(p); }, nullptr);
        if (given)
            t.StartMove(from, to, 12, (to - from).Normalized());
        else
            t.StartMove(from, to, 12);
        for (int step = 0; step < 400 && t.Enabled(); ++step) t.Update(0.02f);
        return r;
    };
    const Run plain = fly(false), given = fly(true);
    EXPECT_EQ(given.ends, 2);
    ASSERT_EQ(given.positions.size(), plain.positions.size());
    EXPECT_EQ(std::memcmp(given.positions.data(), plain.positions.data(), plain.positions.size() * sizeof(Vector3)), 0);
    EXPECT_EQ(given.positions.back(), back);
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

// The local tops of the height (z) of a flight.
std::vector<float> Tops(const std::vector<Vector3>& positions) {
    std::vector<float> tops;
    for (size_t i = 1; i + 1 < positions.size(); ++i)
        if (positions[i].z >= positions[i - 1].z && positions[i].z > positions[i + 1].z) tops.push_back(positions[i].z);
    return tops;
}

// From z 0 with an initial height of 1, a keep-jump ball tops at 1, 0.7, 0.49, ...; without keep-jump
// it lands once (the ground-hit callback) and rolls on along z -0.3. It never ends by itself.
TEST_F(TrajectoryTest, RollingBallsBounceLowerOrRollOn) {
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "keep-jump" : "no keep-jump");
        Game::RollBallTrajectory t(keep);
        t.SetHeight(1);
        int grounds = 0;
        t.GroundHitAction = [&] { ++grounds; };
        const Flight f = Fly(t, Vector3(0, 0, 0), Vector3(100, 0, 0), 1, 0.02f, 300);
        EXPECT_EQ(f.endedAt, -1);
        EXPECT_TRUE(t.Enabled());
        EXPECT_NEAR(f.positions.back().x, 6, 1e-3f);
        const std::vector<float> tops = Tops(f.positions);
        if (keep) {
            ASSERT_GE(tops.size(), 3u);
            for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(tops[i], std::pow(0.7f, static_cast<float>(i)), 0.02f) << "top " << i;
            EXPECT_EQ(grounds, 0);
        } else {
            EXPECT_EQ(grounds, 1);
            const auto landed = std::find_if(f.positions.begin(), f.positions.end(), [](Vector3 p) { return p.z <= -0.3f; });
            ASSERT_NE(landed, f.positions.end());
            for (auto it = landed; it != f.positions.end(); ++it) EXPECT_NEAR(it->z, -0.3f, 0.05f);
        }
    }
}

// A naval mine arrives exactly on its point after distance / speed and then bobs in height with an
// amplitude of 0.1 to 0.2 (negative for draws above 0.15), x and y kept; it never ends by itself.
TEST_F(TrajectoryTest, NavalMinesArriveThenBob) {
    InitBattle();
    EXPECT_NEAR(Game::NavalMineTrajectory::EaseOut(0.5f, 2), std::sin(std::sin(0.25f * 3.14159265f) * 1.5707963f), 1e-6f);
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        Battle().Random().Seed(seed);
        const float r = Game::BattleRandom(seed).Range(0.1f, 0.2f);
        Game::NavalMineTrajectory t;
        const Flight f = Fly(t, Vector3(1, 0, 0.5f), Vector3(6, 0, 0.5f), 5, 0.02f, 150);
        EXPECT_EQ(f.endedAt, -1);
        EXPECT_NEAR(t.TotalTime(), 1, 1e-6f);
        EXPECT_FLOAT_EQ(t.Range(), r > 0.15f ? -r : r);
        // Before its time it is still on the way, from its time on it stands on the point.
        EXPECT_LT(f.positions[40].x, 6);
        float deepest = 0;
        for (size_t i = 50; i < f.positions.size(); ++i) {
            EXPECT_FLOAT_EQ(f.positions[i].x, 6);
            deepest = std::max(deepest, std::fabs(f.positions[i].z - 0.5f));
        }
        EXPECT_NEAR(deepest, std::fabs(t.Range()), 2e-3f);
        // Half a turn of the bob after arrival (about 1.57 s) it is at -range.
        EXPECT_NEAR(f.positions[49 + 79].z - 0.5f, -t.Range(), 2e-3f);
    }
}

// The gear's orbit: radius 1.5 around the start, starting towards the target, one radian a second
// at speed 3 pi; it ends once its time has run out.
TEST_F(TrajectoryTest, TheOrbitKeepsItsRadius) {
    const float pi = 3.14159265f;
    Game::CircleTrajectory t;
    t.SetTime(1);
    const Vector3 centre(-2, 0, 1);
    const Flight f = Fly(t, centre, centre + Vector3(0, 0, 3), 3 * pi, 0.02f);
    ASSERT_GE(f.endedAt, 50);
    EXPECT_LE(f.endedAt, 51);
    EXPECT_EQ(t.CurPos(), centre);
    for (const Vector3& p : f.positions) {
        if (p == centre + Vector3(0, 0, 3)) continue;  // the end reports the target first
        EXPECT_NEAR(Vector3::Distance(p, centre), 1.5f, 1e-4f);
    }
    EXPECT_NEAR(t.Theta(), pi / 2 + static_cast<float>(f.endedAt) * 0.02f, 1e-4f);
}

// The boomerang is at its target at half its 24 / speed seconds and back at the start at the end,
// on one side of the line or (flipped) the other; its position depends on the battle time flown
// alone, not on how it was cut into steps.
TEST_F(TrajectoryTest, TheBoomerangTurnsAtItsTargetAtHalfTime) {
    struct Case {
        const char* name;
        bool flip;
        float dt;
    };
    const Vector3 from(-5, 0, 0), to(3, 0, 0);
    float earlyZ[2] = {0, 0};
    for (const Case& c : {Case{"0.02 s steps", false, 0.02f}, Case{"0.01 s steps", false, 0.01f}, Case{"flipped", true, 0.02f}}) {
        SCOPED_TRACE(c.name);
        Game::BoomerangTrajectory t;
        t.SetMoveDir(c.flip);
        const Flight f = Fly(t, from, to, 24, c.dt, 300);
        const int perSecond = static_cast<int>(std::lround(1 / c.dt));
        EXPECT_NEAR(t.TravelTime(), 1, 1e-6f);
        EXPECT_NEAR(f.endedAt, perSecond + 1, 1);
        EXPECT_EQ(f.positions.back(), from);
        EXPECT_LT(Vector3::Distance(f.positions[static_cast<size_t>(perSecond / 2 - 1)], to), 1e-3f);
        const float z = f.positions[static_cast<size_t>(perSecond / 5 - 1)].z;  // at 0.2 s
        EXPECT_NEAR(std::fabs(z), 1, 0.05f);
        if (!c.flip && c.dt < 0.015f) {
            EXPECT_NEAR(z, earlyZ[0], 1e-4f);  // the same at the same time
        }
        earlyZ[c.flip ? 1 : 0] = z;
    }
    EXPECT_LT(earlyZ[0] * earlyZ[1], 0);
}

// The missile rises to start + (0, 10, 20), starts its second leg at where the target stands then
// plus (0, 10, 20), and ends at the destination given at the start; it reports its rotations.
TEST_F(TrajectoryTest, TheNuclearSecondLegAimsWhereTheTargetStands) {
    Game::NuclearTrajectory t;
    const Vector3 moved(6, 0, 0.5f);
    int asked = 0;
    t.GetTargetPosHandler = [&] {
        ++asked;
        return moved;
    };
    int rotations = 0;
    Flight f;
    int step = 0;
    t.InitAction([&] { f.endedAt = step; }, [&](Vector3 p) { f.positions.push_back(p); },
                 [&](engine::Quaternion) { ++rotations; });
    t.StartMove(Vector3(0, 0, 0), Vector3(5, 0, 0), 20);
    int secondAt = -1;
    for (step = 1; step <= 400 && t.Enabled(); ++step) {
        t.Update(0.02f);
        if (secondAt < 0 && !t.IsFirst()) secondAt = step;
    }
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(t.SecondLegStart(), moved + Vector3(0, 10, 20));
    EXPECT_EQ(t.SecondLegEnd(), moved);
    // 22.36 up at 0.4 a step: the first leg ends in step 55; the second, 21.9 long, 54 steps later.
    EXPECT_EQ(secondAt, 55);
    EXPECT_NEAR(f.endedAt, 109, 1);
    EXPECT_EQ(f.positions.back(), Vector3(5, 0, 0));
    EXPECT_GE(rotations, f.endedAt - 1);
}

// The cure curve plays its 26 points one a step (when more than 0.02 s have gathered) from the
// second on, ends on the target once, and stepped again reports nothing more.
TEST_F(TrajectoryTest, TheCureCurveStopsAtItsEnd) {
    Game::CureTrajectory t;
    t.MiddlePos = Vector3(1, 0, 2);
    int ends = 0;
    std::vector<Vector3> reported;
    t.InitAction([&] { ++ends; }, [&](Vector3 p) { reported.push_back(p); }, nullptr);
    t.StartMove(Vector3(0, 0, 0), Vector3(2, 0, 0), 0);
    ASSERT_EQ(t.PointCount(), 26);
    EXPECT_EQ(t.Point(25), Vector3(2, 0, 0));
    EXPECT_LT(Vector3::Distance(t.Point(13), Vector3(1.04f, 0, 0.9984f)), 1e-4f);
    for (int i = 0; i < 60; ++i) t.Update(0.03f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(t.Enabled());
    ASSERT_EQ(reported.size(), 25u);
    EXPECT_EQ(reported.front(), t.Point(1));
    EXPECT_EQ(reported.back(), Vector3(2, 0, 0));
}

}  // namespace
