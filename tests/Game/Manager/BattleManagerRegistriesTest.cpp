// Bullets, effects, buff rolls, bonuses, damage statistics and doors.
#include "Game/Manager/BattleManager.h"

#include <functional>

#include "Game/Buff/BuffActionBase.h"
#include "Game/Bullet/BulletData.h"
#include "Game/Config/BuffConfig.h"
#include "Game/Config/SkillConfig.h"
#include "Game/Manager/SkillAttributesManager.h"
#include "Game/Skill/SkillData.h"
#include "Game/support/BattleFixture.h"
#include "support/LogCapture.h"

namespace {

using Game::AttributeType;
using engine::Vector3;

// Takes the place of a real bullet so that a test can count its steps and act in the middle of the
// manager's walk over the bullets.
class StandInBullet : public Game::BulletBase {
public:
    void OnUpdate(float) override {
        ++steps;
        // The count is raised before the hook runs, so a hook sees 1 during a bullet's first step.
        if (onStep) onStep(this);
    }
    int steps = 0;
    // One hook serves all bullets, because the factory makes them without the test touching each
    // one. A hook that captures a test's locals by reference must be emptied before those locals
    // go out of scope.
    static inline std::function<void(StandInBullet*)> onStep;
};

// Counts starts and refreshes in the same counter, so the total is the number of rolls that
// succeeded, whether or not the unit already had the buff.
class CountingBuff : public Game::BuffActionBase {
public:
    using BuffActionBase::BuffActionBase;
    void Start(std::shared_ptr<Game::BuffData> data) override {
        BuffData = std::move(data);
        OnInitialize();
        ++(*applied);
    }
    void RefreshTime() override { ++(*applied); }
    void OnUpdate(float) override {}
    // Points at a counter in the test. It must be set before the buff is started or refreshed,
    // since both write through it without a check; the test's factory does this right after
    // construction.
    int* applied = nullptr;
};

// The manager owns its doors and drops them on replacement and on Dispose, so the number of clears
// is kept outside the door, where the test can still read it afterwards.
class FakeDoor : public Game::BattleDoor {
public:
    explicit FakeDoor(int* cleared) : m_cleared(cleared) {}
    void Update(float) override {}
    // Depends on x alone, so a position with x = 1 has an entry and one with x = 0 has none.
    bool HasEntryDoor(Vector3 pos) const override { return pos.x > 0; }
    bool IsUpDir() const override { return true; }
    void Clear() override { ++*m_cleared; }

private:
    int* m_cleared;
};

class BattleManagerRegistriesTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // Ignores the record and makes the same kind for every skill. A test that needs the
        // regular choice by bullet type has to empty the factory first.
        Game::BulletBase::SetFactory([](const std::shared_ptr<Game::BulletData>&) { return std::make_shared<StandInBullet>(); });
        InitBattle();
        hero = AddHero(101, Vector3(-5.5f, 0, 0));
        ASSERT_TRUE(hero);
        // The skill belongs to the hero's own list, so damage or config written to it in a test is
        // what the manager sees for this hero.
        skill = hero->FighterData()->SkillDataList.at(0);
    }
    // The shared pointer comes back typed as a base class, hence the cast. It shares ownership
    // with the manager's hero instead of starting a second count on the raw pointer.
    std::shared_ptr<Game::FighterUnit> HeroPtr() { return std::static_pointer_cast<Game::FighterUnit>(hero->shared_from_this()); }
    Game::Hero* hero = nullptr;
    std::shared_ptr<Game::SkillData> skill;
};

