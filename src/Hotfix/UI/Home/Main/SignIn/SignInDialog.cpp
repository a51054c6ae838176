/*
 * Builds the sign-in window from SignInModel: a progress bar, a row of cumulative-reward cards, a
 * grid of day cards and a countdown text. The cards are copied from two hidden template sub-views
 * and owned by two vectors, which UpdateView refills from scratch on each call. Refresh runs
 * UpdateView and then starts the countdown, which Hide stops. In this class the model's progress
 * event redraws only the bar; the cards handle their own taps.
 */
#include "Hotfix/UI/Home/Main/SignIn/SignInDialog.h"

#include "BaseLib/Utils/TimeUtil.h"
#include "Hotfix/Data/SignIn/Event/SignInEvent.h"
#include "Hotfix/Data/SignIn/Model/SignInModel.h"
#include "Hotfix/Net/Http/HttpManager.h"
#include "Hotfix/UI/Common/SubViewBinding.h"

namespace Hotfix {

const ViewBind<SignInDialog> SignInDialog::kBindings[5] = {
    {"SafeArea/Content/btnClose", &SignInDialog::_btnClose},
    {"SafeArea/Content/signTotal/progress/progressBar", &SignInDialog::_progressBar},
    {"SafeArea/Content/signTotal/rewards", &SignInDialog::_rewards},
    {"SafeArea/Content/refreshTime", &SignInDialog::_refreshTime},
    {"SafeArea/Content/sign/items", &SignInDialog::_items},
};

// The sub-view paths are the same constants ParseComponent attaches with, so the listed rows and
// the bound ones stay in step.
std::vector<BindingRow> SignInDialog::LayoutRows() {
    std::vector<BindingRow> rows = RowsOf(kBindings);
    AppendSubViewRows(rows, kTotalPath, RowsOf(SignTotalItem::kBindings));
    AppendSubViewRows(rows, kDayPath, RowsOf(SignItem::kBindings));
    return rows;
}

SignInDialog::SignInDialog() : AlertDialogView(kLayout) {}
SignInDialog::~SignInDialog() { ClearCards(); }

void SignInDialog::Open() { AlertDialogView::Launch(std::make_shared<SignInDialog>(), {}); }

std::string SignInDialog::CountdownText(int64_t serverTimeMs) {
    return "Next Reward in: " + BaseLib::TimeUtil::FormatTimeSec(DailyCountdown::SecondsToNextDay(serverTimeMs));
}

void SignInDialog::ParseComponent() {
    Bind(*this, kBindings);
    _signTotalItem = AttachSubView<SignTotalItem>(*this, kTotalPath);
    _signItem = AttachSubView<SignItem>(*this, kDayPath);
}

void SignInDialog::ParseComponentExt() {
    ListenButton(_btnClose.Get(), [this] { CloseAlert(); });
    // The templates serve only as copy sources for UpdateView, so they are kept out of sight.
    if (_signTotalItem) _signTotalItem->Hide(true);
    if (_signItem) _signItem->Hide(true);
}

std::vector<EventObserver> SignInDialog::EventObservers() {
    return {{&SignInModel::Instance(), SignInEvent::ProgressChange, {this, &SignInDialog::UpdateProgress}}};
}

void SignInDialog::Refresh(const engine::Args&) {
    UpdateView();
    _countdown.Start([this] { OnTick(); });
}

void SignInDialog::UpdateProgress(const BaseEvent&) {
    // Both counts are cast to float because integer division would give 0 until the cycle is full;
    // 5 sign-ins out of 20 fill 0.25 of the bar.
    if (_progressBar)
        _progressBar->SetFillAmount(static_cast<float>(SignInModel::Instance().GetSignTimes()) /
                                    static_cast<float>(SignInModel::CycleSignTimes));
}

// Dispose has to run before the vectors are cleared, since clearing frees the card objects.
void SignInDialog::ClearCards() {
    for (auto& total : _totals)
        if (total) total->Dispose();
    for (auto& day : _days)
        if (day) day->Dispose();
    _totals.clear();
    _days.clear();
}

void SignInDialog::UpdateView() {
    UpdateProgress(BaseEvent{});
    ClearCards();
    SignInModel& signIn = SignInModel::Instance();
    if (_rewards) {
        // Counting down keeps the remaining indices valid whether or not a destroyed child leaves
        // the list at once.
        for (int i = _rewards->ChildCount(); i-- > 0;) engine::Destroy(_rewards->GetChild(i)->gameObject());
        const auto totals = signIn.GetSignTotalRewards();
        const auto n = static_cast<int32_t>(totals.size());
        int32_t i = 0;
        for (const auto& [times, rewards] : totals) {
            std::unique_ptr<SignTotalItem> item = _signTotalItem ? CopyOfTemplate<SignTotalItem>(*_signTotalItem, _rewards.Get()) : nullptr;
            if (!item) break;
            item->DisplayObject()->SetName("SignTotalItem_" + std::to_string(times));
            // With four rewards the step is 600 / 4 = 150 and x runs -150, 0, 150, 300. The
            // division is on integers, so seven rewards would step by 85. An empty list never
            // enters the loop, so n is not zero here.
            const float x = (static_cast<float>(i) - static_cast<float>(n) * 0.5f) * static_cast<float>(600 / n) + 150;
            item->DisplayObject()->transform()->SetLocalPosition({x, 0, 0});
            item->Show(engine::MakeArgs(times, rewards));
            _totals.push_back(std::move(item));
            ++i;
        }
    }
    if (_items) {
        for (int i = _items->ChildCount(); i-- > 0;) engine::Destroy(_items->GetChild(i)->gameObject());
        int32_t i = 0;
        for (const auto& [day, rewards] : signIn.GetSignRewards()) {
            std::unique_ptr<SignItem> item = _signItem ? CopyOfTemplate<SignItem>(*_signItem, _items.Get()) : nullptr;
            if (!item) break;
            item->DisplayObject()->SetName("SignItem_" + std::to_string(day));
            float x = static_cast<float>(i % 3) * 265 - 265;
            // The seventh card has the third row to itself, so it is centred and widened to 780
            // while keeping its height.
            if (i == 6) {
                x = 0;
                if (engine::RectTransform* rect = item->RootRect()) rect->SetSizeDelta({780, rect->SizeDelta().y});
            }
            // Integer division picks the row: i from 0 to 2 gives y 295, 3 to 5 gives 0, and 6
            // gives -295.
            const float y = 295 - static_cast<float>(i / 3) * 295;
            item->DisplayObject()->transform()->SetLocalPosition({x, y, 0});
            item->Show(engine::MakeArgs(day, rewards));
            _days.push_back(std::move(item));
            ++i;
        }
    }
}

void SignInDialog::OnTick() {
    if (_refreshTime) _refreshTime->SetText(CountdownText(HttpManager::Instance().GetServerTime()));
}

void SignInDialog::Hide(bool hideSubView) {
    AlertDialogView::Hide(hideSubView);
    // Hiding a card also clears its icon row; the card object itself stays until the next
    // UpdateView or the destructor.
    for (auto& total : _totals)
        if (total) total->Hide(true);
    for (auto& day : _days)
        if (day) day->Hide(true);
    _countdown.Stop();
}

}  // namespace Hotfix
