/*
 * Shows the settings page with the version, the player id and the sound switches, plus a group of
 * debug tools. The tools are hidden unless the device reports debug mode, and their handlers test
 * it again, since listeners are attached either way. They change the item model or the local user
 * record directly. The two level tools then enter a stage and close all dialogs a moment later
 * through a timer that does not depend on this dialog.
 */
#include "Hotfix/UI/Home/Main/Setting/SettingDialog.h"

#include <charconv>
#include <string>
#include <vector>

#include "BaseLib/Module/SetUpConfig.h"
#include "BaseLib/SDK/DeviceUtil.h"
#include "BaseLib/Timer/TimerHeap.h"
#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Config/ChapterConfig.h"
#include "Hotfix/Config/ItemConfig.h"
#include "Hotfix/Data/Common/DataServices.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/LocalData/Data/UserData.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "Hotfix/Stage/StageManager.h"
#include "Hotfix/UI/Common/ElementShow.h"
#include "Hotfix/UI/Common/RewardsDialog.h"
#include "Hotfix/UI/Home/Hero/HeroRewardsDialog.h"
#include "Hotfix/UI/Home/Main/Setting/AudioMusicContent.h"
#include "Hotfix/UI/System/AccountDeletionDialog.h"
#include "engine/UI/Dropdown.h"
#include "engine/UI/InputField.h"

