// Base of the unit a bullet skill fires. The battle manager lists a bullet as soon as it is made;
// it is stepped from its first enabled step. The bullet kinds (flight, hits, doors) are built on this
// base; the battle manager needs only what is declared here.
//
// The model of a bullet is the effect of its record's ModelRes ("Effect/<name>.prefab").
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Game/Bullet/BulletData.h"
#include "Game/Unit/UnitBase.h"

namespace Game {

class BulletBase : public UnitBase {
public:
    BulletBase() : UnitBase(Game::UnitType::Bullet) {}

    // The bullet factory: the kind that fits the record's skill (by its BulletType), or nullptr.
    // A BulletType outside 1 to 8 logs "undefined bullet". The kinds are not built in yet, so every
    // record answers nullptr unless a factory is installed.
    static std::shared_ptr<BulletBase> CreateBullet(const std::shared_ptr<UnitDataBase>& data);
    // Replaces the kind selection (tests install stand-in bullets with it); empty restores it.
    using Factory = std::function<std::shared_ptr<BulletBase>(const std::shared_ptr<BulletData>& data)>;
    static void SetFactory(Factory factory);

    Game::BulletData* GetBulletData() const { return m_bulletData.get(); }

    std::string GetUnitModelPath(const std::string& modelName) override;
    void OnUnitModelLoaded() override;
    void OnDispose() override;

protected:
    std::shared_ptr<Game::BulletData> m_bulletData;
};

}  // namespace Game
