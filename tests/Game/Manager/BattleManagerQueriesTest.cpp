// Target queries over positions, ranges, colliders and groups.
#include "Game/Manager/BattleManager.h"

#include <cmath>
#include <functional>

#include "Game/support/BattleFixture.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/SphereCollider.h"

namespace {

using Game::RangeType;
using engine::Vector3;

class BattleManagerQueriesTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        InitBattle();
    }
    // The monster template: body box 0.9 wide, hit points at the origin, 0.3 in front and 0.4 up z.
    static bool Taken(Vector3 pos, float range, RangeType type, const Game::Monster* m) {
        auto found = Battle().FindRangeMonsters(pos, range, type);
        return found && std::find(found->begin(), found->end(), m) != found->end();
    }
    // The heroes touching the monster's body, asked of each hero directly.
    static std::vector<Game::FighterUnit*> TouchedByAskingEachHero(Game::Monster* m) {
        const engine::Bounds bounds = m->GetBodyCollider()->Bounds();
        std::vector<Game::FighterUnit*> out;
        for (const auto& hero : Battle().AllHeroes()) {
            const Vector3 p = hero->GetNearestHitPoint();
            if ((bounds.ClosestPoint(p) - p).SqrMagnitude() < 1e-10f && !hero->IsDeath()) out.push_back(hero.get());
        }
        return out;
    }
};

