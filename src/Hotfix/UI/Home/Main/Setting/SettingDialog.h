// The settings dialog (layout "Common/SettingDialog"), opened by the main page's settings button:
// the sound switches (AudioMusicContent, a sub-view on its child "SafeArea/Content/AudioMusicContent"),
// the application version, the account id with a button that puts it on the system clipboard,
// and, only while the debug switch is on, the delete-account button and the developer panel.
//
// What callers rely on: the dialog keeps no state; every show rebuilds its texts. With the debug
// switch off nothing in it can delete the account or change the record beyond the three switches.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"

namespace engine {
class InputField;
class Dropdown;
}  // namespace engine

namespace Hotfix {

class AudioMusicContent;

class SettingDialog : public AlertDialogView {
public:
    static constexpr const char* kLayout = "Common/SettingDialog";
    static constexpr const char* kAudioPath = "SafeArea/Content/AudioMusicContent";

    SettingDialog() : AlertDialogView(kLayout) {}

    static const ViewBind<SettingDialog> kBindings[14];
    static std::vector<BindingRow> LayoutRows();

    static void Open();

    std::string OpenSound() override { return "ui/setting_open"; }
    std::string CloseSound() override { return "ui/setting_close"; }
    void Refresh(const engine::Args& arg) override;

    void OnCopyClick();
    void OnDeleteClick();
    void OnAddItemClick();
    void OnLevelClick();
    void OnAllTowerClick();
    AudioMusicContent* Audio() const { return _audio; }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    void UpdateView();

    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::GameObject> _audioMusicContent;
    engine::Ref<engine::TextGraphic> _version;
    engine::Ref<engine::TextGraphic> _playerId;
    engine::Ref<engine::Button> _btnCopy;
    engine::Ref<engine::Button> _btnDelete;
    engine::Ref<engine::GameObject> _gm;
    engine::Ref<engine::Button> _btnAllTower;
    engine::Ref<engine::Button> _btnAddItem;
    engine::Ref<engine::GameObject> _inputId;
    engine::Ref<engine::GameObject> _inputNum;
    engine::Ref<engine::TextGraphic> _schema;
    engine::Ref<engine::Button> _btnLevel;
    engine::Ref<engine::GameObject> _dropdown;
    AudioMusicContent* _audio = nullptr;
};

}  // namespace Hotfix
