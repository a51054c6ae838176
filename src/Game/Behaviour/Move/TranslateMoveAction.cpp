#include "Game/Behaviour/Move/TranslateMoveAction.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "Game/Manager/BattleManager.h"
#include "Game/Unit/Hero.h"
#include "Game/Unit/Monster.h"
#include "engine/Routines/Routines.h"

namespace Game {

using engine::Vector3;
using engine::bt::TaskStatus;

namespace {

// The battle time at which the next pass of a charge or burrow is due: one step on. The passes wait
// for it frame by frame (at least one frame, so a step of length 0 cannot spin) rather than
// through BattleManager::Delay, whose routine would be allocated at every step.
float NextStepAt() {
    const BattleManager& battle = BattleManager::Instance();
    return battle.GetBattleTime() + battle.StepTime();
}

std::shared_ptr<FighterUnit> Lock(const std::weak_ptr<UnitBase>& self) {
    auto unit = std::static_pointer_cast<FighterUnit>(self.lock());
    return unit && !unit->IsDisposed() && !unit->IsDeath() ? unit : nullptr;
}

// Sets the unit's place to `to` unless it stands there already, bit for bit (`from` is its place
// now). A monster halted at the line takes a step of nothing at every tick; setting the very same
// bits again would change nothing, as the transform keeps them and the sort order follows them.
// A -0 that the step turns into +0 is a change, and is set.
void PlaceAt(FighterUnit& unit, Vector3 from, Vector3 to) {
    if (std::memcmp(&from, &to, sizeof to) != 0) unit.SetPos(to);
}

}  // namespace

void TranslateMoveAction::OnStart() {
    const bool restart = PathStarted();
    MoveAction::OnStart();
    Game::FighterBehaviourData* data = BehaviourData();
    if (!data) return;
    if (!restart) {
        _jumpTime = std::sqrt(data->MoveHeight * 2 / G) * 2;
        _lastDh = Vector3::Zero();
        _hasGround = false;
    }
    ResetGroup();
}

int64_t TranslateMoveAction::OwnUid() const {
    const FighterUnit* fighter = Fighter();
    const FighterDataBase* data = fighter ? fighter->FighterData() : nullptr;
    return data ? data->UnitUid : 0;
}

void TranslateMoveAction::ResetGroup() {
    FighterUnit* fighter = Fighter();
    Game::FighterBehaviourData* data = BehaviourData();
    if (!fighter || !data) return;
    const int64_t uid = OwnUid();
    const BattleManager::GroupList* group = BattleManager::Instance().FindMonsterGroup(uid);
    size_t index = 0;
    if (group) {
        auto it = std::find(group->begin(), group->end(), uid);
        index = it == group->end() ? 0 : static_cast<size_t>(it - group->begin());
    }
    _groupCnt = group ? static_cast<int32_t>(group->size()) : 1;
    _isSelfMove = index == 0;
    if (_isSelfMove) {
        // Carried before: drop from the stack to the lane. The place on the stack is left behind,
        // so a later re-reading of the group (a restart) does not drop it again.
        if (_bottomVec != Vector3::Zero()) _dropY = fighter->Pos().z - data->NextPos.z;
        _bottomVec = Vector3::Zero();
        return;
    }
    _bottomMonster = (*group)[0];
    _bottomVec = Vector3(0, 0, static_cast<float>(index) * kGroupSpacing);
    _vecIdx = static_cast<float>(_groupCnt) - static_cast<float>(index);
}

bool TranslateMoveAction::TouchesHero() {
    FighterUnit* fighter = Fighter();
    HeroListLease lease;
    std::vector<FighterUnit*>& touching = lease.List();
    if (!fighter || !BattleManager::Instance().FindColliderHeroes(fighter->GetBodyCollider(), touching)) return false;
    return touching.size() > 1 || (touching.size() == 1 && !static_cast<Hero*>(touching[0])->IsRoleHero());
}

// Asked at every step of every walking monster, most of them halted below the line: the place is
// tested before the record is looked up.
float TranslateMoveAction::GetMoveSpeed(Vector3 pos) const {
    if (pos.x < -5) return 0;
    const FighterUnit* fighter = Fighter();
    const FighterDataBase* data = fighter ? fighter->FighterData() : nullptr;
    return data ? data->GetMoveSpeed() : 0;
}

bool TranslateMoveAction::ProcessKill(Vector3 pos, const IBattleHost& host) {
    if (pos.x > -4.9f) return false;
    FighterUnit* fighter = Fighter();
    FighterDataBase* data = fighter ? fighter->FighterData() : nullptr;
    if (!data) return false;
    BattleManager& battle = BattleManager::Instance();
    const BattleManager::GroupList* group = battle.FindMonsterGroup(data->UnitUid);
    if (group && !group->empty() && group->front() != data->UnitUid) return false;
    if (host.GetMonsterMoveType(data->CfgId) == 0) return false;
    data->DecCurHp(data->CurHp);
    return true;
}

TaskStatus TranslateMoveAction::OnUpdate() {
    FighterUnit* fighter = Fighter();
    Game::FighterBehaviourData* data = BehaviourData();
    if (!fighter || !data) return TaskStatus::Failure;
    BattleManager& battle = BattleManager::Instance();
    const float dt = battle.StepTime();
    const IBattleHost& host = battle.Host();
    if (host.HasFrozenMonster()) return TaskStatus::Running;
    const Vector3 p = fighter->Pos();
    if (_isHitting) {
        // A charger that stalled past the line where no contact hit will come would stand there
        // for ever: the line takes it.
        if (data->MoveType == 3 && GetMoveSpeed(p) <= 0 && !TouchesHero()) ProcessKill(p, host);
        return TaskStatus::Running;
    }
    // Whether code that may move the unit has run since `p` was read: the kill (its death), the
    // charges and the burrow (their first pass runs at once), an animation.
    bool ranOther = ProcessKill(p, host);

    if (!_isSelfMove) {
        const Monster* bottom = battle.GetMonsterByUid(_bottomMonster);
        const BattleManager::GroupList* group = battle.FindMonsterGroup(OwnUid());
        const int32_t size = group ? static_cast<int32_t>(group->size()) : 1;
        if (bottom && !bottom->IsDeath() && size == _groupCnt) {
            const Vector3 b = bottom->Pos();
            if (_bottomVecDt > 0) {
                _bottomVecDt -= dt * _vecIdx;
                const float offset = _bottomVec.z + (p.z - b.z - _bottomVec.z) * _bottomVecDt;
                fighter->SetPos(Vector3(b.x, b.y, b.z + offset));
            } else {
                PlaceAt(*fighter, fighter->Pos(), b + _bottomVec);
            }
        } else {
            _bottomVecDt = 1;
            ResetGroup();
        }
        return TaskStatus::Running;
    }

    const Vector3 d(data->NextPos.x - p.x, data->NextPos.y - p.y, 0);
    const float dist = d.Magnitude();
    const Vector3 direction = dist > 0.00001f ? d / dist : Vector3::Zero();
    Vector3 step = direction * (dt * GetMoveSpeed(p));
    if (_dropY > 0) {
        const float s = std::min(_dropY, 0.15f);
        _dropY -= s;
        step.z -= s;
    }
    _time += dt;
    switch (data->MoveType) {
        case 1:
        case 3:
        case 5: {
            const float h = data->MoveHeight * std::sin(_time * std::numbers::pi_v<float>);
            step.z += h - _lastDh.z;
            _lastDh = Vector3(0, 0, h);
            if (data->MoveType == 3 && p.x < -1) {
                _isHitting = true;
                DoHitting();
                ranOther = true;
            } else if (data->MoveType == 5 && p.x < 4) {
                DoGround();
                ranOther = true;
            }
            break;
        }
        case 2: {
            if (_time > _jumpTime) _time -= _jumpTime;
            const double jump = 0.9 * static_cast<double>(_jumpTime);
            if (jump < _time && jump > static_cast<double>(_time) - dt) {
                static const std::string kJump = "jump";
                fighter->PlayAction(kJump, 1);
                ranOther = true;
            }
            const float t = _time - 0.5f * _jumpTime;
            const float h = data->MoveHeight - 0.5f * G * t * t;
            step.z += h - _lastDh.z;
            _lastDh = Vector3(0, 0, h);
            break;
        }
        case 4:
            if (p.x < -2) {
                _isHitting = true;
                DoBossHitting();
                ranOther = true;
            }
            break;
        default: break;
    }
    const Vector3 from = ranOther ? fighter->Pos() : p;
    PlaceAt(*fighter, from, from + step);
    if (dist > 0.1f) return TaskStatus::Running;
    if (!data->MovePosList.empty()) {
        ResetDestination();
        return TaskStatus::Running;
    }
    fighter->Move(data->NextPos - fighter->Pos());
    return TaskStatus::Success;
}

// ---- charges and burrow

void TranslateMoveAction::DoHitting() {
    if (FighterUnit* fighter = Fighter()) m_routines.Run(Hitting(fighter->weak_from_this()));
}

void TranslateMoveAction::DoBossHitting() {
    if (FighterUnit* fighter = Fighter()) m_routines.Run(BossHitting(fighter->weak_from_this()));
}

void TranslateMoveAction::DoGround() {
    if (_hasGround) return;
    _hasGround = true;
    if (FighterUnit* fighter = Fighter()) m_routines.Run(Ground(fighter->weak_from_this()));
}

engine::Task<> TranslateMoveAction::Hitting(std::weak_ptr<UnitBase> self) {
    BattleManager& battle = BattleManager::Instance();
    // Wind-up: ten steps backwards, away from the heroes.
    for (int i = 0; i < 10; ++i) {
        {
            auto monster = Lock(self);
            if (!monster) co_return;
            const float dt = battle.StepTime();
            monster->Move(Vector3(dt * GetMoveSpeed(monster->Pos()), 0, 0));
        }
        const float due = NextStepAt();
        do co_await engine::NextFrame();
        while (battle.GetBattleTime() < due);
    }
    Vector3 dir;
    {
        auto monster = Lock(self);
        if (!monster) co_return;
        const Hero* top = battle.GetHeroByUid(battle.Host().GetTopHeroUid());
        if (!top) co_return;  // no hero left to charge at
        dir = top->Pos() - monster->Pos();
    }
    // The dash, at twice the speed along the (unnormalised) aim, until the monster dies.
    for (;;) {
        {
            auto monster = Lock(self);
            if (!monster) co_return;
            const float dt = battle.StepTime();
            monster->Move(dir * (dt * GetMoveSpeed(monster->Pos()) * 2));
        }
        const float due = NextStepAt();
        do co_await engine::NextFrame();
        while (battle.GetBattleTime() < due);
    }
}

engine::Task<> TranslateMoveAction::BossHitting(std::weak_ptr<UnitBase> self) {
    BattleManager& battle = BattleManager::Instance();
    Vector3 start;
    {
        auto boss = Lock(self);
        if (!boss) co_return;
        start = boss->Pos();
    }
    bool retreating = false;
    float waitTime = 0;
    for (;;) {
        if (battle.GetBattleTime() >= waitTime) {
            auto boss = Lock(self);
            if (!boss) co_return;
            const FighterDataBase* data = boss->FighterData();
            const float speed = data ? data->GetMoveSpeed() : 0;
            const float dt = battle.StepTime();
            const Vector3 p = boss->Pos();
            if (p.x < -4.5f) retreating = true;
            if (p.x > start.x) {
                retreating = false;
                waitTime = battle.GetBattleTime() + 1;
                boss->MoveTo(start);
            } else {
                boss->Move(retreating ? Vector3(dt * speed * 15 * 0.1f, 0, 0) : Vector3(-dt * speed * 15, 0, 0));
            }
        }
        const float due = NextStepAt();
        do co_await engine::NextFrame();
        while (battle.GetBattleTime() < due);
    }
}

engine::Task<> TranslateMoveAction::Ground(std::weak_ptr<UnitBase> self) {
    BattleManager& battle = BattleManager::Instance();
    int64_t uid = 0;
    {
        auto monster = Lock(self);
        if (!monster) co_return;
        uid = monster->FighterData()->UnitUid;
        monster->ShowHpText(false);
        static const std::string kDown = "down";
        monster->PlayAction(kDown, 1);
    }
    co_await engine::DelayMs(300);
    {
        auto monster = std::static_pointer_cast<FighterUnit>(self.lock());
        if (!monster || monster->IsDisposed()) co_return;
        monster->ShowEffect(true);  // underground: bullets and contacts miss it
        if (monster->IsDeath()) co_return;
    }
    battle.RemoveMonsterGroup(uid);
    for (;;) {
        {
            auto monster = Lock(self);
            if (!monster) co_return;
            if (monster->Pos().x < 1) break;
            const float dt = battle.StepTime();
            monster->Move(Vector3(-dt * GetMoveSpeed(monster->Pos()) * 0.5f, 0, 0));
        }
        const float due = NextStepAt();
        do co_await engine::NextFrame();
        while (battle.GetBattleTime() < due);
    }
    {
        auto monster = Lock(self);
        if (!monster) co_return;
        static const std::string kUp = "up";
        monster->PlayAction(kUp, 1);
        monster->ShowEffect(false);
    }
    co_await engine::DelayMs(400);
    if (auto monster = Lock(self)) monster->ShowHpText(true);
}

}  // namespace Game
