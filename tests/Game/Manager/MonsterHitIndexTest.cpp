// The lane index of the bullet phase answers what the walk of every monster answers, in its order.
#include "Game/Manager/MonsterHitIndex.h"

#include <functional>
#include <limits>

#include "Game/Manager/BattleManager.h"
#include "Game/support/BattleFixture.h"
#include "Game/Unit/Monster.h"
#include "engine/Physics/Collider.h"

namespace {

using Game::RangeType;
using engine::Vector3;

class MonsterHitIndexTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        InitBattle();
    }
    // Circle queries over a grid of points, touching and wide: the index finds what the walk finds,
    // in its order, and never says no monster may reach a point where the walk found one. `taken`
    // adds up what was found.
    void ExpectCircleQueriesAsTheWalk(Game::MonsterHitIndex& index, float xStep, float zStep, const char* what, int& taken) {
        Game::BattleManager& battle = Battle();
        std::vector<Game::Monster*> walked, indexed;
        for (float x = -4; x <= 6; x += xStep)
            for (float z = -4; z <= 4; z += zStep)
                for (float range : {0.2f, 1.5f}) {
                    const Vector3 pos(x, 0.1f, z);
                    ASSERT_TRUE(battle.FindRangeMonsters(pos, range, RangeType::Circle, {}, walked));
                    index.FindRange(battle.AllMonsters(), pos, range, RangeType::Circle, {}, indexed);
                    ASSERT_EQ(indexed, walked) << what << " at " << x << "," << z << " range " << range;
                    if (!walked.empty()) {
                        ASSERT_TRUE(index.MayReach(battle.AllMonsters(), pos, pos, range)) << what << " at " << x << "," << z;
                    }
                    taken += static_cast<int>(walked.size());
                }
    }
};

// Monsters on several lanes, close together along x, one across two lanes, a boss and a dead one;
// a grid of points around them, every range type and ranges from touching to wide: the same
// monsters in the same order, and the same distances for the nearest search.
TEST_F(MonsterHitIndexTest, AnswersAsTheWalkAtEveryPointAndRange) {
    const Vector3 places[] = {{1, 0, 0},    {1.4f, 0, 0},  {3, 0, 0},   {-2, 0, 1},   {0.5f, 0, 1.5f},
                              {2, 0, 2.5f}, {-1, 0, -1.2f}, {4, 0, 0.9f}, {0, 0, -3}, {2.2f, 0, 0.05f}};
    for (const Vector3& p : places) ASSERT_TRUE(AddMonster(p));
    ASSERT_TRUE(AddMonster(Vector3(5, 0, 3), 50, 2));  // a boss
    Game::Monster* dead = AddMonster(Vector3(1.2f, 0, 0.2f));
    ASSERT_TRUE(dead);
    dead->FighterData()->CurHp = 0;
    Game::BattleManager& battle = Battle();
    Game::FighterUnit* excluded[] = {battle.AllMonsters()[1].get()};

    Game::MonsterHitIndex index;
    index.Open();
    std::vector<Game::Monster*> walked, indexed;
    const float ranges[] = {0.2f, 0.35f, 1, 2.5f, 6, 19};
    const RangeType types[] = {RangeType::Circle, RangeType::Height, RangeType::Width, RangeType::Cross};
    int taken = 0;
    for (float x = -3; x <= 6; x += 0.35f)
        for (float z = -3.5f; z <= 3.5f; z += 0.3f)
            for (float range : ranges)
                for (RangeType type : types)
                    for (bool exclude : {false, true}) {
                        const Vector3 pos(x, 0.1f, z);
                        std::span<Game::FighterUnit* const> ex = exclude ? std::span<Game::FighterUnit* const>(excluded)
                                                                         : std::span<Game::FighterUnit* const>();
                        ASSERT_TRUE(battle.FindRangeMonsters(pos, range, type, ex, walked));
                        index.FindRange(battle.AllMonsters(), pos, range, type, ex, indexed);
                        ASSERT_EQ(indexed, walked) << x << "," << z << " range " << range;
                        for (Game::Monster* m : indexed)
                            ASSERT_EQ(index.Distance(m, pos, type), battle.GetFightUnitDistance(m, pos, type));
                        taken += static_cast<int>(walked.size());
                    }
    EXPECT_GT(taken, 1000);  // the grid reaches the monsters
}

// A body thrown to an infinite height must not size the lanes (that once asked for a lane count
// past any memory): the index still answers as the walk, for touching and wider queries.
TEST_F(MonsterHitIndexTest, ABodyAtAnInfiniteHeightAnswersAsTheWalk) {
    ASSERT_TRUE(AddMonster(Vector3(1, 0, 0)));
    Game::Monster* huge = AddMonster(Vector3(3, 0, 2));
    ASSERT_TRUE(huge);
    ASSERT_TRUE(AddMonster(Vector3(-1, 0, -2)));
    ASSERT_TRUE(huge->GetBodyCollider());
    huge->GetBodyCollider()->transform()->SetLocalPosition(Vector3(0, 0, std::numeric_limits<float>::infinity()));
    Game::MonsterHitIndex index;
    index.Open();
    int taken = 0;
    ExpectCircleQueriesAsTheWalk(index, 0.5f, 0.5f, "a body at an infinite height", taken);
    EXPECT_GT(taken, 0);
}

