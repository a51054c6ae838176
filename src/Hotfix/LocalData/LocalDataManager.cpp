/*
 * Points the manager at the seven records of one document and ties the vibration and sound
 * switches to its settings. Only addresses are kept, so the document must outlive their use, and
 * changes made through them land in the document itself.
 */
#include "Hotfix/LocalData/LocalDataManager.h"

#include "BaseLib/SDK/DeviceUtil.h"
#include "Hotfix/LocalData/ServerDataManager.h"
#include "Hotfix/Sound/SoundManager.h"

namespace Hotfix {

void LocalDataManager::Init(ServerData& document) {
    SettingData = &document.SettingData;
    UserData = &document.UserData;
    TowerData = &document.TowerData;
    CardData = &document.CardData;
    RoleData = &document.RoleData;
    ShopData = &document.ShopData;
    GuideData = &document.GuideData;
    // The player's switches, read where they act (the record may not be there yet: all on).
    BaseLib::DeviceUtil::SetVibrationEnabledQuery([] {
        const ::Hotfix::SettingData* s = LocalDataManager::Instance().SettingData;
        // The null test must stay first, as it keeps OpenVibrate from being read through a null
        // pointer.
        return !s || s->OpenVibrate;
    });
    // The queries are matched by position, sound before music; swapping them would still compile.
    SoundManager::SetSoundSettings({[] {
                                        const ::Hotfix::SettingData* s = LocalDataManager::Instance().SettingData;
                                        return !s || s->OpenSound;
                                    },
                                    [] {
                                        const ::Hotfix::SettingData* s = LocalDataManager::Instance().SettingData;
                                        return !s || s->OpenMusic;
                                    }});
}

// The argument is ignored, so passing any record has the same effect.
void LocalDataManager::Serializable(SerializeData* /*record*/) { ServerDataManager::Instance().Save(); }

}  // namespace Hotfix
