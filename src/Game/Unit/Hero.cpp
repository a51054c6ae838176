#include "Game/Unit/Hero.h"

#include <cmath>
#include <fmt/format.h>

#include "BaseLib/UI/UIExtensions.h"
#include "BaseLib/Utils/Logger.h"
#include "Game/Behaviour/FighterBehaviourData.h"
#include "Game/Common/GameResPathUtils.h"
#include "Game/Common/MathUtil.h"
#include "Game/Data/DamageReport.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Manager/ModelResPool.h"
#include "Game/Skill/SkillData.h"
#include "Game/Unit/Monster.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/SpriteRenderer.h"
#include "engine/Routines/Routines.h"
#include "engine/Tweens/TransformTweens.h"
#include "engine/Tweens/Tweens.h"

namespace Game {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

const std::string kSkillCdModel = "skillCd";

int FillAmountID() {
    static const int id = engine::Material::PropertyToID("_FillAmount");
    return id;
}

int FillPhaseID() {
    static const int id = engine::Material::PropertyToID("_FillPhase");
    return id;
}

void SetMaterialFloat(engine::Renderer* renderer, int id, float value) {
    if (renderer) renderer->Material()->SetFloat(id, value);
}

}  // namespace

bool Hero::IsRoleHero() const {
    const FighterDataBase* data = FighterData();
    return data && data->CfgId == kRoleHeroCfgId;
}

const std::string& Hero::GetUnitModelPath(const std::string& /*modelName*/) {
    return GameResPathUtils::HeroPrefabOf(UnitData ? std::string_view(UnitData->ModelRes) : std::string_view());
}

void Hero::RemoveByDeath() {
    if (const FighterDataBase* data = FighterData()) BattleManager::Instance().RemoveHero(data->UnitUid);
}

// ---- set-up and step

void Hero::OnInitialize() {
    FighterUnit::OnInitialize();
    Transform* node = UnitTransform.Get();
    if (!node) return;
    _heroData = GetHeroData();
    node->gameObject()->SetName(fmt::format("hero_{}", _heroData ? _heroData->UnitUid : 0));
    _weaponParent = FindChild("WeaponNode");
    // A pooled model may come back turned.
    if (Transform* weapon = _weaponParent.Get()) weapon->SetLocalRotation(Quaternion::Identity());
    BaseLib::UIExtensions::ChangeLayer(node, "Hero");
    _fbx = FindChild("fbx");
    if (Transform* fbx = _fbx.Get()) _spriteRenderer = fbx->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
    BattleManager::Instance().Scope().Run(InitSkillCd(weak_from_this()));
    if (FindChild("spine")) {
        _skeletonMesh = FindInChild<engine::MeshRenderer>("spine");
        if (engine::MeshRenderer* mesh = _skeletonMesh.Get()) mesh->SetSortingOrder(29999);
        SetHpTextOrder(30000);
    }
    // The hit flash writes the fill phase of the renderers' own materials: they are made now, at the
    // resting value, as a monster's are, so that the first hit in the fight costs no heap work.
    SetFillPhase(0);
    PlayAction("idle", 1);
}

// The ring's model is loaded in the battle's scope (a cancelled load would fail the other heroes
// waiting for it) and given back when the hero went meanwhile.
engine::Task<> Hero::InitSkillCd(std::weak_ptr<UnitBase> self) {
    {
        auto hero = std::static_pointer_cast<Hero>(self.lock());
        const FighterDataBase* data = hero ? hero->FighterData() : nullptr;
        if (!data || hero->IsRoleHero() || data->SkillDataList.empty()) co_return;
    }
    const std::string path = GameResPathUtils::GetModelPath(kSkillCdModel);
    engine::GameObject* ring = co_await ModelResPool::ConstructObject(path);
    auto hero = std::static_pointer_cast<Hero>(self.lock());
    if (!hero || hero->IsDisposed() || !hero->UnitTransform) {
        ModelResPool::CollectObject(path, ring);
        co_return;
    }
    if (!ring) {
        BaseLib::Logger::LogMagenta("Hero.InitSkillCd() => no cool-down ring model " + path + "; the hero shows none");
        co_return;
    }
    ring->transform()->SetParent(hero->UnitTransform.Get(), false);
    ring->transform()->SetLocalPosition(Vector3::Zero());
    ring->SetActive(true);
    hero->_skillCd = ring;
    if (Transform* progress = BaseLib::UIExtensions::GetChildByName(ring->transform(), "progress"))
        hero->_spCdProgress = progress->GetComponent<engine::SpriteRenderer>();
}

