// What a behaviour tree runs for (a unit, a scene object's component, a test stub). The runtime only
// carries the pointer; tasks cast it to what they expect (Task::OwnerAs<T>()).
#pragma once

#include <string_view>

namespace engine::bt {

class IBehaviourOwner {
public:
    virtual ~IBehaviourOwner() = default;
    // A name for log lines about the owner's tree; empty by default.
    virtual std::string_view BehaviourOwnerName() const { return {}; }
};

}  // namespace engine::bt
