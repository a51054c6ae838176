// What a behaviour tree runs for (a unit, a scene object's component, a test stub). The runtime only
// carries the pointer; tasks cast it to what they expect (Task::OwnerAs<T>()). An owner outlives the
// time its tree is enabled: the manager's tick calls PrefetchForTick on the owners of enabled trees.
#pragma once

#include <string_view>

namespace engine::bt {

class IBehaviourOwner {
public:
    virtual ~IBehaviourOwner() = default;
    // A name for log lines about the owner's tree; empty by default.
    virtual std::string_view BehaviourOwnerName() const { return {}; }
    // Called a tree ahead of this owner's tree tick: may fetch (a hint, e.g. __builtin_prefetch)
    // what the tasks read first; must read nothing else and change nothing.
    virtual void PrefetchForTick() const {}
};

}  // namespace engine::bt
