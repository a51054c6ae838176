// The doors: their turning points (read from the number of live heroes every step), the second door
// moving against the first, entry by the model's collider, and a model that arrives for a door
// already gone going back to the pool.
#include <vector>

#include "Game/Common/GameResPathUtils.h"
#include "Game/Manager/BattleDoor.h"
#include "Game/Manager/ModelResPool.h"
#include "Game/support/FightFixture.h"

namespace {

using battletest::FightFixture;
using engine::Vector3;

class BattleDoorTest : public FightFixture {
public:
    static std::string Heroes(int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += (i ? ", " : "") + Hero(1001, "", 0, 101 + i);
        return out;
    }
};

// A door turns in the first step in which it passes its turning point (4 x 1.3 below five heroes,
// the number of heroes x 1.3 from five on; 0 below), so it overshoots by at most one step of 0.04.
TEST_F(BattleDoorTest, DoorsTurnOneStepPastTheirTurningPoints) {
    struct Case {
        int heroes;
        float top;
    };
    for (const Case& c : {Case{3, 5.2f}, Case{7, 9.1f}}) {
        SCOPED_TRACE(c.heroes);
        ASSERT_TRUE(Begin(Scene(Heroes(c.heroes), "", "", R"(, "doors": ["attack"])")));
        Game::BattleDoor* door = Battle().AttackDoor();
        ASSERT_TRUE(door && door->Model());
        EXPECT_EQ(door->Model()->transform()->LocalPosition(), Vector3(-2.3f, 0, door->PosY()));
        EXPECT_GE(door->PosY(), 0.5f);
        EXPECT_LE(door->PosY(), 3.5f);
        std::vector<float> turns;
        float last = door->PosY();
        bool up = door->IsUpDir();
        for (int i = 0; i < 1200 && turns.size() < 3; ++i) {
            Steps(1);
            const float y = door->PosY();
            EXPECT_NEAR(std::abs(y - last), 0.04f, 1e-4f);
            if (door->IsUpDir() != up) turns.push_back(y);
            up = door->IsUpDir();
            last = y;
        }
        ASSERT_EQ(turns.size(), 3u);
        for (float y : turns) {
            if (y > 1) {
                EXPECT_GT(y, c.top);
                EXPECT_LE(y, c.top + 0.04f + 1e-4f);
            } else {
                EXPECT_LT(y, 0);
                EXPECT_GE(y, -0.04f - 1e-4f);
            }
        }
        EndScenario();
    }
}

// The double door starts against the attack door; entry is the inside of the model's collider.
TEST_F(BattleDoorTest, TheSecondDoorMovesAgainstTheFirstAndEntryIsTheCollider) {
    ASSERT_TRUE(Begin(Scene(Heroes(1), "", "", R"(, "doors": ["attack", "double"])")));
    Game::BattleDoor* attack = Battle().AttackDoor();
    Game::BattleDoor* twin = Battle().DoubleDoor();
    ASSERT_TRUE(attack && twin && twin->Model());
    EXPECT_NE(attack->IsUpDir(), twin->IsUpDir());
    const Vector3 centre(twin->PosX(), 0, twin->PosY());
    EXPECT_EQ(centre.x, -3.5f);
    EXPECT_TRUE(Battle().HasEntryDoubleDoor(centre));
    EXPECT_TRUE(Battle().HasEntryDoubleDoor(centre + Vector3(0.2f, 0, 0.6f)));
    EXPECT_FALSE(Battle().HasEntryDoubleDoor(centre + Vector3(0.3f, 0, 0)));
    EXPECT_FALSE(Battle().HasEntryDoubleDoor(centre + Vector3(0, 0, 0.7f)));
    EXPECT_FALSE(Battle().HasEntryAttackDoor(centre));
}

// A door replaced or disposed while its model loads never places it: the model goes back to the
// pool (or never comes), and the battle ends without doors.
TEST_F(BattleDoorTest, AModelArrivingForAGoneDoorGoesBackToThePool) {
    const std::string path = Game::GameResPathUtils::GetModelPath("attackDoor");
    InitBattle();
    Battle().AddAttackDoor();
    Battle().AddAttackDoor();  // replaces the first while both load
    ASSERT_TRUE(RunUntil([&] { return Battle().AttackDoor()->Model() != nullptr; }));
    EXPECT_EQ(Game::ModelResPool::PooledCount(path), 1u);  // the first door's model, given back
    EXPECT_TRUE(Battle().AttackDoor()->Model()->ActiveSelf());

    Battle().Dispose();
    EXPECT_EQ(Battle().AttackDoor(), nullptr);
    InitBattle();
    Battle().AddDoubleDoor();
    Game::BattleDoor* loading = Battle().DoubleDoor();
    ASSERT_TRUE(loading);
    Battle().Dispose();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(Battle().DoubleDoor(), nullptr);
    EXPECT_EQ(Game::ModelResPool::PooledCount(), 0u);
    EXPECT_EQ(Battle().Scope().Count(), 0u);
}

}  // namespace
