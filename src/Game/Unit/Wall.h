// The unit of a defensive wall (no battle flow adds one): it takes hits, reports its hit points
// through the battle manager's wall notice, can be healed and shielded, and brightens when hit.
// Its model is "Hero/wall.prefab"; the meshes that brighten are those below the scene object
// "Walls" (ResetMeshRender). In a guide level the wall never drops below a fifth of its maximum.
//
// The flash is a routine of the wall's scope; it ends when the wall is disposed.
//
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "Game/Data/DamageReport.h"
#include "Game/Unit/FighterUnit.h"

namespace engine {
class MeshRenderer;
}

namespace Game {

class Wall : public FighterUnit {
public:
    Wall() : FighterUnit(Game::UnitType::Wall) {}

    const std::string& GetUnitModelPath(const std::string& modelName) override;
    // Always the origin: the wall is hit where the lanes end.
    using FighterUnit::GetNearestHitPoint;
    engine::Vector3 GetNearestHitPoint(engine::Vector3 pos) override;
    FighterUnit* SearchAttackTarget(const std::vector<FighterUnit*>* list) override;
    // A WallHit report at (0, 0, -8); the hit points and the notice, then the flash when it hurt.
    void DoDamage(DamageReport* report, FighterUnit* attacker) override;

    // Heals by the truncated amount (capped at the maximum); a RecoverHp notice at `pos` unless
    // `ignoreReport` or nothing was healed.
    void AddCurHp(float hp, engine::Vector3 pos, bool ignoreReport);
    // Adds shield (capped at the maximum); a RecoverShield notice likewise.
    void AddCurShield(float shield, engine::Vector3 pos, bool ignoreReport);
    // Raises the base Hp (the current hit points rise with the maximum) and heals the same amount.
    void AddMaxHp(float hp);

    void ResetMeshRender();
    void SetWallBrightness(float brightness);
    size_t MeshRenderCount() const { return _meshRender.size(); }

    void OnInitialize() override;
    void OnDispose() override;

private:
    // Hit points (RecoverHp) or shield (RecoverShield) up by the truncated value, the wall notice,
    // and the report unless ignored or nothing came back.
    void Restore(float value, DamageReport::ReportType type, engine::Vector3 pos, bool ignoreReport);
    engine::Task<> PlayHitEffect();

    bool _isPlayEffect = false;
    std::vector<engine::Ref<engine::MeshRenderer>> _meshRender;
};

}  // namespace Game
