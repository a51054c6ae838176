/*
 * Builds and updates the record that one fighter's tasks share. The constructor copies the path
 * and starts the cool-downs, then the setters change single parts. AddStatus hands out the id that
 * RemoveStatus needs, and both keep the control count in step with the table.
 */
#include "Game/Behaviour/FighterBehaviourData.h"

#include "Game/Data/FighterDataBase.h"
#include "Game/Skill/SkillData.h"
#include "Game/Unit/FighterUnit.h"

namespace Game {

FighterBehaviourData::FighterBehaviourData(FighterUnit* fighter) : Fighter(fighter) {
    const FighterDataBase* data = fighter ? fighter->FighterData() : nullptr;
    if (!data) return;
    if (data->MoveData) {
        MovePosList.assign(data->MoveData->MovePosList.begin(), data->MoveData->MovePosList.end());
        if (!MovePosList.empty()) NextPos = MovePosList.front();
        MoveType = data->MoveData->MoveType;
        MoveHeight = data->MoveData->MoveHeight;
    }
    CastSkillList.reserve(data->SkillDataList.size());
    SkillDataCdDict.Reserve(data->SkillDataList.size());
    for (const auto& skill : data->SkillDataList)
        if (skill) SkillDataCdDict.Set(skill.get(), 1.0f);
}

FighterUnit* FighterBehaviourData::GetTarget() const {
    // The temporary share ends with this statement, so the returned pointer does not keep the unit
    // alive.
    FighterUnit* target = Target.lock().get();
    return target && !target->IsDisposed() ? target : nullptr;
}

void FighterBehaviourData::SetTarget(FighterUnit* target) {
    if (target)
        Target = std::static_pointer_cast<FighterUnit>(target->shared_from_this());
    else
        Target.reset();
}

void FighterBehaviourData::HitBack(engine::Vector3 hitBackVec, float hitBackTime, bool isAdd) {
    // The time is replaced even when the vectors add up: 0.3 s left and a new 0.2 s give 0.2 s.
    HitBackTime = hitBackTime;
    HitBackVec = isAdd ? HitBackVec + hitBackVec : hitBackVec;
}

void FighterBehaviourData::ResetHitBack() {
    HitBackTime = 0;
    HitBackVec = engine::Vector3::Zero();
}

int32_t FighterBehaviourData::AddStatus(FighterStatus status) {
    ++_id;
    // Ids only grow, so the entry is new; were one there, it is replaced and its count with it.
    if (const FighterStatus* old = ControlStatusDict.Find(_id); old && IsControl(*old)) --_controlCount;
    ControlStatusDict.Set(_id, status);
    if (IsControl(status)) ++_controlCount;
    return _id;
}

void FighterBehaviourData::RemoveStatus(int32_t id) {
    const FighterStatus* status = ControlStatusDict.Find(id);
    if (!status) return;
    // Counted before the erase, because status points into the table. An unknown id has already
    // returned, so a second removal cannot lower the count again.
    if (IsControl(*status)) --_controlCount;
    ControlStatusDict.Erase(id);
}

}  // namespace Game
