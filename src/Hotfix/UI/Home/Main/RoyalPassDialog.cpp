/*
 * Rebuilds the season pass page from the user model and the BattlePass table, then lets a
 * countdown tick against a stored end time. Show and the pass event both lead to UpdateView, which
 * reads the remaining time before anything else, because that read may change the season and with
 * it the level and the progress. The rows are copies of one hidden template, owned by _items and
 * placed by hand inside the scroll content. OnTick touches the model only when the stored time has
 * run out.
 */
#include "Hotfix/UI/Home/Main/RoyalPassDialog.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "BaseLib/Utils/TimeUtil.h"
#include "Hotfix/Config/BattlePassConfig.h"
#include "Hotfix/Data/User/Event/UserEvent.h"
#include "Hotfix/Data/User/Model/UserModel.h"
#include "Hotfix/Net/Http/HttpManager.h"
#include "Hotfix/UI/Common/SubViewBinding.h"

namespace Hotfix {

const ViewBind<RoyalPassDialog> RoyalPassDialog::kBindings[6] = {
    {"SafeArea/center/scrollView/Viewport/Content", &RoyalPassDialog::_content},
    {"SafeArea/top/btnClose", &RoyalPassDialog::_btnClose},
    {"SafeArea/top/time/timeText", &RoyalPassDialog::_timeText},
    {"SafeArea/top/key/keyProgressBar", &RoyalPassDialog::_keyProgressBar},
    {"SafeArea/top/key/keyProgressText", &RoyalPassDialog::_keyProgressText},
    {"SafeArea/top/key/level/keyLevel", &RoyalPassDialog::_keyLevel},
};

std::vector<BindingRow> RoyalPassDialog::LayoutRows() {
    std::vector<BindingRow> rows = RowsOf(kBindings);
    AppendSubViewRows(rows, kItemPath, RowsOf(RoyalPassItem::kBindings));
    return rows;
}

RoyalPassDialog::RoyalPassDialog() : AlertDialogView(kLayout) {}
RoyalPassDialog::~RoyalPassDialog() { ClearItems(); }

void RoyalPassDialog::Open() { AlertDialogView::Launch(std::make_shared<RoyalPassDialog>(), {}); }

void RoyalPassDialog::ParseComponent() {
    Bind(*this, kBindings);
    _royalPassItem = AttachSubView<RoyalPassItem>(*this, kItemPath);
}

void RoyalPassDialog::ParseComponentExt() {
    ListenButton(_btnClose.Get(), [this] { CloseAlert(); });
    // The template is only copied from, so it stays hidden while its copies are shown.
    if (_royalPassItem) _royalPassItem->Hide(true);
}

std::vector<EventObserver> RoyalPassDialog::EventObservers() {
    return {{&UserModel::Instance(), UserEvent::UpdateRoyalPass, {this, &RoyalPassDialog::UpdateView}}};
}

void RoyalPassDialog::Refresh(const engine::Args&) { UpdateView(BaseEvent{}); }

// Each row is hidden and disposed before its owner lets go of it; used before a rebuild and on
// destruction.
void RoyalPassDialog::ClearItems() {
    for (std::unique_ptr<RoyalPassItem>& item : _items) {
        if (!item) continue;
        item->Hide(true);
        item->Dispose();
    }
    _items.clear();
}

void RoyalPassDialog::UpdateView(const BaseEvent&) {
    // The time read below may start a new season, whose event comes back here: this build already
    // sees the new season.
    if (_building) return;
    // The flag covers only the read of the remaining time, the one step that can bring the event
    // back into this method.
    _building = true;
    UserModel& user = UserModel::Instance();
    const int32_t remaining = user.GetRoyalPassRemSec();
    // Kept as an absolute server second: with the server at 1000 and 600 left it is 1600, and a
    // tick at 1010 shows 590.
    _endSec = HttpManager::Instance().GetServerSec() + remaining;
    _building = false;
    _countdown.Start([this] { OnTick(); });

    ClearItems();
    // Read after the remaining time on purpose; read earlier, it could still be the level of the
    // season that has just ended.
    const int32_t level = user.GetRoyalPassLevel();
    const int32_t levelExp = user.RoyalPassLevelExp;
    const auto& rows = BattlePassConfig::GetDefDic();
    const auto count = static_cast<int32_t>(rows.Size());
    if (_content) {
        // Goes from the last child to the first, so a removal cannot shift an index still to be
        // visited.
        for (int i = _content->ChildCount(); i-- > 0;) engine::Destroy(_content->GetChild(i)->gameObject());
        _content->SetSizeDelta({0, static_cast<float>(count) * kRowHeight});
    }
    int32_t k = 0;
    for (const BattlePassDef& row : rows) {
        if (!_content || !_royalPassItem) break;
        std::unique_ptr<RoyalPassItem> item = CopyOfTemplate<RoyalPassItem>(*_royalPassItem, _content.Get());
        // A copy that fails is skipped without raising k, so the next row takes its place and no
        // gap is left.
        if (!item) continue;
        item->DisplayObject()->SetName("RoyalPassItem_" + std::to_string(row.ID));
        // The half step puts each row in the middle of its 300-unit slot: the first at y = -150,
        // the second at y = -450.
        item->DisplayObject()->transform()->SetLocalPosition({0, -(static_cast<float>(k) + 0.5f) * kRowHeight, 0});
        // The row keeps this pointer into the config table instead of a copy of the entry.
        item->Show(engine::MakeArgs(&row, level));
        _items.push_back(std::move(item));
        ++k;
    }

    // The header shows the level being worked on, not the one reached: at level 4 with 50 of 200
    // it reads "5", "50/200" and a quarter of the bar. A next level that costs nothing counts as
    // full. With no next entry, the number of rows stands as the level, next to "Max".
    if (const BattlePassDef* next = BattlePassConfig::Get(level + 1)) {
        if (_keyLevel) _keyLevel->SetText(std::to_string(level + 1));
        if (_keyProgressText) _keyProgressText->SetText(fmt::format("{0}/{1}", levelExp, next->Exp));
        if (_keyProgressBar) _keyProgressBar->SetFillAmount(next->Exp > 0 ? static_cast<float>(levelExp) / static_cast<float>(next->Exp) : 1.0f);
    } else {
        if (_keyLevel) _keyLevel->SetText(std::to_string(count));
        if (_keyProgressText) _keyProgressText->SetText("Max");
        if (_keyProgressBar) _keyProgressBar->SetFillAmount(1);
    }
    if (_content) {
        engine::Vector3 p = _content->LocalPosition();
        // Scrolls so that the next level comes into view: level 5 gives 6 * 300 - 900 = 900, while
        // levels 0 to 2 stay at the top with 0.
        p.y = std::max(0.0f, (static_cast<float>(level) + 1) * kRowHeight - 900);
        _content->SetLocalPosition(p);
    }
}

void RoyalPassDialog::OnTick() {
    int64_t left = _endSec - HttpManager::Instance().GetServerSec();
    if (left <= 0) {
        // The season is over: one read starts the next (and rebuilds the dialog through its event).
        const int32_t remaining = UserModel::Instance().GetRoyalPassRemSec();
        // The server time is taken again after the read, so that the new end matches the remaining
        // time just returned.
        _endSec = HttpManager::Instance().GetServerSec() + remaining;
        left = remaining;
    }
    if (_timeText) _timeText->SetText(BaseLib::TimeUtil::FormatTimeSec(static_cast<int32_t>(std::max<int64_t>(0, left))));
}

// The rows are only hidden here; they stay in _items until the next rebuild or the destructor
// clears them. Stopping the countdown ends the ticks that call into this dialog.
void RoyalPassDialog::Hide(bool hideSubView) {
    AlertDialogView::Hide(hideSubView);
    for (std::unique_ptr<RoyalPassItem>& item : _items)
        if (item) item->Hide(true);
    _countdown.Stop();
}

}  // namespace Hotfix
