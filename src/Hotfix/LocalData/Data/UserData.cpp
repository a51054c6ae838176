#include "Hotfix/LocalData/Data/UserData.h"

#include <utility>

#include "BaseLib/Utils/TimeUtil.h"

namespace Hotfix {

UserData::UserData() : registerTime(BaseLib::TimeUtil::Now()) {
    if (s_initialItems) Item = s_initialItems();
}

void UserData::SetInitialItemSource(std::function<std::vector<ItemData>()> source) {
    s_initialItems = std::move(source);
}

}  // namespace Hotfix