// Bodies at finite heights so far apart that the distance between them is no finite number must not
// size the lanes by it: the index still answers as the walk, for touching and wider queries.
TEST_F(MonsterHitIndexTest, BodiesWhoseHeightsSpanMoreThanAFloatAnswerAsTheWalk) {
    ASSERT_TRUE(AddMonster(Vector3(1, 0, 0)));
    Game::Monster* high = AddMonster(Vector3(3, 0, 2));
    Game::Monster* low = AddMonster(Vector3(-1, 0, -2));
    ASSERT_TRUE(high && low && high->GetBodyCollider() && low->GetBodyCollider());
    high->GetBodyCollider()->transform()->SetLocalPosition(Vector3(0, 0, 3e38f));
    low->GetBodyCollider()->transform()->SetLocalPosition(Vector3(0, 0, -3e38f));
    Game::MonsterHitIndex index;
    index.Open();
    int taken = 0;
    ExpectCircleQueriesAsTheWalk(index, 0.5f, 0.5f, "bodies at heights of +-3e38", taken);
    EXPECT_GT(taken, 0);
}

// The index of one phase after another: between them monsters stand still (the lanes of the last
// phase serve again), move a little or across a lane, stand at -0 instead of 0 or leave the list;
// and a spread of heights that doubles the lane width. Every phase answers as the walk.
TEST_F(MonsterHitIndexTest, EveryPhaseAnswersAsTheWalkWhateverMovedSinceTheLast) {
    const Vector3 places[] = {{1, 0, 0}, {1.4f, 0, 0.3f}, {3, 0, 0}, {-2, 0, 1}, {2, 0, 2.5f}, {0, 0, -3}};
    for (const Vector3& p : places) ASSERT_TRUE(AddMonster(p));
    Game::BattleManager& battle = Battle();
    Game::MonsterHitIndex index;
    auto check = [&](const char* what) {
        index.Close();
        index.Open();
        int taken = 0;
        ExpectCircleQueriesAsTheWalk(index, 0.3f, 0.25f, what, taken);
        EXPECT_GT(taken, 0) << what;
    };
    auto move = [&](size_t k, Vector3 to) { battle.AllMonsters()[k]->SetPos(to); };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"first phase", [] {}},
        {"nothing moved", [] {}},
        {"one moved along x", [&] { move(0, Vector3(1.3f, 0, 0)); }},
        {"one moved across a lane", [&] { move(2, Vector3(3, 0, 1.6f)); }},
        {"one back where it was", [&] { move(2, Vector3(3, 0, 0)); }},
        {"one at -0", [&] { move(0, Vector3(-0.0f, 0, -0.0f)); }},
        {"one at +0", [&] { move(0, Vector3(0, 0, 0)); }},
        {"one left the list", [&] { battle.RemoveMonster(battle.AllMonsters()[1]->FighterData()->UnitUid, false); }},
        {"heights 600 apart", [&] { move(3, Vector3(-2, 0, 600)); }},
        {"heights 600 apart again", [] {}},
        {"heights close again", [&] { move(3, Vector3(-2, 0, 1)); }},
    };
    for (const Change& change : changes) {
        change.apply();
        check(change.what);
        if (HasFatalFailure()) return;
    }
}

// A box of sample points that it says no monster reaches gets no answer at any of its points (it
// may say "may reach" too often, never too rarely), and it does say "no" for boxes clear of them all.
TEST_F(MonsterHitIndexTest, ABoxNoMonsterReachesHasNoAnswerAtAnyOfItsPoints) {
    const Vector3 places[] = {{1, 0, 0}, {3, 0, 0}, {-2, 0, 1}, {2, 0, 2.5f}, {0, 0, -3}};
    for (const Vector3& p : places) ASSERT_TRUE(AddMonster(p));
    ASSERT_TRUE(AddMonster(Vector3(5, 0, 3), 50, 2));  // a boss
    Game::BattleManager& battle = Battle();
    Game::MonsterHitIndex index;
    index.Open();
    std::vector<Game::Monster*> found;
    const float ranges[] = {0.2f, 1, 6};
    const float sizes[] = {0, 0.4f, 1.1f};
    int quiet = 0;
    for (float x = -5; x <= 8; x += 0.45f)
        for (float z = -5; z <= 5; z += 0.4f)
            for (float range : ranges)
                for (float size : sizes) {
                    const Vector3 lo(x, 0, z), hi(x + size, 0, z + size * 0.5f);
                    if (index.MayReach(battle.AllMonsters(), lo, hi, range)) continue;
                    ++quiet;
                    for (float px = lo.x; px <= hi.x; px += 0.1f)
                        for (float pz = lo.z; pz <= hi.z; pz += 0.05f)
                            for (RangeType type : {RangeType::Circle, RangeType::Cross}) {
                                index.FindRange(battle.AllMonsters(), Vector3(px, 0.1f, pz), range, type, {}, found);
                                ASSERT_TRUE(found.empty()) << px << "," << pz << " range " << range;
                            }
                }
    EXPECT_GT(quiet, 500);  // most boxes are clear of the few monsters
    // Without monsters nothing reaches anywhere.
    Game::MonsterHitIndex empty;
    empty.Open();
    EXPECT_FALSE(empty.MayReach({}, Vector3(1, 0, 0), Vector3(1, 0, 0), 0.2f));
}

}  // namespace
