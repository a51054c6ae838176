#include "Game/Behaviour/Action/MonsterHitAction.h"

#include <cmath>

#include "Game/Common/MathUtil.h"
#include "Game/Data/DamageReport.h"
#include "Game/Data/HeroData.h"
#include "Game/Data/MonsterData.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Unit/Hero.h"
#include "engine/Routines/Routines.h"

namespace Game {

namespace {

// Removing a unit waits out a pause of the run, whichever clock brought it here.
engine::Task<> RemoveDeadHeroLater(std::weak_ptr<UnitBase> hero) {
    co_await engine::DelayUnscaled(0.1f);
    BattleManager& battle = BattleManager::Instance();
    while (battle.IsPause || battle.Host().IsRunPaused()) co_await engine::NextFrame();
    auto unit = std::static_pointer_cast<FighterUnit>(hero.lock());
    if (unit && !unit->IsDisposed()) unit->RemoveByDeath();
}

}  // namespace

// Every monster asks this in every tick: the touching heroes go into the actions' shared list, which
// keeps its room, so that the tick allocates nothing.
engine::bt::TaskStatus MonsterHitAction::OnUpdate() {
    FighterUnit* monster = Fighter();
    if (!monster) return engine::bt::TaskStatus::Failure;
    // A dying monster strikes no more.
    if (monster->IsDeath()) return engine::bt::TaskStatus::Running;
    BattleManager& battle = BattleManager::Instance();
    HeroListLease lease;
    std::vector<FighterUnit*>& touching = lease.List();
    if (!battle.FindColliderHeroes(monster->GetBodyCollider(), touching) || touching.empty())
        return engine::bt::TaskStatus::Running;
    if (touching.size() == 1 && static_cast<Hero*>(touching[0])->IsRoleHero()) return engine::bt::TaskStatus::Running;
    const float now = battle.GetBattleTime();
    // A second is up within 10 microseconds: the battle clock is a sum of float steps, and fifty
    // steps of 0.02 s fall just short of 1.
    if (now - _hitTime < 1 - kClockTolerance) return engine::bt::TaskStatus::Running;
    _hitTime = now;  // spent even if every hero below is skipped
    auto* data = dynamic_cast<Game::MonsterData*>(monster->FighterData());
    if (!data) return engine::bt::TaskStatus::Running;
    const bool boss = data->IsBoss();
    const bool paused = battle.Host().IsRunPaused();
    for (FighterUnit* hero : touching) {
        const auto* heroData = dynamic_cast<const Game::HeroData*>(hero->FighterData());
        if (!heroData || heroData->IsInvincible() || paused) continue;
        int32_t damage = boss ? data->GetAttack(nullptr) : data->CurHp;
        const float rate = heroData->GetAttribute(AttributeType::DamageDefenseRate);
        if (std::fabs(rate) >= 0.00001f) damage = MathUtil::RoundToInt(static_cast<double>((rate + 1) * static_cast<float>(damage)));
        DamageReport* report = DamageReport::GetDamageReport(damage, DamageReport::ReportType::Normal, data->DamageSkin);
        hero->DoDamage(report, monster);
        if (hero->IsDeath()) hero->Scope().Run(RemoveDeadHeroLater(hero->weak_from_this()));
    }
    if (!boss) data->DecCurHp(data->CurHp);
    return engine::bt::TaskStatus::Running;
}

}  // namespace Game
