/*
 * Implements a battle unit that takes hits, can be healed or shielded, and never attacks. A hit
 * lowers the hit points on the shared fighter record, then goes out as a damage notice and a wall
 * notice, and may start a short brightness flash. Healing and shielding share Restore, which
 * changes the same record and sends the same notices. The flash works on the meshes gathered by
 * ResetMeshRender, so until that has run it has nothing to brighten.
 */
#include "Game/Unit/Wall.h"

#include <fmt/format.h>

#include "Game/Common/GameResPathUtils.h"
#include "Game/Common/MathUtil.h"
#include "Game/Data/DamageReport.h"
#include "Game/Manager/BattleManager.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Routines/Routines.h"

namespace Game {

using engine::Vector3;

namespace {

// The property id is looked up on the first call and kept for later ones.
int BrightnessId() {
    static const int id = engine::Material::PropertyToID("_Brightness");
    return id;
}

}  // namespace

const std::string& Wall::GetUnitModelPath(const std::string& /*modelName*/) { return GameResPathUtils::HeroPrefabOf("wall"); }

Vector3 Wall::GetNearestHitPoint(Vector3 /*pos*/) { return Vector3::Zero(); }

FighterUnit* Wall::SearchAttackTarget(const std::vector<FighterUnit*>* /*list*/) { return nullptr; }

// The base set-up runs first; without a fighter record the node is named "wall_0".
void Wall::OnInitialize() {
    FighterUnit::OnInitialize();
    if (engine::Transform* node = UnitTransform.Get()) {
        const FighterDataBase* data = FighterData();
        node->gameObject()->SetName(fmt::format("wall_{}", data ? data->UnitUid : 0));
    }
    BattleManager::Instance().NotifyWallHpChange(false);
}

void Wall::DoDamage(DamageReport* report, FighterUnit* attacker) {
    FighterDataBase* data = FighterData();
    if (!data || !report) return;
    BattleManager& battle = BattleManager::Instance();
    report->Type = DamageReport::ReportType::WallHit;
    data->DecCurHp(report->Damage);
    if (battle.IsGuideLevel()) {
        // The floor is applied after the hit and before the notices. With MaxHp 1000 it is 200, so
        // a hit that leaves 150 is lifted back to 200.
        const int32_t floor = MathUtil::TruncToInt(static_cast<double>(data->MaxHp) * 0.2);
        if (data->CurHp < floor) data->CurHp = floor;
    }
    const bool hurt = report->Damage > 0;
    battle.NotifyDamage(report, GetNearestHitPoint(attacker) + Vector3(0, 0, -8));
    battle.NotifyWallHpChange(hurt);
    // A hit during a running flash neither restarts nor prolongs it.
    if (hurt && !_isPlayEffect) Scope().Run(PlayHitEffect());
}

void Wall::AddCurHp(float hp, Vector3 pos, bool ignoreReport) { Restore(hp, DamageReport::ReportType::RecoverHp, pos, ignoreReport); }

void Wall::AddCurShield(float shield, Vector3 pos, bool ignoreReport) {
    Restore(shield, DamageReport::ReportType::RecoverShield, pos, ignoreReport);
}

// The fraction is dropped, so 12.7 adds 12. The wall notice goes out even when `ignoreReport`
// holds back the number.
void Wall::Restore(float value, DamageReport::ReportType type, Vector3 pos, bool ignoreReport) {
    FighterDataBase* data = FighterData();
    if (!data) return;
    const int32_t amount = MathUtil::TruncToInt(value);
    if (type == DamageReport::ReportType::RecoverHp)
        data->AddCurHp(amount);
    else
        data->AddCurShield(amount);
    BattleManager& battle = BattleManager::Instance();
    battle.NotifyWallHpChange(false);
    if (value > 0 && !ignoreReport) battle.NotifyDamage(DamageReport::GetDamageReport(amount, type, ""), pos);
}

void Wall::AddMaxHp(float hp) {
    FighterDataBase* data = FighterData();
    if (!data) return;
    data->AddAttributeBase(AttributeType::Hp, hp);
    AddCurHp(hp, Vector3::Zero(), true);
    BattleManager::Instance().NotifyWallHpChange(false);
    data->RefreshAttribute();
}

// Clearing first keeps a repeated call from listing a mesh twice.
void Wall::ResetMeshRender() {
    _meshRender.clear();
    if (engine::GameObject* walls = engine::GameObject::Find("Walls"))
        for (engine::MeshRenderer* mesh : walls->GetComponentsInChildren<engine::MeshRenderer>(true)) _meshRender.emplace_back(mesh);
    SetWallBrightness(1);
}

void Wall::SetWallBrightness(float brightness) {
    if (!Enabled()) return;
    for (auto& ref : _meshRender)
        if (engine::MeshRenderer* mesh = ref.Get()) mesh->Material()->SetFloat(BrightnessId(), brightness);
}

// The flag is set before the wait, so DoDamage starts no second flash within these 100 ms.
engine::Task<> Wall::PlayHitEffect() {
    _isPlayEffect = true;
    SetWallBrightness(1.1f);
    co_await engine::DelayMs(100);
    SetWallBrightness(1);
    _isPlayEffect = false;
}

void Wall::OnDispose() {
    FighterUnit::OnDispose();
    // The wall is still enabled here, so the meshes go back to their plain brightness.
    SetWallBrightness(1);
    // Cleared last, because the brightness reset above walks this list.
    _meshRender.clear();
}

}  // namespace Game
