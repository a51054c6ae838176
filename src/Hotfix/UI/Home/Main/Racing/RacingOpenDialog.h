// The race screen (layout "Main/RacingOpenDialog"): five lanes (the player in the third), the
// rivals' name frames, the countdown, and once the race is decided the settle panel with the
// reward box. Ranks come from RacingStandings, computed once per show; the player settles with the
// rank shown. Ranks 1 to 3 open the box and, 2.3 s of unscaled time later, settle the race and show
// the rank's rewards; ranks 4 and 5 settle with nothing. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Hotfix/LocalData/Data/RacingPlayer.h"
#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"

namespace Hotfix {

// Copies the (k+1)-th of the five hidden figure templates "spine1".."spine5" of `holder` under
// `parent` and starts its "idle2" (running) or "idle" animation; `templates` is the list built on
// first use. Shared by the race screen and the widget.
void PlaceRacingFigure(std::vector<engine::GameObject*>& templates, engine::GameObject* holder, int32_t k,
                       engine::Transform* parent, bool running);

class RacingItem : public UIBaseView {
public:
    static constexpr const char* kLayout = "Main/RacingOpenDialog_RacingItem";
    static constexpr float Size = 162.0f;

    RacingItem() : UIBaseView(kLayout) {}
    static const ViewBind<RacingItem> kBindings[6];

    bool AutoShow() override { return false; }
    // Arguments: the runner (const RacingPlayer*, may be null) and its rank (int32_t).
    void Refresh(const engine::Args& arg) override;
    std::function<void(int32_t, engine::Transform*, bool)> Figure;
    std::function<float()> GetBoxPositionY;

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    engine::Task<> UpdateView();

    engine::Ref<engine::RectTransform> _boxes;
    engine::Ref<engine::Image> _box;
    engine::Ref<engine::RectTransform> _spine;
    engine::Ref<engine::TextGraphic> _level;
    engine::Ref<engine::GameObject> _arrow;
    engine::Ref<engine::Image> _rankIcon;
    bool m_hasPlayer = false;
    RacingPlayer _racingPlayer;
    int32_t _rank = 0;
};

class RacingOpenDialog : public AlertDialogView {
public:
    static constexpr const char* kLayout = "Main/RacingOpenDialog";
    static constexpr double kSettleDelay = 2.3;

    RacingOpenDialog() : AlertDialogView(kLayout) {}
    ~RacingOpenDialog() override;

    static const ViewBind<RacingOpenDialog> kBindings[20];
    static std::vector<BindingRow> LayoutRows();
    static void Open();

    bool ShowAni() override { return false; }
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;

    void OnRewardClick();
    void OnContinueClick();
    int32_t MyRank() const { return _myRank; }
    const std::string& BoxAnimation() const { return m_boxAnimation; }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    void UpdateView();
    void UpdateFrameInfo(const engine::Ref<engine::RectTransform>& frame, const RacingPlayer& player);
    void Figure(int32_t k, engine::Transform* parent, bool running);
    float GetBoxPositionY() const;
    void PlayBox(const std::string& name);
    void AddTimer();
    void RemoveTimer();
    void Tick();

    RacingItem* _racingItem = nullptr;
    engine::Ref<engine::RectTransform> _racing0, _racing1, _racing2, _racing3, _racing4;  // racing1..racing5
    engine::Ref<engine::RectTransform> _racingRoot;
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::TextGraphic> _timeText;
    engine::Ref<engine::TextGraphic> _tipsText;
    engine::Ref<engine::GameObject> _box;
    engine::Ref<engine::RectTransform> _boxPosRect;
    engine::Ref<engine::RectTransform> _frame0, _frame1, _frame2, _frame3;
    engine::Ref<engine::GameObject> _spineHolder;
    engine::Ref<engine::GameObject> _settle;
    engine::Ref<engine::Button> _btnRewards;
    engine::Ref<engine::Button> _btnContinue;
    engine::Ref<engine::GameObject> _racingItemObject;
    std::vector<engine::GameObject*> m_templates;
    std::vector<std::unique_ptr<RacingItem>> m_lanes;
    int32_t _myRank = 0;
    std::string m_boxAnimation;
    uint32_t _timerKey = 0;
    uint32_t m_settleKey = 0;
    bool m_settling = false;
};

}  // namespace Hotfix
