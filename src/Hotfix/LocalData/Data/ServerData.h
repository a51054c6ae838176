// The saved player record: one document of seven records, received at log-in and pushed whole to
// the server (see RecordJson for its JSON form, ServerDataManager for its life). The models change
// the records in place through LocalDataManager; the document is never replaced during a run, so
// references to its records stay valid.
#pragma once

#include "Hotfix/LocalData/Data/CardData.h"
#include "Hotfix/LocalData/Data/GuideData.h"
#include "Hotfix/LocalData/Data/RoleData.h"
#include "Hotfix/LocalData/Data/SettingData.h"
#include "Hotfix/LocalData/Data/ShopData.h"
#include "Hotfix/LocalData/Data/TowerData.h"
#include "Hotfix/LocalData/Data/UserData.h"

namespace Hotfix {

class ServerData {
public:
    ::Hotfix::SettingData SettingData;
    ::Hotfix::UserData UserData;
    ::Hotfix::TowerData TowerData;
    ::Hotfix::CardData CardData;
    ::Hotfix::RoleData RoleData;
    ::Hotfix::ShopData ShopData;
    ::Hotfix::GuideData GuideData;

    template <class V>
    void Fields(V& v) {
        v("SettingData", SettingData);
        v("UserData", UserData);
        v("TowerData", TowerData);
        v("CardData", CardData);
        v("RoleData", RoleData);
        v("ShopData", ShopData);
        v("GuideData", GuideData);
    }
};

}  // namespace Hotfix
