// The registry of the screens' views: for every view, the layout resource it loads and the rows of
// its binding table. The layout walk test iterates it; a new view adds its line in ScreenViews.cpp.
#pragma once

#include <string>
#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"

namespace Hotfix {

struct ScreenView {
    std::string name;    // the class
    std::string layout;  // the layout resource, "<Folder>/<Name>"
    std::vector<BindingRow> rows;
};

class ScreenViews {
public:
    ScreenViews() = delete;
    // Every registered view, in registration order.
    static const std::vector<ScreenView>& All();
};

}  // namespace Hotfix
