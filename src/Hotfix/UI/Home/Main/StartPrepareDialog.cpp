/*
 * Shows the level title, combo, boosters and an optional racing widget before a battle, and enters
 * the game stage from the play button. Refresh starts the asynchronous UpdateView, raises the top
 * bar through a shared slot and runs two guide checks. Hide lowers the bar again, so the two calls
 * must stay paired.
 */
#include "Hotfix/UI/Home/Main/StartPrepareDialog.h"

#include "BaseLib/UI/UIExtensions.h"
#include "Hotfix/Config/Def/ChapterDef.h"
#include "Hotfix/Data/Guide/Model/GuideModel.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/Data/User/Model/UserModel.h"
#include "Hotfix/Stage/StageManager.h"
#include "Hotfix/UI/Common/SubViewBinding.h"
#include "Hotfix/UI/Home/Main/BoosterItemView.h"
#include "Hotfix/UI/Home/Main/ComboView.h"
#include "Hotfix/UI/Home/Main/Racing/RacingWidget.h"

namespace Hotfix {

const ViewBind<StartPrepareDialog> StartPrepareDialog::kBindings[4] = {
    {"SafeArea/btnPlay", &StartPrepareDialog::_btnPlay},
    {"SafeArea/btnClose", &StartPrepareDialog::_btnClose},
    {"SafeArea/racingWidget", &StartPrepareDialog::_racingWidget},
    {"SafeArea/level", &StartPrepareDialog::_level},
};

std::vector<BindingRow> StartPrepareDialog::LayoutRows() {
    std::vector<BindingRow> rows = RowsOf(kBindings);
    AppendSubViewRows(rows, kComboPath, RowsOf(ComboView::kBindings));
    AppendSubViewRows(rows, kBoosterPath, RowsOf(BoosterItemView::kBindings));
    return rows;
}

StartPrepareDialog::StartPrepareDialog() : AlertDialogView(kLayout) {}
// Defined here because the header only forward-declares RacingWidget, and destroying the
// unique_ptr needs the complete type.
StartPrepareDialog::~StartPrepareDialog() = default;

void StartPrepareDialog::Open() { AlertDialogView::Launch(std::make_shared<StartPrepareDialog>(), {}); }

// One slot shared by the whole program, returned by reference so that it can be assigned; it
// starts empty, so callers test it before calling.
std::function<void(bool)>& StartPrepareDialog::TopBarLayer() {
    static std::function<void(bool)> lift;
    return lift;
}

void StartPrepareDialog::ParseComponent() {
    Bind(*this, kBindings);
    _comboView = BindSubView<ComboView>(*this, kComboPath);
    _boosterItemView = BindSubView<BoosterItemView>(*this, kBoosterPath);
}

void StartPrepareDialog::ParseComponentExt() {
    ListenButton(_btnClose.Get(), [this] { CloseAlert(); });
    ListenButton(_btnPlay.Get(), [this] { PlayGame(); });
}

void StartPrepareDialog::Refresh(const engine::Args& arg) {
    (void)arg;
    engine::Fire(UpdateView());
    if (TopBarLayer()) TopBarLayer()(true);
    // The guide model may not exist or be ready yet; the checks are then skipped.
    if (GuideModel* guide = GuideModel::Existing(); guide && guide->IsInitialized()) {
        guide->CheckGuide(GuideId::ClickDoor);
        guide->CheckGuide(GuideId::ShowCombo);
    }
}

engine::Task<> StartPrepareDialog::UpdateView() {
    const std::weak_ptr<void> alive = Alive();
    // The widget of an earlier showing goes first, so its view is disposed before the container's
    // children are removed.
    DropRacing();
    if (_racingWidget) BaseLib::UIExtensions::RemoveAllChildren(_racingWidget.Get(), false);
    if (_racingWidget && UserModel::Instance().HasOpenRacing()) {
        std::unique_ptr<RacingWidget> widget = co_await RacingWidget::Create(_racingWidget.Get());
        // The dialog may have been destroyed while the widget was being created. The local pointer
        // is then the sole owner, so the widget is disposed here and no member is touched.
        if (alive.expired()) {
            if (widget) widget->Dispose();
            co_return;
        }
        _racing = std::move(widget);
    }
    // Reached only after any racing widget has been created, so the title waits for it; a missing
    // chapter gives an empty title.
    const ChapterDef* chapter = MapModel::Instance().GetMapChapterDef();
    if (_level) _level->SetText(chapter ? chapter->Title : "");
}

void StartPrepareDialog::DropRacing() {
    if (!_racing) return;
    _racing->Hide(true);
    _racing->Dispose();
    _racing.reset();
}

void StartPrepareDialog::Hide(bool hideSubView) {
    AlertDialogView::Hide(hideSubView);
    if (_racing) _racing->Hide(true);
    if (TopBarLayer()) TopBarLayer()(false);
}

void StartPrepareDialog::PlayGame() {
    // The flag is never reset, so one dialog object enters the stage at most once, and a dialog
    // already closing by its close button does not enter it.
    if (_played || IsClosing() || IsClosed()) return;
    _played = true;
    CloseAlert();
    StageManager::Instance().EnterStage(StageType::GameStage, {});
}

}  // namespace Hotfix