TEST_F(BattleManagerQueriesTest, NoLiveMonsterAnswersNullNotEmpty) {
    EXPECT_FALSE(Battle().FindRangeMonsters(Vector3(), 100, RangeType::Circle));
    EXPECT_EQ(Battle().FindNearestMonster(Vector3(), 100, RangeType::Circle, {}, true), nullptr);
    EXPECT_EQ(Battle().FindRandomMonster(Vector3(), 100, RangeType::Circle), nullptr);
    EXPECT_FALSE(Battle().FindColliderMonsters(nullptr));
    EXPECT_FALSE(Battle().FindRangeHeroes(Vector3()));
    EXPECT_FALSE(Battle().FindColliderHeroes(nullptr));
    ASSERT_TRUE(AddMonster(Vector3(9, 0, 0)));
    auto none = Battle().FindRangeMonsters(Vector3(), 1, RangeType::Circle);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

TEST_F(BattleManagerQueriesTest, RangeShapesTouchingAndBosses) {
    Game::Monster* side = AddMonster(Vector3(3.3f, 0, 0.55f));   // nearest hit point 3 along x, 0.55 along z
    Game::Monster* touching = AddMonster(Vector3(-3.6f, 0, 0));  // its body holds (-3.5, 0, 0)
    Game::Monster* close = AddMonster(Vector3(-2.0f, 0, 0));     // hit point 0.2 from (-2.5, 0, 0), body not
    Game::Monster* boss = AddMonster(Vector3(0, 0, 10), 50, 2);
    ASSERT_TRUE(side && touching && close && boss);
    struct Case { const char* what; Vector3 pos; float range; RangeType type; const Game::Monster* m; bool taken; };
    const Case cases[] = {
        {"lane, within 0.6 along z", Vector3(), 5, RangeType::Width, side, true},
        {"column, 3 along x", Vector3(), 5, RangeType::Height, side, false},
        {"cross", Vector3(), 5, RangeType::Cross, side, true},
        {"circle too short", Vector3(), 2.5f, RangeType::Circle, side, false},
        {"touch: body holds the point", Vector3(-3.5f, 0, 0), 0.2f, RangeType::Circle, touching, true},
        {"touch: near is not inside", Vector3(-2.5f, 0, 0), 0.2005f, RangeType::Circle, close, false},
        {"distance admits it otherwise", Vector3(-2.5f, 0, 0), 0.21f, RangeType::Circle, close, true},
        {"boss beyond 20", Vector3(), 25, RangeType::Circle, boss, true},
        {"boss needs its body below 20", Vector3(), 15, RangeType::Circle, boss, false},
        {"boss body", Vector3(0, 0, 10), 1, RangeType::Height, boss, true},
    };
    for (const Case& c : cases) EXPECT_EQ(Taken(c.pos, c.range, c.type, c.m), c.taken) << c.what;
    EXPECT_FLOAT_EQ(Battle().GetFightUnitDistance(side, Vector3(), RangeType::Height), Game::BattleManager::kFarAway);
    // Walk order: last-listed first; dead and excluded monsters are left out.
    auto all = Battle().FindRangeMonsters(Vector3(), 25, RangeType::Circle);
    EXPECT_EQ(*all, (std::vector<Game::Monster*>{boss, close, touching, side}));
    Game::FighterUnit* excluded[] = {close};
    close->FighterData()->CurHp = 0;
    auto some = Battle().FindRangeMonsters(Vector3(), 25, RangeType::Circle, excluded);
    EXPECT_EQ(*some, (std::vector<Game::Monster*>{boss, touching, side}));
}

TEST_F(BattleManagerQueriesTest, NearestPrefersTheLaterListedOnTiesAndNotNullFallsBack) {
    Game::Monster* first = AddMonster(Vector3(3, 0, 1));
    Game::Monster* second = AddMonster(Vector3(3, 0, -1));  // its nearest hit point is as far
    Game::Monster* far = AddMonster(Vector3(8, 0, 0));
    ASSERT_TRUE(first && second && far);
    EXPECT_FLOAT_EQ(Battle().GetFightUnitDistance(first, Vector3(), RangeType::Circle),
                    Battle().GetFightUnitDistance(second, Vector3(), RangeType::Circle));
    EXPECT_EQ(Battle().FindNearestMonster(Vector3(), 20, RangeType::Circle), second);
    Game::FighterUnit* both[] = {first, second};
    EXPECT_EQ(Battle().FindNearestMonster(Vector3(), 20, RangeType::Circle, both), far);
    Game::FighterUnit* all[] = {first, second, far};
    EXPECT_EQ(Battle().FindNearestMonster(Vector3(), 20, RangeType::Circle, all), nullptr);
    EXPECT_EQ(Battle().FindNearestMonster(Vector3(), 20, RangeType::Circle, all, true), far);
    EXPECT_EQ(Battle().FindNearestMonster(Vector3(), 1, RangeType::Circle, {}, true), nullptr);
}

TEST_F(BattleManagerQueriesTest, LookupsByUidAndCollider) {
    Game::Monster* m = AddMonster(Vector3(2, 0, 0));
    Game::Hero* a = AddHero(101, Vector3(-5.5f, 0, 0));
    Game::Hero* b = AddHero(102, Vector3(-5.5f, 0, 0));  // standing on a
    ASSERT_TRUE(m && a && b);
    const int64_t uid = m->FighterData()->UnitUid;
    EXPECT_EQ(Battle().GetFightUnitByUid(uid), m);
    EXPECT_EQ(Battle().GetFightUnitByUid(a->FighterData()->UnitUid), a);
    EXPECT_EQ(Battle().GetFightUnitByUid(-4), nullptr);
    EXPECT_EQ(Battle().FindMonsterByCollider(m->GetBodyCollider()), m);
    EXPECT_EQ(Battle().FindHeroByCollider(b->GetBodyCollider()), b);
    EXPECT_EQ(Battle().FindNearestHero(Vector3(-5.5f, 0, 0)), b);  // the last listed
    EXPECT_EQ(*Battle().FindRangeHeroes(Vector3(-5.5f, 0, 0)), (std::vector<Game::Hero*>{b, a}));
    EXPECT_TRUE(Battle().FindRangeHeroes(Vector3(0, 0, 5))->empty());
    // A monster's body over the hero column touches both heroes.
    m->SetPos(Vector3(-5.6f, 0, 0));
    auto touched = Battle().FindColliderHeroes(m->GetBodyCollider());
    EXPECT_EQ(touched->size(), 2u);
    auto hit = Battle().FindColliderMonsters(a->GetBodyCollider());
    EXPECT_EQ(*hit, std::vector<Game::FighterUnit*>{m});
}

// The heroes' touching points are kept between questions: every change to what they are read from
// (the unit's place, a hit point node, a node above the heroes, a destroyed node) shows in the next
// answer, which is always the one the heroes' own nearest hit points give.
TEST_F(BattleManagerQueriesTest, ColliderHeroesFollowEveryChangeOfTheHeroesNodes) {
    Game::Monster* m = AddMonster(Vector3(-5.6f, 0, 0));
    Game::Hero* a = AddHero(101, Vector3(-5.5f, 0, 0));
    Game::Hero* b = AddHero(102, Vector3(-5.5f, 0, 1));
    ASSERT_TRUE(m && a && b && !a->HitTransforms().empty() && a->UnitTransform.Alive());
    auto expected = [&] { return TouchedByAskingEachHero(m); };
    engine::Transform* hit = a->HitTransforms().front().Get();
    engine::Transform* parent = hit->Parent();  // inside the hero: the monster stays
    ASSERT_TRUE(hit && parent);
    const Vector3 parentAt = parent->LocalPosition();
    struct Step { const char* what; std::function<void()> change; bool aTouched; };
    const Step steps[] = {
        {"as placed", [] {}, true},
        {"the hero walks off", [&] { a->SetPos(Vector3(3, 0, 0)); }, false},
        {"and back", [&] { a->SetPos(Vector3(-5.5f, 0, 0)); }, true},
        {"a hit point node moves", [&] { hit->SetLocalPosition(hit->LocalPosition() + Vector3(0, 0, 30)); }, false},
        {"and back", [&] { hit->SetLocalPosition(hit->LocalPosition() - Vector3(0, 0, 30)); }, true},
        {"the node above moves", [&] { parent->SetLocalPosition(parentAt + Vector3(0, 0, 40)); }, false},
        {"and back", [&] { parent->SetLocalPosition(parentAt); }, true},
        {"its hit point nodes are destroyed", [&] {
             for (const auto& h : a->HitTransforms())
                 if (engine::Transform* t = h.Get(); t && t != a->UnitTransform.Get()) engine::DestroyImmediate(t->gameObject());
             a->SetPos(Vector3(-5.6f, 0, 0));
         }, true},
        {"it dies", [&] { a->FighterData()->CurHp = 0; }, false},
    };
    for (const Step& s : steps) {
        s.change();
        auto touched = Battle().FindColliderHeroes(m->GetBodyCollider());
        ASSERT_TRUE(touched) << s.what;
        EXPECT_EQ(*touched, expected()) << s.what;
        EXPECT_EQ(std::find(touched->begin(), touched->end(), a) != touched->end(), s.aTouched) << s.what;
    }
}

// The kept points also follow what moves no watched node: heroes joining and leaving the list (also
// one for another, the list keeping its length) and a hero's list of hit points read again with a
// node that was not there before. After each change the answer is the one each hero gives.
TEST_F(BattleManagerQueriesTest, ColliderHeroesFollowTheListAndEachHerosHitPoints) {
    Game::Monster* m = AddMonster(Vector3(-5.6f, 0, 0));
    Game::Hero* a = AddHero(101, Vector3(-5.5f, 0, 0));
    Game::Hero* b = AddHero(102, Vector3(-5.5f, 0, 3));
    ASSERT_TRUE(m && a && b);
    Game::Hero* joined = nullptr;
    engine::GameObject* extra = nullptr;
    auto leave = [](Game::Hero*& hero) {
        Battle().RemoveHero(hero->FighterData()->UnitUid);
        hero = nullptr;
    };
    struct Step { const char* what; std::function<void()> change; size_t touched; };
    const Step steps[] = {
        {"as placed", [] {}, 1},
        {"a touching hero joins", [&] { joined = AddHero(103, Vector3(-5.5f, 0, 0)); }, 2},
        {"it leaves", [&] { leave(joined); }, 1},
        {"a far hero leaves and a touching one takes its place", [&] {
             leave(b);
             b = AddHero(104, Vector3(-5.5f, 0, 0));
         }, 2},
        {"and the other way round", [&] {
             leave(b);
             b = AddHero(105, Vector3(-5.5f, 0, 3));
         }, 1},
        {"a new hit point node inside the body, then the hero's hit points read again", [&] {
             engine::Transform* hit = b->HitTransforms().front().Get();
             ASSERT_NE(hit, nullptr);
             extra = engine::GameObject::Create("extra");
             extra->transform()->SetParent(hit, false);
             extra->transform()->SetPosition(m->GetBodyCollider()->Bounds().center);
             b->OnUnitModelLoaded();
         }, 2},
        {"the node goes and the hit points are read again", [&] {
             engine::DestroyImmediate(extra);
             b->OnUnitModelLoaded();
         }, 1},
        {"the heroes are cleared", [] { Battle().ClearHero(); }, 0},
        {"a touching hero joins the empty list", [&] { a = AddHero(106, Vector3(-5.5f, 0, 0)); }, 1},
    };
    for (const Step& s : steps) {
        s.change();
        std::vector<Game::FighterUnit*> touched;
        Battle().FindColliderHeroes(m->GetBodyCollider(), touched);
        EXPECT_EQ(touched, TouchedByAskingEachHero(m)) << s.what;
        EXPECT_EQ(touched.size(), s.touched) << s.what;
    }
}

// A hero's shield changes its touching point (inside the shield it is the origin asked from) and
// comes and goes without a move of any node the kept points watch: with a shield put on, with a
// point read while it was on, and after it is gone, each answer is the one each hero gives.
TEST_F(BattleManagerQueriesTest, ColliderHeroesFollowAShieldComingAndGoing) {
    Game::Monster* m = AddMonster(Vector3(-5.6f, 0, 0));
    Game::Hero* a = AddHero(101, Vector3(-5.5f, 0, 0));
    Game::Hero* b = AddHero(102, Vector3(-5.5f, 0, 1));
    ASSERT_TRUE(m && a && b && !a->HitTransforms().empty());
    engine::GameObject* shield = nullptr;
    engine::Transform* hit = a->HitTransforms().front().Get();
    ASSERT_TRUE(hit);
    struct Step { const char* what; std::function<void()> change; bool aTouched; };
    const Step steps[] = {
        {"no shield", [] {}, true},
        {"a shield around the origin", [&] {
             shield = engine::GameObject::Create("ShieldCollider");
             shield->AddComponent<engine::SphereCollider>()->SetRadius(1);
             shield->transform()->SetParent(a->UnitTransform.Get(), false);
             shield->transform()->SetPosition(Vector3::Zero());
             a->OnUnitModelLoaded();  // finds the shield
             ASSERT_NE(a->ShieldCollider(), nullptr);
         }, false},
        {"the points read again with the shield on", [&] {
             hit->SetLocalPosition(hit->LocalPosition() + Vector3(0, 0, 30));
             hit->SetLocalPosition(hit->LocalPosition() - Vector3(0, 0, 30));
         }, false},
        {"the shield is gone", [&] { engine::DestroyImmediate(shield); }, true},
        {"asked again", [] {}, true},
    };
    for (const Step& s : steps) {
        s.change();
        auto touched = Battle().FindColliderHeroes(m->GetBodyCollider());
        ASSERT_TRUE(touched) << s.what;
        EXPECT_EQ(*touched, TouchedByAskingEachHero(m)) << s.what;
        EXPECT_EQ(std::find(touched->begin(), touched->end(), a) != touched->end(), s.aTouched) << s.what;
    }
}

// A body far from every hero is answered without asking the heroes: across each face of the body,
// in steps finer than the margin that decides it, the answer stays the one each hero gives.
TEST_F(BattleManagerQueriesTest, ColliderHeroesAtTheEdgeOfTheBody) {
    Game::Monster* m = AddMonster(Vector3(-5.5f, 0, 0));
    Game::Hero* a = AddHero(101, Vector3(-5.5f, 0, 0));
    Game::Hero* b = AddHero(102, Vector3(-5.5f, 0, 3));
    ASSERT_TRUE(m && a && b);
    const engine::Bounds body = m->GetBodyCollider()->Bounds();
    const Vector3 bodyFromPos = body.center - m->Pos();
    const Vector3 point = a->GetNearestHitPoint();
    const Vector3 axes[] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
    size_t touching = 0, apart = 0;
    for (const Vector3& axis : axes) {
        const float edge = Vector3::Dot(body.extents, axis);
        for (const float side : {-1.0f, 1.0f}) {
            for (int k = -40; k <= 40; ++k) {
                // The body's centre `off` from a's point along the axis: its face crosses the point,
                // in steps of 2e-6 near it (inside the contact tolerance) and 5e-4 further out.
                const float step = std::abs(k) <= 20 ? static_cast<float>(k) * 2e-6f : static_cast<float>(k) * 5e-4f;
                const float off = side * (edge + step);
                m->SetPos(point - bodyFromPos + axis * off);
                auto touched = Battle().FindColliderHeroes(m->GetBodyCollider());
                ASSERT_TRUE(touched);
                const auto expected = TouchedByAskingEachHero(m);
                EXPECT_EQ(*touched, expected) << "axis " << axis.x << axis.y << axis.z << " offset " << off;
                (expected.empty() ? apart : touching) += 1;
            }
        }
    }
    EXPECT_GT(touching, 0u);
    EXPECT_GT(apart, 0u);
}

// With one hero inside the body (the heroes' box reaches it), each other hero's point is still
// decided alone: a point just outside a face, by less and by more than the margin that spares the
// exact test, near the origin and far out where a float step is wider than that margin.
TEST_F(BattleManagerQueriesTest, ColliderHeroesNextToAHeroInsideTheBody) {
    Game::Monster* m = AddMonster(Vector3(-5.5f, 0, 0));
    Game::Hero* inside = AddHero(101, Vector3(-5.5f, 0, 0));
    Game::Hero* a = AddHero(102, Vector3(-5.5f, 0, 3));
    ASSERT_TRUE(m && inside && a);
    // Moves the hero so that its touching point comes to `target` (as near as the floats allow).
    auto placePoint = [](Game::Hero* hero, Vector3 target) {
        for (int k = 0; k < 3; ++k) hero->SetPos(hero->Pos() + (target - hero->GetNearestHitPoint()));
    };
    size_t touching = 0, apart = 0;
    for (const float base : {0.0f, 7.25f, -40.0f, 1e5f}) {
        m->SetPos(Vector3(base, 0, base));
        const engine::Bounds body = m->GetBodyCollider()->Bounds();
        placePoint(inside, body.center);
        for (const float off : {0.0f, 1e-6f, 1e-5f, 2e-4f, 9.9e-4f, 1e-3f, 1.01e-3f, 2e-3f, 0.05f}) {
            for (const Vector3 face : {body.Max() + Vector3(off, 0, 0), body.Min() - Vector3(0, off, 0),
                                       body.Max() + Vector3(0, 0, off), body.Min() - Vector3(off, off, 0)}) {
                placePoint(a, face);
                std::vector<Game::FighterUnit*> touched;
                Battle().FindColliderHeroes(m->GetBodyCollider(), touched);
                const auto expected = TouchedByAskingEachHero(m);
                EXPECT_EQ(touched, expected) << "base " << base << " offset " << off;
                (std::find(expected.begin(), expected.end(), a) != expected.end() ? touching : apart) += 1;
            }
        }
    }
    EXPECT_GT(touching, 0u);
    EXPECT_GT(apart, 0u);
}

// Heroes listed out of their order across z, two at the very same height and one dead: a body
// swept across every height, at the heroes' place and apart from it, touches exactly the heroes each
// hero's own answer gives, in list order, whichever heroes the heights leave to ask.
TEST_F(BattleManagerQueriesTest, ColliderHeroesAcrossTheHeightsOfHeroesListedOutOfOrder) {
    Game::Monster* m = AddMonster(Vector3(-5.5f, 0, 0));
    const float heights[] = {3, 0, 0, -2, 5, 1};
    std::vector<Game::Hero*> heroes;
    for (size_t i = 0; i < std::size(heights); ++i)
        heroes.push_back(AddHero(static_cast<int32_t>(101 + i), Vector3(-5.5f, 0, heights[i])));
    ASSERT_TRUE(m);
    for (Game::Hero* hero : heroes) ASSERT_TRUE(hero);
    heroes[5]->FighterData()->CurHp = 0;
    size_t touchedAny = 0, touchedTwo = 0;
    for (const float x : {-5.5f, -5.2f, 0.0f}) {
        for (int k = -14; k <= 30; ++k) {
            m->SetPos(Vector3(x, 0, static_cast<float>(k) * 0.25f));
            std::vector<Game::FighterUnit*> touched;
            ASSERT_TRUE(Battle().FindColliderHeroes(m->GetBodyCollider(), touched));
            EXPECT_EQ(touched, TouchedByAskingEachHero(m)) << "x " << x << " step " << k;
            touchedAny += touched.empty() ? 0 : 1;
            touchedTwo += touched.size() >= 2 ? 1 : 0;
        }
    }
    EXPECT_GT(touchedAny, 0u);
    EXPECT_GT(touchedTwo, 0u);
}

TEST_F(BattleManagerQueriesTest, BoosterGuideWatchesTheHeadOfEachGroup) {
    struct Case { float x; int32_t bossType; bool guide; };
    const Case cases[] = {{2.9f, 2, true}, {3.1f, 2, false}, {-0.9f, 0, false}, {-1.1f, 0, true}, {-1.1f, 1, true}};
    for (const Case& c : cases) {
        InitBattle();
        Game::Monster* head = AddMonster(Vector3(c.x, 0, 0), 50, c.bossType);
        Game::Monster* carried = AddMonster(Vector3(-3, 0, 1.32f));  // not the head: not looked at
        ASSERT_TRUE(head && carried);
        Battle().AddMonsterGroup({head->FighterData()->UnitUid, carried->FighterData()->UnitUid});
        EXPECT_EQ(Battle().CheckClickBoosterGuide(), c.guide) << c.x << " boss type " << c.bossType;
        Battle().Dispose();
    }
}

}  // namespace
