// The state one fighter's behaviour tree shares between its tasks: the target, the path of a
// monster, the skills waiting to be cast and their cool-downs, the knock-back in wait and the
// control effects (stun, freeze) on the fighter. The fighter makes it when its tree is set up and
// owns it for its whole life; tasks reach it through the tree's shared variable
// "fighterSharedData" (SharedFighterBehaviourData).
//
// The target is held weakly: a target that left the battle reads as none, never as a dangling
// unit. GetTarget() answers only a target that is still in play (not disposed).
//
// Main thread only. Nothing here allocates once the fighter is set up (the lists keep room for
// every skill of the fighter).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Game/Common/OrderedMap.h"
#include "engine/Math/Math.h"
#include "engine/Support/SmallObjectPool.h"

namespace Game {

class FighterUnit;
class SkillData;

class FighterBehaviourData {
public:
    enum class FighterStatus : int32_t { Vertigo = 0, Frozen = 1 };

    // An empty record (no fighter): no path, no skills, attack time scale 1.
    FighterBehaviourData() = default;
    // The record of `fighter`: its path (a copy of the record's move data, when it has one) and a
    // cool-down of 1 s for every skill, so that the fighter casts first one second after it starts.
    explicit FighterBehaviourData(FighterUnit* fighter);
    FighterBehaviourData(const FighterBehaviourData&) = delete;
    FighterBehaviourData& operator=(const FighterBehaviourData&) = delete;

    // One per fighter, made as it arrives: the record and its tables take their memory from the
    // small-object pool, so that a wave of monsters reuses the last one's.
    static void* operator new(std::size_t size) { return engine::SmallObjectPool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { engine::SmallObjectPool::Deallocate(p, size); }
    template <class K, class V>
    using PooledMap = OrderedMap<K, V, std::hash<K>, engine::SmallPoolAllocator<std::pair<K, V>>>;

    FighterUnit* Fighter = nullptr;
    std::weak_ptr<FighterUnit> Target;
    bool LookAtTarget = false;
    bool Reset = false;
    bool IsBackingHome = false;  // read by the wait for all heroes; no task sets it
    engine::PoolVector<engine::Vector3> MovePosList;
    engine::Vector3 NextPos;
    int32_t MoveType = 0;
    float MoveHeight = 0;
    // Skills whose cool-down has run out, in the order they became ready.
    engine::PoolVector<std::shared_ptr<Game::SkillData>> CastSkillList;
    bool SkillCasting = false;
    bool PrepareSkillCasting = false;
    // Remaining cool-down in seconds per skill; the largest float while the skill waits in
    // CastSkillList.
    PooledMap<Game::SkillData*, float> SkillDataCdDict;
    float AttackTimeScale = 1;
    engine::Vector3 HitBackVec;
    float HitBackTime = 0;
    // Changed only through AddStatus and RemoveStatus, which keep the count of control statuses.
    PooledMap<int32_t, FighterStatus> ControlStatusDict;

    // The target while it is in play, else nullptr (a raw pointer, valid until the next step).
    FighterUnit* GetTarget() const;
    // nullptr clears the target.
    void SetTarget(FighterUnit* target);

    void HitBack(engine::Vector3 hitBackVec, float hitBackTime, bool isAdd);
    void ResetHitBack();

    // The next status id (1, 2, 3 ... per fighter), stored with the status.
    int32_t AddStatus(FighterStatus status);
    void RemoveStatus(int32_t id);
    // A stun or a freeze is on the fighter. Asked by every tick's abort checks: a count kept on add
    // and remove answers it without a walk of the statuses.
    bool HasControlStatus() const { return _controlCount > 0; }
    // Fetches what the abort checks of every tick read past the record's first line (the knock-back
    // and the control statuses). A hint only.
    void PrefetchChecks() const {
        __builtin_prefetch(&HitBackVec);
        __builtin_prefetch(&_controlCount);
    }

private:
    static bool IsControl(FighterStatus status) {
        return status == FighterStatus::Vertigo || status == FighterStatus::Frozen;
    }

    int32_t _id = 0;
    int32_t _controlCount = 0;  // statuses in ControlStatusDict that are a stun or a freeze
};

}  // namespace Game
