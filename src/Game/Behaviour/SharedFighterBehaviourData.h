// The shared variable of a fighter's behaviour tree that carries its FighterBehaviourData, under
// the name "fighterSharedData" (an object variable of the tree; the tree does not own the record,
// the fighter does, and it outlives the tree).
#pragma once

#include <string_view>

#include "Game/Behaviour/FighterBehaviourData.h"
#include "engine/BehaviourTree/VariableTable.h"

namespace Game {

class SharedFighterBehaviourData {
public:
    SharedFighterBehaviourData() = delete;

    static constexpr std::string_view kName = "fighterSharedData";

    // Puts the record into the tree's variable (made when absent); false when a variable of that
    // name has another type.
    static bool Set(engine::bt::VariableTable& variables, FighterBehaviourData* data) {
        return variables.SetObject(kName, data);
    }
    // The record the tree carries, or nullptr.
    static FighterBehaviourData* Get(const engine::bt::VariableTable& variables) {
        return variables.GetObject<FighterBehaviourData>(kName);
    }
};

}  // namespace Game
