// The battle run's named events, raised on the run's model (GameModel) for the battle screens.
// Payloads (none where not said):
//   ChangeTimeScale, ExpChange, LevelChange, AdUnitChange, ShowMask, UpdateHeadNum, ShowRecover;
//   ShowExp: std::pair<engine::Vector3, float> (world position, experience);
//   ShowInvincible: int32_t (revived heroes + 3); ShowHeadEffect: int32_t (HeadEffect below);
//   ShowFirstGuide, ShowGameFeature, ShowFrozen, ShowComboRandomView: bool;
//   FlyKeyCollect: engine::Vector3 (world position of the key).
// The damage numbers come as DamageEvent ("DamageEvent.NotifyDamage").
#pragma once

#include <cstdint>

#include "HotfixFramework/Event/BaseEvent.h"

namespace Hotfix {

class GameEvent : public BaseEvent {
public:
    static constexpr const char* ChangeTimeScale = "GameEvent.ChangeTimeScale";
    static constexpr const char* ExpChange = "GameEvent.ExpChange";
    static constexpr const char* LevelChange = "GameEvent.LevelChange";
    static constexpr const char* AdUnitChange = "GameEvent.AdUnitChange";
    static constexpr const char* ShowMask = "GameEvent.ShowMask";
    static constexpr const char* UpdateHeadNum = "GameEvent.UpdateHeadNum";
    static constexpr const char* ShowExp = "GameEvent.ShowExp";
    static constexpr const char* ShowInvincible = "GameEvent.ShowInvincible";
    static constexpr const char* ShowFirstGuide = "GameEvent.ShowFirstGuide";
    static constexpr const char* ShowGameFeature = "GameEvent.ShowGameFeature";
    static constexpr const char* ShowFrozen = "GameEvent.ShowFrozen";
    static constexpr const char* ShowRecover = "GameEvent.ShowRecover";
    static constexpr const char* ShowHeadEffect = "GameEvent.ShowHeadEffect";
    static constexpr const char* ShowComboRandomView = "GameEvent.ShowComboRandomView";
    static constexpr const char* FlyKeyCollect = "GameEvent.FlyKeyCollect";

    // The effects shown at the head of the column (payload of ShowHeadEffect).
    enum HeadEffect : int32_t {
        CornFrenzy = 0,
        Frozen = 1,
        Recover = 2,
        AttackDouble = 3,
        RapidFire = 4,
        Invincible = 5,
        AddUnits = 6,
    };
};

}  // namespace Hotfix
