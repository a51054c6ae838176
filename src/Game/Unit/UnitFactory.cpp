#include "Game/Unit/UnitFactory.h"

#include "Game/Bullet/BulletBase.h"
#include "Game/Common/PooledAllocator.h"
#include "Game/Unit/Hero.h"
#include "Game/Unit/Monster.h"
#include "Game/Unit/Wall.h"

namespace Game {

// Monsters arrive and die in waves: the memory of a unit serves the next one of its kind.
std::shared_ptr<UnitBase> UnitFactory::MakeUnit(Game::UnitType type, const std::shared_ptr<UnitDataBase>& data) {
    switch (type) {
        case Game::UnitType::Monster: return MakePooled<Monster>();
        case Game::UnitType::Hero: return MakePooled<Hero>();
        case Game::UnitType::Wall: return MakePooled<Wall>();
        case Game::UnitType::Bullet: return BulletBase::CreateBullet(data);
    }
    return nullptr;
}

}  // namespace Game