namespace Hotfix {

const ViewBind<SettingDialog> SettingDialog::kBindings[14] = {
    {"SafeArea/Content/btnClose", &SettingDialog::_btnClose},
    {"SafeArea/Content/AudioMusicContent", &SettingDialog::_audioMusicContent},
    {"SafeArea/Content/_/version", &SettingDialog::_version},
    {"SafeArea/Content/_/playerId", &SettingDialog::_playerId},
    {"SafeArea/Content/_/btnCopy", &SettingDialog::_btnCopy},
    {"SafeArea/Content/btnDelete", &SettingDialog::_btnDelete},
    {"SafeArea/Content/gm", &SettingDialog::_gm},
    {"SafeArea/Content/gm/btnAllTower", &SettingDialog::_btnAllTower},
    {"SafeArea/Content/gm/btnAddItem", &SettingDialog::_btnAddItem},
    {"SafeArea/Content/gm/inputId", &SettingDialog::_inputId},
    {"SafeArea/Content/gm/inputNum", &SettingDialog::_inputNum},
    {"SafeArea/Content/gm/schema", &SettingDialog::_schema},
    {"SafeArea/Content/gm/btnLevel", &SettingDialog::_btnLevel},
    {"SafeArea/Content/gm/Dropdown", &SettingDialog::_dropdown},
};

namespace {

constexpr int32_t kAllTowerLevel = 33;

// 1 gives "B" and 2 gives "C"; any other value, 0 included, gives "A".
const char* SchemaText(int32_t schema) { return schema == 1 ? "B" : schema == 2 ? "C" : "A"; }

// The whole text must be one number that fits 32 bits: "12" and "-5" pass, while "", "12a", " 12",
// "+5" and "3000000000" fail. Use the output only on true, because "12a" has already written 12
// into it when the check of the end fails.
bool ParseInt(const engine::Ref<engine::GameObject>& input, int32_t& out) {
    const auto* field = input ? input->GetComponent<engine::InputField>() : nullptr;
    if (!field) return false;
    const std::string& text = field->GetText();
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

void CloseAllLater(uint32_t ms) {
    // The callback captures nothing, so it can still run when the dialog that asked for it is
    // gone. An interval of 0 follows the delay, unlike the repeating timers of the racing strip.
    BaseLib::TimerHeap::AddTimer(ms, 0, [] { AlertDialogView::CloseAll(); });
}

}  // namespace

std::vector<BindingRow> SettingDialog::LayoutRows() {
    std::vector<BindingRow> rows = RowsOf(kBindings);
    // The switches live inside this layout, so their paths get the prefix of the block that holds
    // them.
    for (const BindingRow& row : RowsOf(AudioMusicContent::kBindings)) rows.push_back({std::string(kAudioPath) + "/" + row.path, row.kind});
    return rows;
}

void SettingDialog::Open() { AlertDialogView::Launch(std::make_shared<SettingDialog>(), {}); }

void SettingDialog::ParseComponent() {
    Bind(*this, kBindings);
    if (_audioMusicContent) {
        // The sub-view is handed to the base class and then set on the element already present in
        // this layout; without that element the dialog has no switches.
        _audio = AddSubView(std::make_unique<AudioMusicContent>());
        if (_audio) _audio->SetDisplayObject(_audioMusicContent.Get());
    }
}

void SettingDialog::ParseComponentExt() {
    ListenButton(_btnClose.Get(), [this] { CloseAlert(); });
    ListenButton(_btnCopy.Get(), [this] { OnCopyClick(); });
    ListenButton(_btnDelete.Get(), [this] { OnDeleteClick(); });
    ListenButton(_btnAddItem.Get(), [this] { OnAddItemClick(); });
    ListenButton(_btnLevel.Get(), [this] { OnLevelClick(); });
    ListenButton(_btnAllTower.Get(), [this] { OnAllTowerClick(); });
    if (auto* dropdown = _dropdown ? _dropdown->GetComponent<engine::Dropdown>() : nullptr) {
        std::vector<std::string> chapters;
        // Entries are the chapter numbers from "1" up to the size of the table, so the entry at
        // index 0 is chapter 1; OnLevelClick relies on this shift.
        for (size_t i = 1; i <= ChapterConfig::GetDefDic().Size(); ++i) chapters.push_back(std::to_string(i));
        dropdown->ClearOptions();
        dropdown->AddOptions(chapters);
        // Selects the first chapter without setting off a change notification.
        dropdown->SetValueWithoutNotify(0);
    }
}

void SettingDialog::Refresh(const engine::Args&) { UpdateView(); }

void SettingDialog::UpdateView() {
    const BaseLib::SetUpConfig* config = BaseLib::SetUpConfig::Instance();
    // Without a set-up config the label is shown with nothing after "Version: ".
    if (_version) _version->SetText("Version: " + (config ? config->version : std::string()));
    if (_playerId) _playerId->SetText("Uid: " + BaseLib::DeviceUtil::GetDeviceId());
    // One flag decides both the delete button and the whole debug group.
    const bool debug = BaseLib::DeviceUtil::IsDebug();
    ShowElement(_btnDelete, debug);
    ShowElement(_gm, debug);
    if (_schema) _schema->SetText(SchemaText(BaseLib::DeviceUtil::GetSchema()));
}

void SettingDialog::OnCopyClick() {
    // Copies the bare id, without the "Uid: " that stands before it on the page.
    BaseLib::DeviceUtil::SetClipboardData(BaseLib::DeviceUtil::GetDeviceId());
    UpdateView();
}

void SettingDialog::OnDeleteClick() {
    // The button is hidden without the debug switch; a tap that still arrives does nothing.
    if (!BaseLib::DeviceUtil::IsDebug()) return;
    AlertDialogView::Launch(std::make_shared<AccountDeletionDialog>(), {});
}

void SettingDialog::OnAddItemClick() {
    if (!BaseLib::DeviceUtil::IsDebug()) return;
    int32_t id = 0;
    int32_t num = 0;
    // Both fields must parse before anything is looked up; otherwise only a tip appears.
    if (!ParseInt(_inputId, id) || !ParseInt(_inputNum, num)) {
        DataServices::Tip("参数错误");
        return;
    }
    // An unknown id is stopped here, before the item model is touched.
    const ItemDef* row = ItemConfig::Get(id);
    if (!row) {
        BaseLib::Logger::LogError("SettingDialog => no item " + std::to_string(id) + "; nothing is added");
        DataServices::Tip("参数错误");
        return;
    }
    ItemModel& items = ItemModel::Instance();
    // The converted list is both what is added and what the reward dialog shows, so the two agree.
    std::vector<ItemData> list = items.ConvertItems({ItemData{id, num}});
    items.AddItems(ItemModel::ItemPlacement::Gm, list, true);
    // The dialog is chosen by the type of the id that was typed in, not by the converted list.
    if (row->Type == 2)
        HeroRewardsDialog::Show(list);
    else
        RewardsDialog::ShowRewards(list, RewardType::Item);
}

void SettingDialog::OnLevelClick() {
    if (!BaseLib::DeviceUtil::IsDebug()) return;
    UserData* user = LocalDataManager::Instance().UserData;
    auto* dropdown = _dropdown ? _dropdown->GetComponent<engine::Dropdown>() : nullptr;
    if (!user || !dropdown) return;
    // From the dropdown's zero-based index to a chapter number: index 0 is chapter 1.
    const int32_t chapter = dropdown->Value() + 1;
    // With maxLevel 5, choosing 8 raises maxLevel to 8 and lets the map model jump to the top
    // level, while choosing 3, or 5 itself, only sets curLevel and saves, so the progress already
    // made is kept.
    if (chapter > user->maxLevel) {
        user->maxLevel = chapter;
        MapModel::Instance().JumpTopLevel();
    } else {
        user->curLevel = chapter;
        user->Save();
    }
    StageManager::Instance().EnterStage(StageType::HomeStage, {});
    // This closes every open dialog, this one included, 200 ms after the home stage was requested.
    CloseAllLater(200);
}

void SettingDialog::OnAllTowerClick() {
    if (!BaseLib::DeviceUtil::IsDebug()) return;
    UserData* user = LocalDataManager::Instance().UserData;
    if (!user) return;
    // Set to 33 whatever it was before, and saved before the map model is asked to jump to the top
    // level.
    user->maxLevel = kAllTowerLevel;
    user->Save();
    MapModel::Instance().JumpTopLevel();
    // The login stage is entered first and the home stage directly after it; the dialogs get 1000
    // ms here before they close, against 200 for a single stage change.
    StageManager::Instance().EnterStage(StageType::LoginStage, {});
    StageManager::Instance().EnterStage(StageType::HomeStage, {});
    CloseAllLater(1000);
}

}  // namespace Hotfix
