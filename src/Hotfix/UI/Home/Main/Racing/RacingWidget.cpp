#include "Hotfix/UI/Home/Main/Racing/RacingWidget.h"

namespace Hotfix {

engine::Task<std::unique_ptr<RacingWidget>> RacingWidget::Create(engine::RectTransform*) { co_return nullptr; }

}  // namespace Hotfix
