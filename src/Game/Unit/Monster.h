// The unit of a monster. Its walk, contact hit and death are behaviour tasks of its tree; the unit
// adds its draw order, its facing (yaw only), the flash when hit, the hand-over to the battle
// manager when it dies (RemoveMonsterByDeath) and the slot of a hit-point bar. Its model is
// "Monster/<ModelRes>.prefab"; its record is used once (the dispose hands none back to the record
// pool). Hits on a dead monster change nothing.
//
// The flash is a routine of the monster's scope; it ends when the monster is disposed.
//
// Main thread only.
#pragma once

#include <string>

#include "Game/Data/MonsterData.h"
#include "Game/Unit/FighterUnit.h"

namespace engine {
class MeshRenderer;
}

namespace Game {

class HpBar;

class Monster : public FighterUnit {
public:
    Monster() : FighterUnit(Game::UnitType::Monster) {}

    Game::MonsterData* GetMonsterData() const { return dynamic_cast<Game::MonsterData*>(FighterData()); }
    bool IsBoss() const {
        const FighterDataBase* data = FighterData();
        return data && data->IsBoss();
    }

    const std::string& GetUnitModelPath(const std::string& modelName) override;
    void RemoveByDeath() override;
    // The yaw of `rotation` only (pitch and roll are dropped).
    void SetRotation(engine::Quaternion rotation) override;
    // Draw order from the position, when the second renderer slot is filled (creation leaves it
    // empty, so a monster keeps the order it got at initialisation).
    void SortUnitOrderLayer() override;
    // Monsters pick no targets this way: none.
    FighterUnit* SearchAttackTarget(const std::vector<FighterUnit*>* list) override;
    // While the monster lives: the fighter's hit, then the flash when it hurt.
    void DoDamage(DamageReport* report, FighterUnit* attacker) override;

    bool IsPlayingHitEffect() const { return _isPlayEffect; }
    engine::Transform* Body() const { return _fbx.Get(); }

    // The bar the monster steps with itself and gives back when it goes; none by default.
    void SetHpBar(std::shared_ptr<HpBar> bar) { m_hpBar = std::move(bar); }
    HpBar* GetHpBar() const { return m_hpBar.get(); }

    void OnInitialize() override;
    void OnUpdate(float deltaTime) override;
    void OnDispose() override;

private:
    std::shared_ptr<HpBar> m_hpBar;
    engine::Task<> PlayHitEffect();

    engine::Ref<engine::MeshRenderer> _meshRenderer;  // the second renderer slot; never filled
    bool _isPlayEffect = false;
    engine::Ref<engine::MeshRenderer> _skeletonMesh;
    engine::Ref<engine::Transform> _fbx;
};

}  // namespace Game
