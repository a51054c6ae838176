// The player's settings in the saved record (settings screen, sound manager, vibration).
#pragma once

#include "Hotfix/LocalData/SerializeData.h"

namespace Hotfix {

class SettingData : public SerializeData {
public:
    bool OpenMusic = true;
    bool OpenSound = true;
    bool OpenVibrate = true;

    template <class V>
    void Fields(V& v) {
        v("OpenMusic", OpenMusic);
        v("OpenSound", OpenSound);
        v("OpenVibrate", OpenVibrate);
    }
};

}  // namespace Hotfix