TEST_F(BattleManagerRegistriesTest, BulletsAreListedScaledAndRemovedOnce) {
    // Added before the bullet is made. The bonus comes on top of a scale of 1, so 0.5 gives 1.5 on
    // each axis.
    Game::SkillAttributesManager::Instance().AddSkillAttribute(1001, AttributeType::BulletScale, 0.5f);
    auto record = Battle().AddBullet(skill, HeroPtr(), Vector3(-5, 0, 0), nullptr, Vector3(6, 0, 0));
    ASSERT_TRUE(record);
    Game::BulletBase* bullet = Battle().GetBulletByUid(record->UnitUid);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->UnitTransform->LocalScale(), Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(record->ModelRes, "bullet_1001");
    // A bullet is listed at once but steps only when it is enabled, so the wait comes first and
    // the single step after it gives a count of exactly 1.
    RunUntil([&] { return bullet->Enabled(); });
    Step();
    EXPECT_EQ(static_cast<StandInBullet*>(bullet)->steps, 1);

    testsupport::LogCapture log;
    // The uid is still listed, so the same record is refused with null and one log line, and the
    // list keeps its single bullet.
    EXPECT_EQ(Battle().AddBullet(record), nullptr);
    EXPECT_EQ(log.CountOf("BattleManager.AddBullet() => 重复创建Bullet，uid:" + std::to_string(record->UnitUid)), 1);
    // The typed null pointer selects the overload that takes a record.
    EXPECT_EQ(Battle().AddBullet(std::shared_ptr<Game::BulletData>()), nullptr);
    EXPECT_EQ(log.CountOf("BattleManager.AddBullet() => 创建bullet失败，数据为空"), 1);
    EXPECT_EQ(Battle().AllBullets().size(), 1u);
    // Copied before the removal, because the record goes back to the pool there and its fields
    // should not be relied on afterwards.
    const int64_t uid = record->UnitUid;
    Battle().RemoveBullet(uid);
    // The second removal finds nothing and only logs. The pool count of 1 below shows that the
    // record was not handed back twice.
    Battle().RemoveBullet(uid);
    EXPECT_EQ(log.CountOf("BattleModel.RemoveBullet() => 移出bullet失败，uid:" + std::to_string(uid)), 1);
    EXPECT_TRUE(Battle().AllBullets().empty());
    EXPECT_EQ(Battle().BulletDataCount(), 0u);
    EXPECT_EQ(Game::BulletData::PoolCount(), 1u);
}