// Hot path: one material write per step, no allocation.
void Hero::OnUpdate(float deltaTime) {
    FighterUnit::OnUpdate(deltaTime);
    engine::SpriteRenderer* progress = _spCdProgress.Get();
    const FighterBehaviourData* behaviour = BehaviourData();
    const FighterDataBase* data = FighterData();
    if (!progress || !behaviour || !data || data->SkillDataList.empty()) return;
    Game::SkillData* skill = data->SkillDataList[0].get();
    const float* remaining = behaviour->SkillDataCdDict.Find(skill);
    const float total = data->GetSkillCd(*skill);
    // A skill without cool-down is always ready: a full ring, never a division by zero.
    const float fill = remaining && total > 0 ? 1 - *remaining / total : 1.0f;
    SetMaterialFloat(progress, FillAmountID(), fill);
}

void Hero::OnDispose() {
    // The ring goes back to the pool before the node (and with it the ring) is destroyed.
    if (engine::GameObject* ring = _skillCd.Get()) ModelResPool::CollectObject(GameResPathUtils::GetModelPath(kSkillCdModel), ring);
    _skillCd.Reset();
    _spCdProgress.Reset();
    if (Transform* fbx = _fbx.Get()) engine::Tweens::Kill(fbx);
    FighterUnit::OnDispose();
    if (_mergeTipsEffect) _mergeTipsEffect->Dispose();
    if (_mergeArrowEffect) _mergeArrowEffect->Dispose();
    _mergeTipsEffect.reset();
    _mergeArrowEffect.reset();
    SetFillPhase(0);
    _skeletonMesh.Reset();
    _spriteRenderer.Reset();
    _weaponParent.Reset();
    _fbx.Reset();
    _heroData = nullptr;
}

// ---- weapon and target

Quaternion Hero::Rotation() const {
    const Transform* weapon = _weaponParent.Get();
    return weapon ? weapon->LocalRotation() : Quaternion::Identity();
}

void Hero::SetRotation(Quaternion rotation) {
    Transform* weapon = _weaponParent.Get();
    if (!_heroData || !_heroData->NeedRot || !weapon) return;
    if (Quaternion::Dot(rotation, Quaternion::Identity()) > 0.999999f) {
        weapon->SetLocalRotation(Quaternion::Identity());
        return;
    }
    float y = rotation.EulerAngles().y;
    switch (_heroData->RangeType) {
        case RangeType::Circle:
        case RangeType::Cross: break;
        case RangeType::Height: y = y >= 90 && y < 270 ? 180.0f : 0.0f; break;
        case RangeType::Width: y = y > 0 && y < 180 ? 90.0f : -90.0f; break;
    }
    weapon->SetLocalRotation(Quaternion::AngleAxis(y, Vector3::Up()));
}

Vector3 Hero::GetAttackPoint() {
    if (!m_weaponAttackLookedUp) {
        m_weaponAttackLookedUp = true;
        if (Transform* weapon = _weaponParent.Get()) _attackTransform = BaseLib::UIExtensions::GetChildByName(weapon, "Attack");
    }
    if (Transform* attack = _attackTransform.Get()) return attack->Position();
    if (engine::GameObject* model = ModelObject.Get()) return model->transform()->Position();
    return Pos();
}

FighterUnit* Hero::SearchAttackTarget(const std::vector<FighterUnit*>* list) {
    if (!_heroData) return nullptr;
    BattleManager& battle = BattleManager::Instance();
    const float range = _heroData->GetAttackRange();
    std::span<FighterUnit* const> excludes;
    if (list) excludes = std::span<FighterUnit* const>(list->data(), list->size());
    Monster* found = nullptr;
    if (_heroData->SearchType == 2)
        found = battle.FindRandomMonster(Pos(), range, _heroData->RangeType, excludes);
    else if (_heroData->SearchType == 1)
        found = battle.FindNearestMonster(Pos(), range, _heroData->RangeType, excludes, true);
    if (!found || !IsRoleHero()) return found;
    // The role hero aims at a group, by its last member (a monster without a group is its own).
    const FighterDataBase* data = found->FighterData();
    const BattleManager::GroupList* group = data ? battle.FindMonsterGroup(data->UnitUid) : nullptr;
    if (!group || group->empty()) return found;
    return battle.GetMonsterByUid(group->back());
}

