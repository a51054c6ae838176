// The one way battle units are made: a new unit of the kind (heroes, monsters and the wall by
// class, bullets through the bullet factory), whose set-up starts at once. The unit returned is not
// ready yet; callers await its Ready() before they list it.
#pragma once

#include <memory>

#include "BaseLib/Utils/Logger.h"
#include "Game/Data/UnitDataBase.h"
#include "Game/Unit/UnitBase.h"

namespace Game {

class UnitFactory {
public:
    UnitFactory() = delete;

    // nullptr for a type other than 0 to 3, a record the bullet factory has no kind for, or a unit
    // that is not a T (logged, the unit disposed).
    template <class T>
    static std::shared_ptr<T> CreateUnit(Game::UnitType type, const std::shared_ptr<UnitDataBase>& data) {
        std::shared_ptr<UnitBase> unit = MakeUnit(type, data);
        if (!unit) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(unit);
        if (!typed) {
            BaseLib::Logger::LogError("UnitFactory.CreateUnit() => the unit is not of the requested class");
            return nullptr;
        }
        typed->Initialize(data);
        return typed;
    }

private:
    static std::shared_ptr<UnitBase> MakeUnit(Game::UnitType type, const std::shared_ptr<UnitDataBase>& data);
};

}  // namespace Game
