// Hands the seven top-level records of the saved player record to the models. The records belong
// to the document (ServerDataManager); these are references to them, null until Init.
#pragma once

#include "Hotfix/LocalData/Data/ServerData.h"
#include "HotfixFramework/Model/Singleton.h"

namespace Hotfix {

class SerializeData;

class LocalDataManager : public Singleton<LocalDataManager> {
public:
    ::Hotfix::SettingData* SettingData = nullptr;
    ::Hotfix::UserData* UserData = nullptr;
    ::Hotfix::TowerData* TowerData = nullptr;
    ::Hotfix::CardData* CardData = nullptr;
    ::Hotfix::RoleData* RoleData = nullptr;
    ::Hotfix::ShopData* ShopData = nullptr;
    ::Hotfix::GuideData* GuideData = nullptr;

    // Takes the records of `document`, and hands its settings' switches to the sound manager and the
    // device's vibration.
    void Init(ServerData& document);
    // A record changed: the whole document is pushed, whichever record it was.
    void Serializable(SerializeData* record);

private:
    friend Singleton<LocalDataManager>;
    LocalDataManager() = default;
};

}  // namespace Hotfix
