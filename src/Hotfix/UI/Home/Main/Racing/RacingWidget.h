// The racing widget: the compact standings strip that the preparation, victory and fail dialogs
// embed while a race is open. The races are not on screen yet, so Create answers "no race" (null)
// and a dialog shows nothing in the widget's place; a caller adds a widget it gets to its own
// sub-views, so it hides with the caller.
#pragma once

#include <memory>

#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Routines/Task.h"

namespace engine {
class RectTransform;
}

namespace Hotfix {

class RacingWidget : public UIBaseView {
public:
    static constexpr const char* kLayout = "Main/RacingWidget";

    RacingWidget() : UIBaseView(kLayout) {}

    // The widget under `parent`, shown; null while there is no race to show.
    static engine::Task<std::unique_ptr<RacingWidget>> Create(engine::RectTransform* parent);
};

}  // namespace Hotfix
