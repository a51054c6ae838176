/*
 * Turns a unit kind into its name as a view of a string literal, valid throughout the run.
 */
#include "Game/Data/UnitType.h"

namespace Game {

std::string_view UnitTypeName(UnitType type) {
    switch (type) {
        case UnitType::Monster: return "Monster";
        case UnitType::Hero: return "Hero";
        case UnitType::Bullet: return "Bullet";
        case UnitType::Wall: return "Wall";
    }
    return "Unknown";
}

}  // namespace Game
