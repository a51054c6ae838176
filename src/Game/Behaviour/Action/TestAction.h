// A placeholder action for trees being authored: it succeeds at once.
#pragma once

#include "Game/Behaviour/BehaviourActionBase.h"

namespace Game {

class TestAction : public BehaviourActionBase {};

}  // namespace Game
