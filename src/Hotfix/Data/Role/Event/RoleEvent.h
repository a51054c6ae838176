// The role equipment model's named events.
#pragma once

#include "HotfixFramework/Event/BaseEvent.h"

namespace Hotfix {

class RoleEvent : public BaseEvent {
public:
    // Payload: the slot index (int32_t) whose level rose.
    static constexpr const char* SlotLevelChange = "RoleEvent.SlotLevelChange";
    // Payload: the slot index (int32_t) that took another piece.
    static constexpr const char* SlotEquipChange = "RoleEvent.SlotEquipChange";
    // No payload: the spare pieces changed.
    static constexpr const char* EquipChange = "RoleEvent.EquipChange";
    // No payload: the role tab's red dot may have changed (re-query GetRoleRed).
    static constexpr const char* RedChange = "RoleEvent.RedChange";
};

}  // namespace Hotfix
