// The shop page of the home window, shown and hidden by the window as its tab. The page's own
// screen is not built yet: it shows its layout and nothing else.
#pragma once

#include "HotfixFramework/UIBase/UIBaseView.h"

namespace Hotfix {

class ShopView : public UIBaseView {
public:
    static constexpr const char* kLayout = "Shop/ShopView";

    ShopView() : UIBaseView(kLayout) {}

protected:
    void ParseComponent() override {}
};

}  // namespace Hotfix
