#include "Hotfix/LocalData/LocalDataManager.h"

#include "BaseLib/SDK/DeviceUtil.h"
#include "Hotfix/LocalData/ServerDataManager.h"

namespace Hotfix {

void LocalDataManager::Init(ServerData& document) {
    SettingData = &document.SettingData;
    UserData = &document.UserData;
    TowerData = &document.TowerData;
    CardData = &document.CardData;
    RoleData = &document.RoleData;
    ShopData = &document.ShopData;
    GuideData = &document.GuideData;
    BaseLib::DeviceUtil::SetVibrationEnabledQuery([] {
        const ::Hotfix::SettingData* s = LocalDataManager::Instance().SettingData;
        return !s || s->OpenVibrate;
    });
}

void LocalDataManager::Serializable(SerializeData* /*record*/) { ServerDataManager::Instance().Save(); }

}  // namespace Hotfix