// Bullets that remove themselves and others, below and above them, and add one, while the walk
// runs: the walk goes on over the list as the ordered erases leave it (a bullet shifted under the
// walk's index steps again), and the lists come out in order.
TEST_F(BattleManagerRegistriesTest, RemovalsDuringTheWalkKeepItsOrder) {
    // Positions in this list name the bullets in the rest of the test: 0 to 5 in order of
    // creation, and 6 for the one added during the walk.
    std::vector<int64_t> uids;
    for (int i = 0; i < 6; ++i)
        uids.push_back(Battle().AddBullet(skill, HeroPtr(), Vector3(), nullptr, Vector3(6, 0, 0))->UnitUid);
    // All six must be enabled, or the walk would pass over some of them and the expected order
    // would not hold.
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& b : Battle().AllBullets())
            if (!b->Enabled()) return false;
        return true;
    }));
    // Turns a bullet into its position in uids. A bullet without a record, or with an unlisted
    // uid, gives -1.
    auto indexOf = [&](const StandInBullet* b) {
        for (size_t i = 0; i < uids.size(); ++i)
            if (b->UnitData && b->UnitData->UnitUid == uids[i]) return static_cast<int>(i);
        return -1;
    };
    std::vector<int> walked;
    StandInBullet::onStep = [&](StandInBullet* b) {
        // Looked up before any removal, since the bullet may remove itself below and its record is
        // needed for the lookup.
        const int i = indexOf(b);
        walked.push_back(i);
        // Bullets act on their first step only. Numbers 5 and 2 are stepped twice in this walk,
        // and a repeated removal would fail.
        if (b->steps != 1) return;
        switch (i) {
            case 4:  // itself, then one below it
                Battle().RemoveBullet(uids[4]);
                Battle().RemoveBullet(uids[1]);
                break;
            case 3:  // one above it, and a new one
                Battle().RemoveBullet(uids[5]);
                // The new bullet joins at the end of the list, above the walk's index, so this
                // walk does not reach it.
                uids.push_back(Battle().AddBullet(skill, HeroPtr(), Vector3(), nullptr, Vector3(6, 0, 0))->UnitUid);
                break;
            case 2: Battle().RemoveBullet(uids[0]); break;  // one below it
            default: break;
        }
    };
    Step();
    // The index runs from 5 down to 0. Bullet 5 steps, then 4 leaves with 1, giving 0 2 3 5. Index
    // 3 is now 5 again. Index 2 is 3, which swaps 5 for 6, giving 0 2 3 6. Index 1 is 2, which
    // removes 0, giving 2 3 6, so index 0 is 2 once more.
    EXPECT_EQ(walked, (std::vector<int>{5, 4, 5, 3, 2, 2}));
    ASSERT_EQ(Battle().AllBullets().size(), 3u);
    EXPECT_EQ(Battle().BulletDataCount(), 3u);
    for (int kept : {2, 3, 6}) EXPECT_NE(Battle().GetBulletByUid(uids[static_cast<size_t>(kept)]), nullptr) << kept;
    for (int gone : {0, 1, 4, 5}) EXPECT_EQ(Battle().GetBulletByUid(uids[static_cast<size_t>(gone)]), nullptr) << gone;
    // Index 2 is the bullet added during the walk, which still has to load its model.
    RunUntil([] { return Battle().AllBullets()[2]->Enabled(); });
    walked.clear();
    Step();
    // With no removals this time, each bullet steps once, from the end of the list to its start.
    EXPECT_EQ(walked, (std::vector<int>{6, 3, 2}));
    // The hook refers to walked, uids and indexOf, which end with this test.
    StandInBullet::onStep = nullptr;
    for (int64_t uid : {uids[2], uids[3], uids[6]}) Battle().RemoveBullet(uid);
    EXPECT_TRUE(Battle().AllBullets().empty());
    EXPECT_EQ(Battle().BulletDataCount(), 0u);
}

// A bullet whose model never comes would stay listed without ever stepping; it leaves the lists.
TEST_F(BattleManagerRegistriesTest, ABulletWhoseModelFailsLeavesTheLists) {
    battlesim::BattleHarness::Loader()->FailPath("Effect/bullet_missing.prefab");
    // The config is copied and the copy set on this skill alone, so other holders of the shared
    // config keep their bullet model.
    auto res = std::make_shared<Game::SkillResConfig>(*skill->SkillResConfig);
    res->bulletRes = "bullet_missing";
    skill->SkillResConfig = res;
    auto record = Battle().AddBullet(skill, HeroPtr(), Vector3(), nullptr, Vector3(6, 0, 0));
    // The bullet is listed before the outcome of the load is known; the steps below give the
    // failure time to arrive.
    EXPECT_EQ(Battle().AllBullets().size(), 1u);
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_TRUE(Battle().AllBullets().empty());
    EXPECT_EQ(Battle().BulletDataCount(), 0u);
    // And a record whose skill has no bullet kind makes none and stays nowhere.
    Game::BulletBase::SetFactory({});
    testsupport::LogCapture log;
    // Starting from a working row leaves the id and the bullet type as the only differences.
    Game::SkillDef row = *skill->Def;
    row.ID = 9501;
    row.BulletType = 12;
    ASSERT_TRUE(Game::SkillConfig::AddRowForTests(row));
    auto odd = Game::SkillData::Build(hero->FighterData(), 9501, 0);
    // The record is returned even though no bullet was made, so a result that is not null does not
    // prove that a bullet is listed.
    EXPECT_TRUE(Battle().AddBullet(odd, HeroPtr(), Vector3(), nullptr, Vector3()));
    EXPECT_EQ(log.CountErrors("undefined bullet"), 1);
    EXPECT_EQ(Battle().BulletDataCount(), 0u);
}

