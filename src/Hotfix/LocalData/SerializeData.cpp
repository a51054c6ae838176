/*
 * Passes the changed record itself to LocalDataManager, the single way out.
 */
#include "Hotfix/LocalData/SerializeData.h"

#include "Hotfix/LocalData/LocalDataManager.h"

namespace Hotfix {

void SerializeData::Save() { LocalDataManager::Instance().Serializable(this); }

}  // namespace Hotfix