// ---- hits

void Hero::DoDamage(DamageReport* report, FighterUnit* attacker) {
    FighterUnit::DoDamage(report, attacker);
    if (report && report->Damage > 0 && !_isPlayEffect && _skeletonMesh && _spriteRenderer) Scope().Run(PlayHitEffect());
}

void Hero::SetFillPhase(float value) {
    SetMaterialFloat(_skeletonMesh.Get(), FillPhaseID(), value);
    SetMaterialFloat(_spriteRenderer.Get(), FillPhaseID(), value);
}

// A routine of the hero's scope: it ends when the hero is disposed.
engine::Task<> Hero::PlayHitEffect() {
    _isPlayEffect = true;
    SetFillPhase(0.8f);
    auto scaleX = [this](float end, float duration) {
        Transform* fbx = _fbx.Get();
        if (!fbx) return;
        // Linked to the node, the tween calls neither accessor once the node is destroyed, so they
        // hold the bare pointer: small enough for std::function to keep without a heap block (the
        // hero is hit many times a second).
        engine::Tweens::To([fbx] { return fbx->LocalScale().x; },
                           [fbx](float x) {
                               Vector3 s = fbx->LocalScale();
                               s.x = x;
                               fbx->SetLocalScale(s);
                           },
                           end, duration)
            .LinkTo(*fbx);
    };
    scaleX(1.4f, 0.05f);
    co_await engine::DelayMs(80);
    scaleX(1.3f, 0.1f);
    co_await engine::DelayMs(80);
    if (!_skeletonMesh) co_return;
    SetFillPhase(0);
    co_await engine::DelayMs(100);
    _isPlayEffect = false;
}

// ---- column

void Hero::DoMove(Vector3 pos, float time) {
    if (Transform* node = UnitTransform.Get()) engine::TransformTweens::Move(node, pos, time);
    if (engine::SpriteRenderer* sprite = _spriteRenderer.Get()) sprite->SetSortingOrder(MathUtil::RoundToInt(pos.z + 2.0f));
}

// ---- merge hints

void Hero::SetMergeTipsEffectActive(int32_t cfgId, int32_t mergeLv, bool active) {
    if (mergeLv == 4 || !_heroData || cfgId != _heroData->CfgId || mergeLv != _heroData->MergeLevel) return;
    if (active && !_mergeTipsEffect && _weaponParent)
        _mergeTipsEffect = BaseLib::Effect::CreateEffect("common/ui_bullet_synthesis", _weaponParent.Get(), Vector3::Zero(), true);
    if (_mergeTipsEffect) Scope().Run(ShowWhenReady(_mergeTipsEffect, active));
}

void Hero::SetMergeArrowEffectActive(bool active) {
    if (!active) {
        if (_mergeArrowEffect) Scope().Run(ShowWhenReady(_mergeArrowEffect, false));
        return;
    }
    Scope().Run(ShowArrow());
}

// Shows or hides the effect's object once it is there; ends when the effect fails or is disposed.
engine::Task<> Hero::ShowWhenReady(std::shared_ptr<BaseLib::Effect> effect, bool active) {
    if (!effect->IsValid() && !co_await effect->Ready()) co_return;
    if (engine::GameObject* go = effect->EffectObject()) go->SetActive(active);
}

// Waits frame by frame for the weapon node; a routine of the hero's scope, so a hero disposed
// meanwhile ends the wait.
engine::Task<> Hero::ShowArrow() {
    while (!_weaponParent) {
        if (IsDisposed()) co_return;
        co_await engine::NextFrame();
    }
    Transform* weapon = _weaponParent.Get();
    if (!_mergeArrowEffect)
        _mergeArrowEffect = BaseLib::Effect::CreateEffect("common/ui_arrow", weapon->Parent(),
                                                          weapon->LocalPosition() + Vector3(0.4f, 0, 0.3f), true);
    if (_mergeArrowEffect) co_await ShowWhenReady(_mergeArrowEffect, true);
}

}  // namespace Game
