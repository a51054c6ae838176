#include "Game/Behaviour/Action/MonsterDeathAnimation.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "Game/Data/FighterDataBase.h"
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
size_t s_parkedCopies = 0;
int s_parkGeneration = 0;  // moves on at every ReleaseParked: a copy of an earlier one is destroyed

// Copies whose animation ended, parked inactive per model path until a monster of that model dies
// again: a death in steady state makes no new objects. Emptied by ReleaseParked (battle Dispose).
std::unordered_map<std::string, std::vector<engine::Ref<GameObject>>>& Parked() {
    static std::unordered_map<std::string, std::vector<engine::Ref<GameObject>>> parked;
    return parked;
}

// Owns the copy for its routine: parked for reuse when the routine ends, also when it is cancelled.
class Copy {
public:
    Copy(GameObject* go, const std::string* model)
        : m_go(go), m_model(model), m_generation(s_parkGeneration), m_counted(go != nullptr) {
        if (m_counted) ++s_liveCopies;
    }
    Copy(Copy&& o) noexcept : m_go(o.m_go), m_model(o.m_model), m_generation(o.m_generation), m_counted(o.m_counted) {
        o.m_go.Reset();
        o.m_counted = false;
    }
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;
    Copy& operator=(Copy&&) = delete;
    ~Copy() { Destroy(); }

    GameObject* Get() const { return m_go.Get(); }
    // Ends the copy's part: it is hidden, its tweens stopped, and parked under its model path.
    void Destroy() {
        if (!m_counted) return;
        if (GameObject* go = m_go.Get()) {
            engine::Tweens::Kill(go->transform());
            go->SetActive(false);
            if (m_model && m_generation == s_parkGeneration) {
                Parked()[*m_model].push_back(m_go);
                ++s_parkedCopies;
            } else {
                engine::Destroy(go);
            }
        }
        m_go.Reset();
        m_counted = false;
        --s_liveCopies;
    }
    void Show() {
        if (GameObject* go = m_go.Get()) go->SetActive(true);
    }

private:
    engine::Ref<GameObject> m_go;
    const std::string* m_model;  // the parking key: the model path, owned by the parking map
    int m_generation;            // the map's generation m_model belongs to
    bool m_counted;
};

// A parked copy of `model`, nullptr when none is left.
GameObject* TakeParked(const std::string& model) {
    auto it = Parked().find(model);
    if (it == Parked().end()) return nullptr;
    while (!it->second.empty()) {
        engine::Ref<GameObject> ref = it->second.back();
        it->second.pop_back();
        --s_parkedCopies;
        if (GameObject* go = ref.Get()) return go;
    }
    return nullptr;
}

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
    static const std::string kPuff = "FightEffect/BulletDestroyEffect";  // built once, not per death
    battle.Scope().Run(DisposeEffectLater(battle.AddEffect(kPuff, pos, Vector3::One(), 1)));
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

size_t MonsterDeathAnimation::ParkedCopies() { return s_parkedCopies; }

void MonsterDeathAnimation::ReleaseParked() {
    for (auto& [model, list] : Parked()) {
        for (engine::Ref<GameObject>& ref : list) {
            if (GameObject* go = ref.Get()) engine::Destroy(go);
        }
    }
    Parked().clear();
    s_parkedCopies = 0;
    ++s_parkGeneration;
}

GameObject* MonsterDeathAnimation::TakeCopy(FighterUnit& monster, Vector3 pos, const std::string*& model) {
    engine::Transform* node = monster.UnitTransform.Get();
    model = nullptr;
    if (!node) return nullptr;
    const FighterDataBase* data = monster.FighterData();
    GameObject* go = nullptr;
    if (data && !data->ModelRes.empty()) {
        // The key lives in the map, so a copy can name it without holding a string of its own.
        auto it = Parked().try_emplace(data->ModelRes).first;
        model = &it->first;
        go = TakeParked(*model);
    }
    if (!go) go = engine::Instantiate(node->gameObject(), BattleManager::Instance().UnitRoot(), false);
    if (!go) return nullptr;
    go->SetActive(false);
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalRotation(node->LocalRotation());
    go->transform()->SetLocalScale(node->LocalScale());
    return go;
}

void MonsterDeathAnimation::PlayOrdinary(FighterUnit& monster, Vector3 pos) {
    const std::string* model = nullptr;
    GameObject* go = TakeCopy(monster, pos, model);
    BattleManager::Instance().Scope().Run(Ordinary(Copy(go, model), pos));
}

void MonsterDeathAnimation::PlaySplit(FighterUnit& monster, Vector3 pos, float hpRate) {
    BattleManager& battle = BattleManager::Instance();
    battle.ExpectSummon();
    const std::string* model = nullptr;
    GameObject* go = TakeCopy(monster, pos, model);
    battle.Scope().Run(Split(Copy(go, model), pos, hpRate));
}

}  // namespace Game
