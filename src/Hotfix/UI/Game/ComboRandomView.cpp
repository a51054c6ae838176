/*
 * Builds and rolls the strip of turn-table entries, then hands the chosen one to the run. Refresh
 * starts UpdateView, which draws the result first, places it third from the end and creates the
 * cells; StartAnim and StartRollingSequence then merely move the strip to that known place. Each
 * build carries a number taken from m_build, and a coroutine that wakes up with an older number
 * stops. A separate timer reads the strip's position to show the name and text of the entry under
 * the marker. Closing applies the entry and starts the battle.
 */
#include "Hotfix/UI/Game/ComboRandomView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "BaseLib/Timer/TimerHeap.h"
#include "BaseLib/UI/UIExtensions.h"
#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Config/TurnTableConfig.h"
#include "Hotfix/Data/Common/RandomWeight.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "Hotfix/SDK/AdsModel.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/UI/Common/SpriteInto.h"
#include "HotfixFramework/Extensions/StructExtensions.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/Time.h"
#include "engine/Routines/Routines.h"
#include "engine/Tweens/TransformTweens.h"
#include "engine/Tweens/Tweens.h"
#include "engine/Tweens/TweenSequence.h"

namespace Hotfix {

const ViewBind<ComboRandomView> ComboRandomView::kBindings[11] = {
    {"desc", &ComboRandomView::_desc},
    {"desc/descText", &ComboRandomView::_descText},
    {"name/nameText", &ComboRandomView::_nameText},
    {"btnRedraw", &ComboRandomView::_btnRedraw},
    {"btnClose", &ComboRandomView::_btnClose},
    {"scrollVIew", &ComboRandomView::_scrollVIew},
    {"scrollVIew/Viewport/Content", &ComboRandomView::_content},
    {"scrollVIew/Viewport/scrollIcon", &ComboRandomView::_scrollIcon},
    {"niudan_3", &ComboRandomView::_niudan_3},
    {"niudan_2", &ComboRandomView::_niudan_2},
    {"niudan_1", &ComboRandomView::_niudan_1},
};

namespace {

// Without user data the streak counts as 0, so DrawResult then considers just the rows whose Combo
// is 0 or less.
int32_t Streak() {
    const UserData* user = LocalDataManager::Instance().UserData;
    return user ? user->comboTimes : 0;
}

int32_t TopLevel() { return MapModel::TopLevelOr(1); }

GameModel* Run() {
    GameModel* run = GameModel::Existing();
    return run && !run->Disposed() ? run : nullptr;
}

// Out-back easing with its own overshoot.
float OutBack(float t, float overshoot) {
    const float u = t - 1;
    return u * u * ((overshoot + 1) * u + overshoot) + 1;
}

// Both this and kBackPast stay below half a cell (125), so the marker does not leave the result
// cell during the swings and the name shown does not flicker to a neighbour.
constexpr float kRunPast = 80;       // the strip runs this far past the result
constexpr float kRunTime = 2.2f;
constexpr float kBackPast = 60;      // then back the other way
constexpr float kSettleTime = 0.25f;
constexpr float kSettleOvershoot = 1.5f;
constexpr float kResultPause = 0.1f;
constexpr float kResultLift = -75;
constexpr float kResultScale = 1.5f;
constexpr float kResultTime = 0.15f;
constexpr float kFirstTick = 0.2f;

}  // namespace

void ComboRandomView::ParseComponentExt() {
    ListenButton(_btnClose.Get(), [this] { OnCloseClick(); });
    ListenButton(_btnRedraw.Get(), [this] { OnRedrawClick(); });
    // The icon object is the template the cells are cloned from; it stays inactive itself, which
    // is why UpdateView activates each clone.
    if (_scrollIcon) _scrollIcon->SetActive(false);
    if (_desc) _desc->SetActive(false);
}

// ---- show and hide

void ComboRandomView::Refresh(const engine::Args&) {
    // Cleared for each showing; otherwise OnCloseClick would ignore the press after an earlier
    // battle was started from here.
    m_taken = false;
    engine::Fire(UpdateView(true, ++m_build));
    AddTimer();
}

void ComboRandomView::Hide(bool hideSubView) {
    UIBaseView::Hide(hideSubView);
    RemoveTimer();
    StopRoll();
    ++m_build;  // a strip still being built stops
}

// Ends both the roll and the pop of the result cell, as the two sequences share &m_tweenTarget.
// m_rolling is cleared by hand because the callback that normally clears it does not come after a
// kill.
void ComboRandomView::StopRoll() {
    engine::Tweens::Kill(&m_tweenTarget);
    m_rolling = false;
}

// Removes a running timer first, so a second Refresh without a Hide between does not leave two of
// them. A key of 0 means that no timer is set.
void ComboRandomView::AddTimer() {
    RemoveTimer();
    _timerKey = BaseLib::TimerHeap::AddTimer(0, kTextIntervalMs, [this] {
        // The list is empty before the first build and when the table has no rows; an index
        // clamped to 0 would then still read past its end.
        if (_tableDefList.empty() || !_content) return;
        const int32_t i = CurrentIdx(_content->LocalPosition().x, static_cast<int32_t>(_tableDefList.size()));
        const TurnTableDef* row = _tableDefList[static_cast<size_t>(i)];
        if (_nameText) _nameText->SetText(row->Name);
        if (_descText) _descText->SetText(row->Desc);
    });
}

void ComboRandomView::RemoveTimer() {
    if (_timerKey != 0) BaseLib::TimerHeap::DelTimer(_timerKey);
    _timerKey = 0;
}

// ---- the draw

std::optional<int32_t> ComboRandomView::DrawResult(int32_t streak, int32_t topLevel) {
    RandomWeight<int32_t> candidates;
    for (const TurnTableDef& row : TurnTableConfig::GetDefDic())
        if (row.Combo <= streak) candidates.Add(row.ID, row.Weight);
    // Drawn even at top level 9, so that the draws that follow stay where they were.
    std::optional<int32_t> drawn = candidates.Random();
    // The forced entry is returned even when no row could be drawn, and its Combo is not compared
    // with the streak.
    if (topLevel == kForcedTopLevel) return kForcedEntry;
    return drawn;
}

// Turns the strip's x into the cell under the marker. At x = 0 the marker at 540 lies in cell 2
// (500 to 750): -0.3 rounds to 0, plus 2. For 30 cells the roll ends at -6335: 25.34 - 0.3 rounds
// to 25, plus 2 gives 27, the same count - 3 that Result uses. The clamp keeps the index valid
// when the strip runs beyond either end.
int32_t ComboRandomView::CurrentIdx(float x, int32_t count) {
    const int32_t i = static_cast<int32_t>(std::nearbyint(x / -kCell - 0.3f)) + 2;
    return std::clamp(i, 0, std::max(0, count - 1));
}

// The place is fixed by UpdateView, which swaps the drawn entry into count - 3. This formula, EndX
// and the swap must change together, or the strip stops on one entry and the battle gets another.
const TurnTableDef* ComboRandomView::Result() const {
    const size_t count = _tableDefList.size();
    return count >= 3 ? _tableDefList[count - 3] : nullptr;
}

void ComboRandomView::ShowButtons(bool show) {
    if (_btnClose) _btnClose->gameObject()->SetActive(show);
    if (_btnRedraw) _btnRedraw->gameObject()->SetActive(show);
}

// ---- building the strip

engine::Task<> ComboRandomView::UpdateView(bool playAnim, uint32_t build) {
    const std::weak_ptr<void> alive = Alive();
    // Comes before the children are removed, since a running pop still moves and scales one of
    // those cells.
    StopRoll();
    // The buttons stay hidden from here until the result has popped, so neither another roll nor
    // the start can be pressed while the strip changes.
    ShowButtons(false);
    if (_content) BaseLib::UIExtensions::RemoveAllChildren(_content.Get(), false);
    _tableDefList.clear();
    _targetTransform = nullptr;

    const int32_t streak = Streak();
    for (const TurnTableDef& row : TurnTableConfig::GetDefDic())
        for (int k = 0; k < 3; ++k) _tableDefList.push_back(&row);
    const std::optional<int32_t> result = DrawResult(streak, TopLevel());
    if (!result)
        BaseLib::Logger::LogError("ComboRandomView.UpdateView() => no turn-table row can be drawn for a streak of " +
                                  std::to_string(streak) + "; the roll lands on the first cell");
    if (_tableDefList.size() < 3) {
        // No strip to roll: the player can still start the battle.
        BaseLib::Logger::LogError("ComboRandomView.UpdateView() => the turn table is empty; the battle starts without a turn");
        if (_btnClose) _btnClose->gameObject()->SetActive(true);
        co_return;
    }
    StructExtensions::Shuffle(_tableDefList);
    const size_t count = _tableDefList.size();
    auto found = std::find_if(_tableDefList.begin(), _tableDefList.end(),
                              [&](const TurnTableDef* row) { return result && row->ID == *result; });
    const size_t at = found == _tableDefList.end() ? 0 : static_cast<size_t>(found - _tableDefList.begin());
    // With 10 rows the strip has 30 entries and the result belongs at 27; found at 4, it trades
    // places with the entry there. The other two copies of the row stay wherever the shuffle put
    // them.
    if (at != count - 3) std::swap(_tableDefList[at], _tableDefList[count - 3]);

    if (!_content || !_scrollIcon) co_return;
    _content->SetSizeDelta({static_cast<float>(count) * kCell, kCell});
    // The loop waits for sprites between cells, and a newer build clears the member list
    // meanwhile, so this build walks its own copy. The pointers lead to the table's rows, which
    // are not copied.
    const std::vector<const TurnTableDef*> strip = _tableDefList;
    for (size_t i = 0; i < count; ++i) {
        engine::GameObject* cell = engine::Instantiate(_scrollIcon.Get(), _content.Get());
        if (!cell) co_return;
        engine::Transform* t = cell->transform();
        // Cells are placed by their centres: 125, 375, 625 and so on. Cell 27 sits at 6875, and
        // the end position of -6335 brings it to 540, the marker.
        t->SetLocalPosition({(static_cast<float>(i) + 0.5f) * kCell, -kCell / 2, 0});
        t->SetLocalScale({1, 1, 1});
        t->SetLocalRotation(engine::Quaternion::Identity());
        cell->SetActive(true);
        const TurnTableDef& row = *strip[i];
        if (engine::Transform* flow = BaseLib::UIExtensions::GetChildByName(t, "flow"))
            if (auto* image = flow->gameObject()->GetComponent<engine::Image>()) {
                // A row without a colour takes the default of BgColorClass. The channels are
                // scaled from 0-255 to 0-1, and the alpha is fixed at opaque.
                const auto c = row.BgColor.value_or(TurnTableDef::BgColorClass{});
                image->SetColor({static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f,
                                 static_cast<float>(c.b) / 255.0f, 1.0f});
            }
        if (i == count - 3) _targetTransform = t;
        engine::Transform* icon = BaseLib::UIExtensions::GetChildByName(t, "icon");
        engine::Ref<engine::Image> image(icon ? icon->gameObject()->GetComponent<engine::Image>() : nullptr);
        if (image) co_await SpriteInto(image, "Game", row.Icon, true, alive);
        // A hide, or a newer strip, stops this one where it is.
        if (alive.expired() || build != m_build) co_return;
    }
    co_await StartAnim(playAnim, build);
}

engine::Task<> ComboRandomView::StartAnim(bool playAnim, uint32_t build) {
    const std::weak_ptr<void> alive = Alive();
    // Every roll starts from 0; after a redraw the strip would otherwise begin at the old end
    // position and hardly move.
    if (_content) _content->SetLocalPosition({0, 0, 0});
    if (_desc) _desc->SetActive(false);
    if (_scrollVIew) _scrollVIew->SetActive(false);
    // A redraw passes false and goes straight to the roll, without the capsule machine and its
    // delay.
    if (playAnim) {
        for (const auto* machine : {&_niudan_1, &_niudan_2, &_niudan_3})
            if (*machine) (*machine)->SetActive(false);
        const int32_t streak = Streak();
        // Streaks 1 and 2 have their own machine; any other value, 0 included, opens the third.
        const engine::Ref<engine::GameObject>& machine = streak == 1 ? _niudan_1 : streak == 2 ? _niudan_2 : _niudan_3;
        if (machine) {
            machine->SetActive(true);
            if (auto* animator = machine->GetComponent<engine::Animator>()) animator->Play("Open", 0);
        }
        co_await engine::DelayUnscaled(kCapsuleDelay);
        if (alive.expired() || build != m_build) co_return;
    }
    if (_scrollVIew) _scrollVIew->SetActive(true);
    StartRollingSequence();
}

void ComboRandomView::StartRollingSequence() {
    engine::RectTransform* content = _content.Get();
    if (!content) return;
    m_rolling = true;
    const float end = EndX(static_cast<int32_t>(_tableDefList.size()));
    // The setters hold a reference they test at each step, so a strip destroyed during the roll is
    // left alone.
    engine::Ref<engine::RectTransform> strip(content);
    auto setX = [strip](float x) {
        if (engine::RectTransform* c = strip.Get()) {
            engine::Vector3 p = c->LocalPosition();
            p.x = x;
            c->SetLocalPosition(p);
        }
    };
    auto getX = [strip] { return strip ? strip->LocalPosition().x : 0.0f; };
    // The ticks of the run slow down as it does: about 0.08 s apart at first, 0.5 s at the end.
    struct Ticks {
        float elapsed = 0;
        float next = kFirstTick;
    };
    // Shared, so that copies of the setter made by the tween go on counting in the same state.
    auto ticks = std::make_shared<Ticks>();
    auto tickingSetX = [setX, ticks](float x) {
        setX(x);
        ticks->elapsed += engine::Time::DeltaTime();
        if (ticks->elapsed < ticks->next) return;
        SoundManager::Instance().PlaySound(kSpinSound, false, false);
        const float t = std::clamp(std::pow(ticks->elapsed / kRunTime, 2.2f), 0.0f, 1.0f);
        const float s = 3 * t * t - 2 * t * t * t;
        // Added to the planned time and not to the elapsed one, so a late frame does not shift the
        // ticks after it. Halfway, at 1.1 s, t is about 0.22 and s about 0.12, which gives a gap
        // of roughly 0.13 s.
        ticks->next += 0.08f + 0.42f * s;
    };
    engine::TweenSequence roll = engine::Tweens::Sequence();
    roll.Append(engine::Tweens::To(getX, tickingSetX, end - kRunPast, kRunTime).SetEase(engine::Ease::OutCubic));
    roll.Append(engine::Tweens::To(getX, setX, end + kBackPast, kSettleTime).SetEase(engine::Ease::OutQuad));
    const float from = end + kBackPast;
    // The tween supplies plain progress from 0 to 1 and OutBack shapes it; an ease other than
    // Linear would bend the curve twice.
    roll.Append(engine::Tweens::FromTo([setX, from, end](float t) { setX(from + (end - from) * OutBack(t, kSettleOvershoot)); },
                                       0.0f, 1.0f, kSettleTime)
                    .SetEase(engine::Ease::Linear));
    roll.AppendInterval(kResultPause);
    roll.AppendCallback([this] {
        SoundManager::Instance().PlaySound(kSpinSound, false, false);
        engine::Transform* cell = _targetTransform.Get();
        // Without a result cell there is nothing to pop, so the roll ends here and the buttons
        // return at once.
        if (!cell) {
            m_rolling = false;
            ShowButtons(true);
            return;
        }
        cell->SetLocalScale({1, 1, 1});
        const engine::Vector3 lifted = cell->LocalPosition() + engine::Vector3(0, kResultLift, 0);
        engine::TweenSequence pop = engine::Tweens::Sequence();
        pop.Append(engine::TransformTweens::LocalMove(cell, lifted, kResultTime).SetEase(engine::Ease::InQuad));
        pop.Join(engine::TransformTweens::Scale(cell, {kResultScale, kResultScale, kResultScale}, kResultTime)
                     .SetEase(engine::Ease::OutBack));
        pop.AppendCallback([this] {
            m_rolling = false;
            if (_desc) _desc->SetActive(true);
            ShowButtons(true);
        });
        // The pop is a sequence of its own, started after the roll's, so it needs the target too;
        // without it a Hide would not stop it and its callback would still show the buttons.
        pop.SetTarget(&m_tweenTarget);
    });
    roll.SetTarget(&m_tweenTarget);
}

// ---- the buttons

void ComboRandomView::OnCloseClick() {
    // Taken once: the battle starts with the entry under the marker.
    if (m_taken) return;
    // Set before Hide and GameStart, so a second press does nothing and an advertisement that
    // answers afterwards does not start a new strip.
    m_taken = true;
    const TurnTableDef* result = Result();
    const int32_t id = result ? result->ID : 0;
    Hide(true);
    GameModel* run = Run();
    if (!run) return;
    // The turn is applied before the battle starts. An id of 0 stands for no result and leaves the
    // run without a turn.
    if (id != 0) run->InitTurn(id);
    run->GameStart();
}

void ComboRandomView::OnRedrawClick() {
    std::weak_ptr<void> alive = Alive();
    AdsModel::Instance().ShowRewardAds(ItemModel::GetDescription(ItemModel::ItemPlacement::ComboRefresh),
                                       [this, alive] {
                                           // The advertisement may answer after the view was
                                           // hidden or the result taken; the token is tested
                                           // first, before any member is read.
                                           if (alive.expired() || m_taken) return;
                                           engine::Fire(UpdateView(false, ++m_build));
                                       },
                                       nullptr);
}

}  // namespace Hotfix
