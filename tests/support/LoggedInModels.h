// The game models the log-in starts (one per slot of GameModelRegistry), all back to none. A test
// that logs in leaves them started, holding the saved record it loaded; the next test must not
// find them so, with that record gone.
#pragma once

#include "Hotfix/Data/Card/Model/CardModel.h"
#include "Hotfix/Data/Guide/Model/GuideModel.h"
#include "Hotfix/Data/Hero/Model/HeroModel.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/Data/Role/Model/RoleModel.h"
#include "Hotfix/Data/Shop/Model/ShopModel.h"
#include "Hotfix/Data/SignIn/Model/SignInModel.h"
#include "Hotfix/Data/Task/Model/TaskModel.h"
#include "Hotfix/Data/User/Model/UserModel.h"

namespace testsupport {

inline void ResetLoggedInModels() {
    using namespace Hotfix;
    UserModel::ResetForTests();
    MapModel::ResetForTests();
    ItemModel::ResetForTests();
    HeroModel::ResetForTests();
    CardModel::ResetForTests();
    RoleModel::ResetForTests();
    ShopModel::ResetForTests();
    TaskModel::ResetForTests();
    SignInModel::ResetForTests();
    GuideModel::ResetForTests();
}

}  // namespace testsupport
