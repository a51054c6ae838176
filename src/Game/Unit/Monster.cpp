/*
 * Adds to the fighter unit what is particular to a monster: its setup of name, layer and draw
 * order, the flash on a hit, and the stepping and return of its hit-point bar. OnInitialize finds
 * the mesh and body nodes that the flash works on. DoDamage starts the flash as a routine guarded
 * by _isPlayEffect, and OnDispose undoes its traces because the model is pooled and will be used
 * again.
 */
#include "Game/Unit/Monster.h"

#include <fmt/format.h>

#include "BaseLib/UI/UIExtensions.h"
#include "Game/Common/GameResPathUtils.h"
#include "Game/Common/MathUtil.h"
#include "Game/Data/DamageReport.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Unit/HpBar.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Routines/Routines.h"
#include "engine/Tweens/TransformTweens.h"
#include "engine/Tweens/Tweens.h"

namespace Game {

using engine::Transform;
using engine::Vector3;

namespace {

int FillPhaseID() {
    // The property id is looked up once and then shared by all monsters.
    static const int id = engine::Material::PropertyToID("_FillPhase");
    return id;
}

}  // namespace

const std::string& Monster::GetUnitModelPath(const std::string& modelName) { return GameResPathUtils::MonsterPrefabOf(modelName); }

void Monster::RemoveByDeath() {
    if (const FighterDataBase* data = FighterData()) BattleManager::Instance().RemoveMonsterByDeath(data->UnitUid, Pos());
}

void Monster::OnInitialize() {
    FighterUnit::OnInitialize();
    Transform* node = UnitTransform.Get();
    if (!node) return;
    const Game::MonsterData* data = GetMonsterData();
    node->gameObject()->SetName(fmt::format("monster_{}", data ? data->UnitUid : 0));
    BaseLib::UIExtensions::ChangeLayer(node, "Monster");
    // Without a "spine" child there is no _skeletonMesh, and DoDamage then starts no flash.
    if (FindChild("spine")) {
        const int32_t order = data ? data->SortingOrder : 0;
        _skeletonMesh = FindInChild<engine::MeshRenderer>("spine");
        if (engine::MeshRenderer* mesh = _skeletonMesh.Get()) mesh->SetSortingOrder(order);
        // One above the mesh, so an order of 7 puts the text at 8.
        SetHpTextOrder(order + 1);
    }
    _fbx = FindChild("fbx");
    if (Transform* fbx = _fbx.Get()) fbx->SetLocalScale(Vector3::One());
}

void Monster::SetRotation(engine::Quaternion rotation) {
    if (Transform* node = UnitTransform.Get())
        node->SetLocalRotation(engine::Quaternion::AngleAxis(rotation.EulerAngles().y, Vector3::Up()));
}

void Monster::SortUnitOrderLayer() {
    engine::MeshRenderer* renderer = _meshRenderer.Get();
    if (!renderer) return;
    const Vector3 p = Pos();
    // A smaller z or a larger x gives a higher order: z = 2 and x = 3 yield 5000 - 200 + 30 =
    // 4830.
    renderer->SetSortingOrder(MathUtil::TruncToInt(5000.0 - 100.0 * p.z + 10.0 * p.x));
}

FighterUnit* Monster::SearchAttackTarget(const std::vector<FighterUnit*>* /*list*/) { return nullptr; }

void Monster::DoDamage(DamageReport* report, FighterUnit* attacker) {
    // Tested before the hit is applied, so the blow that kills is still processed in full.
    if (IsDeath()) return;
    FighterUnit::DoDamage(report, attacker);
    // The report is read after the base call. Hits during a running flash do damage but start no
    // second one, which would fight over the same scale and fill.
    if (report && report->Damage > 0 && !_isPlayEffect && _skeletonMesh) Scope().Run(PlayHitEffect());
}

// A routine of the monster's scope: it ends when the monster is disposed.
engine::Task<> Monster::PlayHitEffect() {
    // Set before the first wait, so another hit in the same step already sees it.
    _isPlayEffect = true;
    const bool boss = IsBoss();
    if (engine::MeshRenderer* mesh = _skeletonMesh.Get()) mesh->Material()->SetFloat(FillPhaseID(), boss ? 0.5f : 0.8f);
    // Bosses flash more faintly and swell by 5% instead of 20%. The body takes 100 ms to grow and
    // 100 ms to shrink.
    const float s = boss ? 1.05f : 1.2f;
    if (Transform* fbx = _fbx.Get()) engine::TransformTweens::Scale(fbx, Vector3(s, s, s), 0.1f);
    co_await engine::DelayMs(100);
    if (Transform* fbx = _fbx.Get()) engine::TransformTweens::Scale(fbx, Vector3::One(), 0.1f);
    co_await engine::DelayMs(100);
    engine::MeshRenderer* mesh = _skeletonMesh.Get();
    if (!mesh) co_return;
    mesh->Material()->SetFloat(FillPhaseID(), 0);
    // A further pause after the tint is gone: a new flash can start about 300 ms after the last
    // one began.
    co_await engine::DelayMs(100);
    _isPlayEffect = false;
}

// Part of the battle step: no allocation.
void Monster::OnUpdate(float deltaTime) {
    FighterUnit::OnUpdate(deltaTime);
    // Runs after the base step, so the bar reads the hit points and position that step left
    // behind.
    if (m_hpBar) m_hpBar->OnUpdate(deltaTime);
}

void Monster::OnDispose() {
    // The move leaves m_hpBar empty, so this monster cannot step a bar that may soon serve
    // another.
    HpBar::Collect(std::move(m_hpBar));
    // The body goes back to the pool with the model: no flash may go on scaling it.
    if (Transform* fbx = _fbx.Get()) {
        // The kill comes first; a tween still running would overwrite the restored scale.
        engine::Tweens::Kill(fbx);
        fbx->SetLocalScale(Vector3::One());
    }
    FighterUnit::OnDispose();
    // A flash cut short leaves the fill at 0.5 or 0.8, which the model's next user would inherit.
    // The references are dropped only after this.
    if (engine::MeshRenderer* mesh = _skeletonMesh.Get()) mesh->Material()->SetFloat(FillPhaseID(), 0);
    _skeletonMesh.Reset();
    _fbx.Reset();
}

}  // namespace Game
