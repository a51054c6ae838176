/*
 * Gives a new record its starting bag, one entry per configured item in table order.
 */
#include "Hotfix/LocalData/Data/UserData.h"

#include "BaseLib/Utils/TimeUtil.h"
#include "Hotfix/Config/Global.h"

namespace Hotfix {

UserData::UserData() : registerTime(BaseLib::TimeUtil::Now()) {
    const GlobalDef* global = Global::Def();
    // registerTime is already set here, so returning early leaves out only the items.
    if (!global || !global->InitialItem) return;
    Item.reserve(global->InitialItem->size());
    for (const GlobalDef::InitialItemClass& item : *global->InitialItem) Item.emplace_back(item.ItemID, item.Num);
}

}  // namespace Hotfix