TEST_F(BattleManagerRegistriesTest, EffectsLeaveWhenDisposedOrWhenTheirLifeEnds) {
    auto kept = Battle().AddEffect("FightEffect/CircleExplosion", Vector3(1, 0, 0), Vector3::One(), 1);
    auto dropped = Battle().AddEffect("FightEffect/CircleExplosion", Vector3(2, 0, 0), Vector3::One(), 1);
    EXPECT_EQ(Battle().AddEffect("", Vector3(), Vector3::One(), 1), nullptr);
    // Taken as a baseline instead of a fixed number, so the check below measures only the one
    // disposed effect.
    const size_t before = Battle().EffectCount();  // the hero's arrival effect is listed too
    ASSERT_GE(before, 2u);
    dropped->Dispose();
    Step();
    EXPECT_EQ(Battle().EffectCount(), before - 1);
    // Nobody disposes `kept`: it ends with its life time, counted while the battle steps.
    for (int i = 0; i < static_cast<int>((BaseLib::Effect::kLifeTime + 0.5f) / kStep); ++i) Step();
    EXPECT_TRUE(kept->IsDisposed());
    // Zero, not one: the hero's arrival effect has run out by now as well.
    EXPECT_EQ(Battle().EffectCount(), 0u);
}

TEST_F(BattleManagerRegistriesTest, BuffRollsFollowTheTriggerRateAndTheReceiver) {
    int applied = 0;
    Game::BuffFactory::SetFactory([&](const std::shared_ptr<Game::BuffData>&, const std::shared_ptr<Game::FighterUnit>& a,
                                      const std::shared_ptr<Game::FighterUnit>& f) {
        auto action = std::make_shared<CountingBuff>(a, f);
        action->applied = &applied;
        return action;
    });
    Game::Monster* target = AddMonster(Vector3(2, 0, 0));
    ASSERT_TRUE(target);
    for (int i = 0; i < 1000; ++i) Battle().AddBuff(skill.get(), 2001, hero, target);  // rate 0.3, on the hit unit
    // 1000 rolls at 0.3 average 300 with a standard deviation of about 14.5, so a margin of 60 is
    // roughly four deviations and a chance failure is rare.
    EXPECT_NEAR(applied, 300, 60);
    EXPECT_EQ(target->BuffActionCount(), 1u);  // refreshed, never stacked
    EXPECT_NE(target->FighterData()->GetBuff(2001), nullptr);

    Game::BuffDef self;
    self.ID = 9401;
    self.Type = 3;
    self.TriggerRate = 1;
    // Type 0 puts the buff on the caster, which is why the call below can pass no target; type 1,
    // used further down, puts it on the hit unit. A rate of 1 leaves nothing to chance.
    self.UnitType = 0;
    ASSERT_TRUE(Game::BuffConfig::AddRowForTests(self));
    Battle().AddBuff(skill.get(), 9401, hero, nullptr);
    EXPECT_NE(hero->FighterData()->GetBuff(9401), nullptr);

    testsupport::LogCapture log;
    Battle().AddBuff(skill.get(), 77, hero, target);
    EXPECT_EQ(log.CountOf("BattleModel.AddBuff() => 添加buff失败，buff找不到配置, id:77"), 1);
    // The counting factory makes an action for any type, so it has to go before an unknown type
    // can be reported. This also drops the lambda that refers to the local counter.
    Game::BuffFactory::SetFactory({});
    Game::BuffDef unknown;
    unknown.ID = 9402;
    unknown.Type = 9;  // no behaviour has this type
    unknown.TriggerRate = 1;
    unknown.UnitType = 1;
    ASSERT_TRUE(Game::BuffConfig::AddRowForTests(unknown));
    Battle().AddBuff(skill.get(), 9402, hero, target);  // no behaviour: the record stays
    EXPECT_EQ(log.CountErrors("FighterUnit.AddBuff() => 未知buff行为，添加失败，buff id:9402"), 1);
    EXPECT_NE(target->FighterData()->GetBuff(9402), nullptr);
}

