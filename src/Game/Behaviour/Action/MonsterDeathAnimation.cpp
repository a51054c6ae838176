#include "Game/Behaviour/Action/MonsterDeathAnimation.h"

#include "Game/Manager/BattleManager.h"
#include "Game/Unit/FighterUnit.h"
#include "engine/Routines/Routines.h"
#include "engine/Tweens/TransformTweens.h"
#include "engine/Tweens/Tweens.h"

namespace Game {

using engine::GameObject;
using engine::Vector3;

namespace {

int s_liveCopies = 0;

// Owns the copy for its routine: destroyed when the routine ends, also when it is cancelled.
class Copy {
public:
    explicit Copy(GameObject* go) : m_go(go), m_counted(go != nullptr) {
        if (m_counted) ++s_liveCopies;
    }
    Copy(Copy&& o) noexcept : m_go(o.m_go), m_counted(o.m_counted) {
        o.m_go.Reset();
        o.m_counted = false;
    }
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;
    Copy& operator=(Copy&&) = delete;
    ~Copy() { Destroy(); }

    GameObject* Get() const { return m_go.Get(); }
    void Destroy() {
        if (!m_counted) return;
        if (GameObject* go = m_go.Get()) engine::Destroy(go);
        m_go.Reset();
        m_counted = false;
        --s_liveCopies;
    }
    void Show() {
        if (GameObject* go = m_go.Get()) go->SetActive(true);
    }

private:
    engine::Ref<GameObject> m_go;
    bool m_counted;
};

engine::Task<> DisposeEffectLater(std::shared_ptr<BaseLib::Effect> effect) {
    co_await engine::DelayUnscaled(0.5f);
    if (effect) effect->Dispose();
}

engine::Task<> Ordinary(Copy copy, Vector3 pos) {
    co_await engine::DelayUnscaled(0.03f);
    copy.Show();
    co_await engine::Delay(0.1f);
    if (GameObject* go = copy.Get()) engine::TransformTweens::Scale(go->transform(), Vector3::Zero(), 0.3f);
    BattleManager& battle = BattleManager::Instance();
    battle.Scope().Run(DisposeEffectLater(battle.AddEffect("FightEffect/BulletDestroyEffect", pos, Vector3::One(), 1)));
    co_await engine::Delay(0.3f);
    copy.Destroy();
}

engine::Task<> Split(Copy copy, Vector3 pos, float hpRate) {
    const float targetX = pos.x + 1;
    co_await engine::DelayUnscaled(0.03f);
    copy.Show();
    co_await engine::Delay(0.05f);
    if (GameObject* go = copy.Get()) {
        engine::Transform* t = go->transform();
        Vector3 end = t->LocalPosition();
        end.x = targetX;
        engine::TransformTweens::LocalMove(t, end, 0.5f).SetEase(engine::Ease::OutSine);
    }
    co_await engine::Delay(0.5f);
    BattleManager::Instance().SummonMonster(hpRate, targetX);
    copy.Destroy();
}

}  // namespace

int MonsterDeathAnimation::LiveCopies() { return s_liveCopies; }

GameObject* MonsterDeathAnimation::TakeCopy(FighterUnit& monster, Vector3 pos) {
    engine::Transform* node = monster.UnitTransform.Get();
    if (!node) return nullptr;
    GameObject* go = engine::Instantiate(node->gameObject(), BattleManager::Instance().UnitRoot(), false);
    if (!go) return nullptr;
    go->SetActive(false);
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalRotation(node->LocalRotation());
    go->transform()->SetLocalScale(node->LocalScale());
    return go;
}

void MonsterDeathAnimation::PlayOrdinary(FighterUnit& monster, Vector3 pos) {
    BattleManager::Instance().Scope().Run(Ordinary(Copy(TakeCopy(monster, pos)), pos));
}

void MonsterDeathAnimation::PlaySplit(FighterUnit& monster, Vector3 pos, float hpRate) {
    BattleManager& battle = BattleManager::Instance();
    battle.ExpectSummon();
    battle.Scope().Run(Split(Copy(TakeCopy(monster, pos)), pos, hpRate));
}

}  // namespace Game
