// The user model's named events; none carries a payload.
#pragma once

#include "HotfixFramework/Event/BaseEvent.h"

namespace Hotfix {

class UserEvent : public BaseEvent {
public:
    // The language was switched (the new texts may still be loading).
    static constexpr const char* LanguageChange = "UserEvent.LanguageChange";
    // The side-bar entry reward was claimed.
    static constexpr const char* UpdateEntryReward = "UserEvent.UpdateEntryReward";
    // The subscription reward was claimed, or the player subscribed.
    static constexpr const char* UpdateSubscribeReward = "UserEvent.UpdateSubscribeReward";
    // An advertisement reward of the day was claimed.
    static constexpr const char* AdsRewardClaimChange = "UserEvent.AdsRewardClaimChange";
    // A race started or was settled (re-query HasOpenRacing / HasSettleRacing).
    static constexpr const char* UpdateRacingRed = "UserEvent.UpdateRacingRed";
    // The season pass's keys or cycle changed (re-query GetRoyalPassLevel).
    static constexpr const char* UpdateRoyalPass = "UserEvent.UpdateRoyalPass";
    // The season pass's red dot may have changed (re-query HasRoyalPassReward).
    static constexpr const char* UpdateRoyalPassRed = "UserEvent.UpdateRoyalPassRed";
};

}  // namespace Hotfix
