#include "Game/Unit/UnitFactory.h"

#include "Game/Bullet/BulletBase.h"
#include "Game/Unit/Hero.h"
#include "Game/Unit/Monster.h"
#include "Game/Unit/Wall.h"

namespace Game {

std::shared_ptr<UnitBase> UnitFactory::MakeUnit(Game::UnitType type, const std::shared_ptr<UnitDataBase>& data) {
    switch (type) {
        case Game::UnitType::Monster: return std::make_shared<Monster>();
        case Game::UnitType::Hero: return std::make_shared<Hero>();
        case Game::UnitType::Wall: return std::make_shared<Wall>();
        case Game::UnitType::Bullet: return BulletBase::CreateBullet(data);
    }
    return nullptr;
}

}  // namespace Game
