// The racing widget (layout "Main/RacingWidget"): the compact standings strip that the preparation,
// victory and fail dialogs embed while a race is open: five cells and the countdown. The cells show
// the ranks of RacingStandings from the right end (rank 1) to the left (rank 5), the same ranks the
// race screen shows. A caller adds the widget it gets to its own sub-views, so it hides with the
// caller; Create answers null when the layout cannot be made (logged). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Hotfix/LocalData/Data/RacingPlayer.h"
#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Routines/Task.h"

namespace engine {
class RectTransform;
}

namespace Hotfix {

class RacingWidgetItem : public UIBaseView {
public:
    static constexpr const char* kLayout = "Main/RacingWidget_RacingWidgetItem";

    RacingWidgetItem() : UIBaseView(kLayout) {}
    static const ViewBind<RacingWidgetItem> kBindings[8];

    bool AutoShow() override { return false; }
    // Arguments: the runner (const RacingPlayer*, may be null) and its position p (int32_t, 0 to 4).
    void Refresh(const engine::Args& arg) override;
    std::function<void(int32_t, engine::Transform*, bool)> Figure;

protected:
    void ParseComponent() override;

private:
    engine::Task<> UpdateView();

    engine::Ref<engine::GameObject> _my;
    engine::Ref<engine::GameObject> _highLight;
    engine::Ref<engine::GameObject> _player;
    engine::Ref<engine::Image> _rank;
    engine::Ref<engine::RectTransform> _spine;
    engine::Ref<engine::Image> _progressBar;
    engine::Ref<engine::TextGraphic> _progressText;
    engine::Ref<engine::TextGraphic> _name;
    bool m_hasPlayer = false;
    RacingPlayer _racingPlayer;
    int32_t _idx = 0;
};

class RacingWidget : public UIBaseView {
public:
    static constexpr const char* kLayout = "Main/RacingWidget";
    static constexpr float kCellStep = 200.0f;

    RacingWidget() : UIBaseView(kLayout) {}
    ~RacingWidget() override;

    static const ViewBind<RacingWidget> kBindings[4];
    static std::vector<BindingRow> LayoutRows();

    // The widget under `parent`, shown; null when its layout cannot be made.
    static engine::Task<std::unique_ptr<RacingWidget>> Create(engine::RectTransform* parent);

    bool AutoShow() override { return false; }
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    void UpdateView();
    void Figure(int32_t k, engine::Transform* parent, bool running);
    void AddTimer();
    void RemoveTimer();
    void ClearCells();

    engine::Ref<engine::TextGraphic> _timeText;
    engine::Ref<engine::RectTransform> _content;
    engine::Ref<engine::GameObject> _racingWidgetItem;
    engine::Ref<engine::GameObject> _spineHolder;
    std::vector<engine::GameObject*> m_templates;
    std::vector<std::unique_ptr<RacingWidgetItem>> m_cells;
    uint32_t _timerKey = 0;
};

}  // namespace Hotfix
