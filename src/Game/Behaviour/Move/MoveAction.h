// Base of the walk along a monster's path (the shared record's MovePosList, whose first point is
// the spawn point): the next point to walk to, and the hand-over from one point to the next.
//
// The first start drops the spawn point. A restart after the walk was cut short (a stun, a freeze
// buff or a knock-back took over for a while) keeps the rest of the path, so the monster walks on
// to where it was going.
#pragma once

#include "Game/Behaviour/BehaviourActionBase.h"

namespace Game {

class MoveAction : public BehaviourActionBase {
public:
    void OnStart() override;

protected:
    // NextPos = the first remaining point (nothing when none remains).
    void SetNextPos();
    // Lands exactly on NextPos, drops that point and aims at the next one.
    virtual void ResetDestination();
    // True from the first start on.
    bool PathStarted() const { return m_pathStarted; }

private:
    bool m_pathStarted = false;
};

}  // namespace Game