TEST_F(BattleManagerRegistriesTest, BonusesReachHeroesAddedLaterAndStatisticsAreSnapshots) {
    // Given before hero 105 exists, so the bonus has to be remembered by hero id and applied on
    // arrival.
    Battle().AddHeroAttribute(std::vector<int32_t>{105, 106}, AttributeType::Hp, 50);
    Game::Hero* later = AddHero(105, Vector3(-5.5f, 0, 1.3f));
    ASSERT_TRUE(later);
    EXPECT_EQ(later->FighterData()->MaxHp, 150);
    Battle().AddHeroAttribute(105, AttributeType::Hp, 50);  // live heroes refresh
    // The bonuses add up on the base of 100: 150, then 200. Hero 101 is not in either call and
    // stays at 100.
    EXPECT_EQ(later->FighterData()->MaxHp, 200);
    EXPECT_EQ(hero->FighterData()->MaxHp, 100);
    Battle().AddMonsterAttribute(AttributeType::HitDamageRate, 1);
    EXPECT_FLOAT_EQ(Battle().GetMonsterAttribute(AttributeType::HitDamageRate), 1);

    skill->Data.CastDamage = 30;
    later->FighterData()->SkillDataList[0]->Data.CastDamage = 12;
    auto one = Battle().GetSkillDamage(1);
    auto two = Battle().GetSkillDamage(2);
    // Compares the handles, not the contents: both calls return the same list.
    EXPECT_EQ(one, two);
    // Both heroes carry skill 1001, so their 30 and 12 are summed into one entry of 42.
    EXPECT_EQ(*one, (Game::BattleManager::SkillDamageList{{1001, 42}}));
    Battle().RemoveHero(later->FighterData()->UnitUid);  // its damage counts under its kind
    Battle().Pasue();
    EXPECT_EQ(Battle().GetSkillDamage(1), one);  // paused: nothing rebuilt
    Battle().Resume();
    auto rebuilt = Battle().GetSkillDamage(1);
    EXPECT_NE(rebuilt, one);
    // The removed hero's 12 moves from skill 1001 to an entry under its hero id 105, which leaves
    // 30 for the skill.
    EXPECT_EQ(*rebuilt, (Game::BattleManager::SkillDamageList{{1001, 30}, {105, 12}}));
    Battle().ClearSkillCastDamage();
    EXPECT_EQ(skill->Data.CastDamage, 0);
}

TEST_F(BattleManagerRegistriesTest, AReplacedDoorIsClearedAndDisposeClearsBoth) {
    int clearedA = 0, clearedB = 0, clearedC = 0;
    EXPECT_FALSE(Battle().HasEntryAttackDoor(Vector3(1, 0, 0)));
    Battle().AddAttackDoor();
    ASSERT_NE(Battle().AttackDoor(), nullptr);
    EXPECT_EQ(Battle().AttackDoor()->PosX(), -2.3f);
    Battle().SetAttackDoor(std::make_unique<FakeDoor>(&clearedA));
    // Replacing the first fake clears it once, while the second stays uncleared until Dispose.
    Battle().SetAttackDoor(std::make_unique<FakeDoor>(&clearedB));
    EXPECT_EQ(clearedA, 1);
    EXPECT_TRUE(Battle().HasEntryAttackDoor(Vector3(1, 0, 0)));
    Battle().SetDoubleDoor(std::make_unique<FakeDoor>(&clearedC));
    EXPECT_FALSE(Battle().GetUpDir());  // against the attack door
    // Called while the counters are still in scope, because clearing a door writes through its
    // pointer to them.
    Battle().Dispose();
    EXPECT_EQ(clearedB, 1);
    EXPECT_EQ(clearedC, 1);
    EXPECT_EQ(Battle().AttackDoor(), nullptr);
    EXPECT_EQ(Battle().DoubleDoor(), nullptr);
}

}  // namespace
