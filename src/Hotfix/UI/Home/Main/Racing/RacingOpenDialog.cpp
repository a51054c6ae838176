/*
 * Draws the race screen from one set of standings: a RacingItem copy per lane, the rivals' frames,
 * the countdown and, once the race is finished, the settle panel. Refresh builds all of it and
 * starts the timer; Hide stops the timer and disposes the lanes. A lane draws itself in a
 * coroutine and calls back into the dialog for its figure and for the height of its rank icon. The
 * player's rank is stored while the lanes are built, and it later decides which settle button
 * shows and with which rank the race is settled.
 */
#include "Hotfix/UI/Home/Main/Racing/RacingOpenDialog.h"

#include <string>

#include "BaseLib/Timer/TimerHeap.h"
#include "BaseLib/UI/UIExtensions.h"
#include "BaseLib/Utils/TimeUtil.h"
#include "Hotfix/Config/Global.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/User/Model/UserModel.h"
#include "Hotfix/UI/Common/ElementShow.h"
#include "Hotfix/UI/Common/RewardsDialog.h"
#include "Hotfix/UI/Common/SpriteInto.h"
#include "Hotfix/UI/Home/Main/Racing/RacingStandings.h"
#include "engine/Animation/SkeletonAnimation.h"
#include "engine/Core/Time.h"
#include "engine/Routines/Routines.h"

namespace Hotfix {

namespace {

const char* kAtlas = "Racing";

// The rank counts once the race is to be settled; before that, or for a rank outside 1 to 5, the
// invitation text is returned.
std::string TipsFor(bool settle, int32_t rank) {
    if (settle) {
        switch (rank) {
            case 1: return "Amazing! You reached the top <color=green>1st</color>! Enjoy your rewards!";
            case 2: return "Congratulations! You finished <color=green>2nd</color>! Here is your Mega Reward!";
            case 3: return "Congratulations! You finished <color=green>3rd</color>! Here is your Mega Reward!";
            case 4: return "So close! You finished <color=green>4th</color>. Keep it up for the next race!";
            case 5: return "So close! You finished <color=green>5th</color>. Keep it up for the next race!";
            default: break;
        }
    }
    return "Be the first to clear <color=green>5 levels</color> and win the Grand Prize!";
}

// A reward list absent from the config becomes an empty list, so callers need no test of their
// own.
template <class Row>
std::vector<ItemData> ToItems(const std::optional<std::vector<Row>>& rows) {
    std::vector<ItemData> out;
    if (rows)
        for (const Row& r : *rows) out.push_back(ItemData{r.ItemID, r.Num});
    return out;
}

// Ranks other than 1 to 3, and a missing config, give an empty list; OnRewardClick then still
// settles the race but grants and shows nothing.
std::vector<ItemData> RankRewards(int32_t rank) {
    const GlobalDef* g = Global::Def();
    if (!g) return {};
    if (rank == 1) return ToItems(g->RacingGoldReward);
    if (rank == 2) return ToItems(g->RacingSilverReward);
    if (rank == 3) return ToItems(g->RacingBronzeReward);
    return {};
}

void Place(engine::Transform* t, float x, float y) {
    if (t) t->SetLocalPosition({x, y, 0.0f});
}

}  // namespace

void PlaceRacingFigure(std::vector<engine::GameObject*>& templates, engine::GameObject* holder, int32_t k,
                       engine::Transform* parent, bool running) {
    // Filled on the first call that has a holder. A missing child is stored as null rather than
    // skipped, so indexes stay aligned: k = 2 means "spine3" even if "spine2" is absent.
    if (templates.empty() && holder)
        for (int i = 1; i <= 5; ++i) {
            engine::Transform* t = holder->transform()->Find("spine" + std::to_string(i));
            templates.push_back(t ? t->gameObject() : nullptr);
        }
    // Without a parent, with k out of range or with a missing template, nothing is placed.
    if (!parent || k < 0 || static_cast<size_t>(k) >= templates.size() || !templates[static_cast<size_t>(k)]) return;
    engine::GameObject* copy = engine::Instantiate(templates[static_cast<size_t>(k)], parent);
    if (!copy) return;
    copy->SetActive(true);
    copy->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    copy->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (auto* figure = copy->GetComponentInChildren<engine::SkeletonAnimation>())
        figure->State()->SetAnimation(0, running ? "idle2" : "idle", true);
}

// ---- one lane

const ViewBind<RacingItem> RacingItem::kBindings[6] = {
    {"boxes", &RacingItem::_boxes}, {"box", &RacingItem::_box},     {"spine", &RacingItem::_spine},
    {"level", &RacingItem::_level}, {"arrow", &RacingItem::_arrow}, {"rankIcon", &RacingItem::_rankIcon},
};

void RacingItem::ParseComponent() { Bind(*this, kBindings); }

// The box serves as a template; UpdateView stacks active copies of it under _boxes.
void RacingItem::ParseComponentExt() { ShowElement(_box, false); }

// The player is copied by value because the pointer leads into a list local to
// RacingOpenDialog::UpdateView, while the coroutine started here can still be waiting for a sprite
// after that list is gone. A null player leaves the lane undrawn.
void RacingItem::Refresh(const engine::Args& arg) {
    const RacingPlayer* const* player = engine::ArgPtr<const RacingPlayer*>(arg, 0);
    m_hasPlayer = player && *player;
    if (m_hasPlayer) _racingPlayer = **player;
    _rank = engine::ArgAt<int32_t>(arg, 1);
    engine::Fire(UpdateView());
}

// Figure, boxes, level and arrow are placed before the first co_await; the sprites of the top box
// and the rank icon follow. The lane may be disposed during a wait, so alive is tested before any
// member is touched again.
engine::Task<> RacingItem::UpdateView() {
    UserModel* started = m_hasPlayer ? RacingUser() : nullptr;
    if (!started) co_return;
    UserModel& user = *started;
    const std::weak_ptr<void> alive = Alive();
    if (_spine) {
        BaseLib::UIExtensions::RemoveAllChildren(_spine.Get(), false);
        if (Figure) Figure(_racingPlayer.spine, _spine.Get(), true);
    }
    if (_boxes) BaseLib::UIExtensions::RemoveAllChildren(_boxes.Get(), false);
    // Level L stacks L + 1 boxes of height 162. For L = 3 they stand at 0, 162, 324 and 486, the
    // figure at 4 * 162 + 40 = 688, the level text at 3.5 * 162 = 567 (the middle of the top box)
    // and the arrow at 4 * 162 + 120 = 768.
    const int32_t L = user.GetRacingPlayerLevel(_racingPlayer);
    engine::Image* top = nullptr;
    for (int32_t i = 0; i <= L && _box && _boxes; ++i) {
        engine::GameObject* copy = engine::Instantiate(_box->gameObject(), _boxes.Get());
        if (!copy) continue;
        copy->SetActive(true);
        copy->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        Place(copy->transform(), 0.0f, Size * static_cast<float>(i));
        // At level 0 the single base box keeps the template's sprite and the level text stays
        // empty; from level 1 on the top box takes the sprite of the rank.
        if (i == L && L > 0) top = copy->GetComponent<engine::Image>();
    }
    Place(_spine.Get(), 0.0f, Size * static_cast<float>(L + 1) + 40.0f);
    if (_level) {
        Place(_level->transform(), 0.0f, Size * (static_cast<float>(L) + 0.5f));
        _level->SetText(L > 0 ? std::to_string(L) : "");
    }
    // The figure index also identifies the player: RacingSelf gives the player's entry
    // kPlayerSpine, and the arrow marks that lane.
    const bool me = _racingPlayer.spine == UserModel::kPlayerSpine;
    ShowElement(_arrow, me);
    if (_arrow) Place(_arrow->transform(), 0.0f, Size * static_cast<float>(L + 1) + 120.0f);
    if (top) {
        const char* box = _rank == 1 ? "UI_pt_bg_box4" : _rank == 2 ? "UI_pt_bg_box3" : _rank == 3 ? "UI_pt_bg_box2" : "UI_pt_bg_box1";
        co_await SpriteInto(engine::Ref<engine::Image>(top), kAtlas, box, false, alive);
        if (alive.expired()) co_return;
    }
    if (_rankIcon) {
        co_await SpriteInto(_rankIcon, kAtlas, "UI_pt2_ranking" + std::to_string(_rank), true, alive);
        if (alive.expired() || !_rankIcon) co_return;
        // Replaces y with that of the dialog's marker and keeps x and z, so the rank icons of all
        // lanes line up at one height however tall their stacks are.
        if (GetBoxPositionY) {
            engine::Vector3 p = _rankIcon->transform()->Position();
            p.y = GetBoxPositionY();
            _rankIcon->transform()->SetPosition(p);
        }
    }
}

// ---- the race screen

const ViewBind<RacingOpenDialog> RacingOpenDialog::kBindings[20] = {
    {"SafeArea/center/racing/RacingItem", &RacingOpenDialog::_racingItemObject},
    {"SafeArea/center/racing/racing1", &RacingOpenDialog::_racing0},
    {"SafeArea/center/racing/racing2", &RacingOpenDialog::_racing1},
    {"SafeArea/center/racing/racing3", &RacingOpenDialog::_racing2},
    {"SafeArea/center/racing/racing4", &RacingOpenDialog::_racing3},
    {"SafeArea/center/racing/racing5", &RacingOpenDialog::_racing4},
    {"SafeArea/top/btnClose", &RacingOpenDialog::_btnClose},
    {"SafeArea/top/time/timeText", &RacingOpenDialog::_timeText},
    {"SafeArea/top/tipsText", &RacingOpenDialog::_tipsText},
    {"SafeArea/top/box", &RacingOpenDialog::_box},
    {"SafeArea/top/boxPosRect", &RacingOpenDialog::_boxPosRect},
    {"SafeArea/bot/player/frame1", &RacingOpenDialog::_frame0},
    {"SafeArea/bot/player/frame2", &RacingOpenDialog::_frame1},
    {"SafeArea/bot/player/frame3", &RacingOpenDialog::_frame2},
    {"SafeArea/bot/player/frame4", &RacingOpenDialog::_frame3},
    {"SafeArea/spine", &RacingOpenDialog::_spineHolder},
    {"SafeArea/settle", &RacingOpenDialog::_settle},
    {"SafeArea/settle/btnRewards", &RacingOpenDialog::_btnRewards},
    {"SafeArea/settle/btnContinue", &RacingOpenDialog::_btnContinue},
    {"SafeArea/center/racing", &RacingOpenDialog::_racingRoot},
};

// The lane rows are bound relative to a lane, so they get the template's path as a prefix here.
// The five figures are looked up by name in PlaceRacingFigure and have no binding, so they are
// added by hand.
std::vector<BindingRow> RacingOpenDialog::LayoutRows() {
    std::vector<BindingRow> rows = RowsOf(kBindings);
    for (const BindingRow& row : RowsOf(RacingItem::kBindings))
        rows.push_back({std::string("SafeArea/center/racing/RacingItem/") + row.path, row.kind});
    for (int i = 1; i <= 5; ++i) rows.push_back({"SafeArea/spine/spine" + std::to_string(i), BindKind::Element});
    return rows;
}

// The timer callback holds a bare this, so the timer must be gone before the dialog is, also when
// Hide was not called.
RacingOpenDialog::~RacingOpenDialog() {
    RemoveTimer();
    BaseLib::TimerHeap::DelTimer(m_settleKey);
}

void RacingOpenDialog::Open() { AlertDialogView::Launch(std::make_shared<RacingOpenDialog>(), {}); }

void RacingOpenDialog::ParseComponent() {
    Bind(*this, kBindings);
    // Wraps the template itself in a view; the lanes on screen are separate copies, made in
    // UpdateView and owned by m_lanes.
    if (_racingItemObject) {
        _racingItem = AddSubView(std::make_unique<RacingItem>());
        if (_racingItem) _racingItem->SetDisplayObject(_racingItemObject.Get());
    }
}

void RacingOpenDialog::ParseComponentExt() {
    ListenButton(_btnClose.Get(), [this] { CloseAlert(); });
    // The figure holder and the lane template are sources for copies and stay hidden themselves.
    ShowElement(_spineHolder, false);
    ShowElement(_racingItemObject, false);
    ListenButton(_btnContinue.Get(), [this] { OnContinueClick(); });
    ListenButton(_btnRewards.Get(), [this] { OnRewardClick(); });
}

void RacingOpenDialog::Refresh(const engine::Args&) {
    UpdateView();
    AddTimer();
}

void RacingOpenDialog::Hide(bool hideSubView) {
    AlertDialogView::Hide(hideSubView);
    RemoveTimer();
    // The lanes are not added as sub views, so they are hidden and disposed by hand.
    for (auto& lane : m_lanes) {
        lane->Hide(true);
        lane->Dispose();
    }
    m_lanes.clear();
}

// Passes the dialog's own template list, so lanes and frames share one lookup of the figures.
void RacingOpenDialog::Figure(int32_t k, engine::Transform* parent, bool running) {
    PlaceRacingFigure(m_templates, _spineHolder.Get(), k, parent, running);
}

float RacingOpenDialog::GetBoxPositionY() const { return _boxPosRect ? _boxPosRect->Position().y : 0.0f; }

void RacingOpenDialog::UpdateFrameInfo(const engine::Ref<engine::RectTransform>& frame, const RacingPlayer& player) {
    if (!frame) return;
    if (engine::Transform* name = frame->Find("name"))
        if (auto* text = name->gameObject()->GetComponent<engine::TextGraphic>()) text->SetText(player.name);
    if (engine::Transform* spine = frame->Find("spine")) {
        // The old figure goes first, or a second refresh would put another on top of it. The 0.9
        // scale is set on the parent because PlaceRacingFigure resets the copy's own scale to 1.
        BaseLib::UIExtensions::RemoveAllChildren(spine, false);
        spine->SetLocalScale({0.9f, 0.9f, 0.9f});
        Figure(player.spine, spine, false);
    }
}

void RacingOpenDialog::PlayBox(const std::string& name) {
    // Recorded before the test for the box, so BoxAnimation() reports the choice even when there
    // is no box to animate.
    m_boxAnimation = name;
    if (!_box) return;
    if (auto* figure = _box->GetComponentInChildren<engine::SkeletonAnimation>()) figure->State()->SetAnimation(0, name, true);
}

void RacingOpenDialog::UpdateView() {
    UserModel* started = RacingUser();
    if (!started) return;
    UserModel& user = *started;
    const RacingData& data = user.GetRacingData();
    const engine::Ref<engine::RectTransform>* frames[4] = {&_frame0, &_frame1, &_frame2, &_frame3};
    for (size_t i = 0; i < 4 && i < data.players.size(); ++i) UpdateFrameInfo(*frames[i], data.players[i]);

    // The player is always appended, so the list is never empty and size() - 1 is the number of
    // rivals. With two saved rivals, lanes i = 0 and 1 are filled, 2 and 3 stay empty, and i = 4
    // still shows the player.
    const std::vector<RacingRunner> runners = RacingStandings(user);  // rivals 0..3, then the player
    // Indexed by runner, not by screen position: _racing2, the middle lane, comes last because the
    // player is the last runner.
    const engine::Ref<engine::RectTransform>* lanes[5] = {&_racing0, &_racing1, &_racing3, &_racing4, &_racing2};
    for (auto& lane : m_lanes) {
        lane->Hide(true);
        lane->Dispose();
    }
    m_lanes.clear();
    for (size_t i = 0; i < 5; ++i) {
        const engine::Ref<engine::RectTransform>& rect = *lanes[i];
        if (!rect || !_racingItemObject) continue;
        BaseLib::UIExtensions::RemoveAllChildren(rect.Get(), false);
        // A rival lane without a rival (a short saved list) stays empty.
        const RacingRunner* runner = i < 4 ? (i < runners.size() - 1 ? &runners[i] : nullptr) : &runners.back();
        engine::GameObject* copy = engine::Instantiate(_racingItemObject.Get(), rect.Get());
        if (!copy) continue;
        copy->SetActive(true);
        copy->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        copy->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        auto item = std::make_unique<RacingItem>();
        if (!item->SetDisplayObject(copy)) continue;
        // Both callbacks must be set before Show, since drawing the lane uses them. They may
        // capture this because m_lanes owns the lane.
        item->Figure = [this](int32_t k, engine::Transform* parent, bool running) { Figure(k, parent, running); };
        item->GetBoxPositionY = [this] { return GetBoxPositionY(); };
        if (i == 4) _myRank = runner->rank;
        const RacingPlayer* player = runner ? &runner->player : nullptr;
        item->Show(engine::MakeArgs(player, runner ? runner->rank : 0));
        m_lanes.push_back(std::move(item));
    }

    // Asked after the standings, whose level queries may end the race, and after the lanes, which
    // set _myRank. A finished race hides the close button, so the player leaves by the rewards
    // button (ranks 1 to 3) or the continue button (4 and 5).
    const bool settle = user.HasSettleRacing();
    ShowElement(_btnClose, !settle);
    ShowElement(_settle, settle);
    ShowElement(_btnContinue, _myRank > 3);
    ShowElement(_btnRewards, _myRank < 4);
    // A finished race with rank 2 plays "idle2"; a running race, or rank 4 or 5, plays plain
    // "idle".
    PlayBox(settle && _myRank <= 3 ? "idle" + std::to_string(_myRank) : "idle");
    if (_tipsText) _tipsText->SetText(TipsFor(settle, _myRank));
}

void RacingOpenDialog::AddTimer() {
    // Refresh can run again without a Hide in between; dropping the old timer first keeps a single
    // one running.
    RemoveTimer();
    _timerKey = BaseLib::TimerHeap::AddTimer(0, 1000, [this] { Tick(); });
}

void RacingOpenDialog::RemoveTimer() {
    BaseLib::TimerHeap::DelTimer(_timerKey);
    _timerKey = 0;
}

void RacingOpenDialog::Tick() {
    // Uses Existing() rather than RacingUser(), which would log an error on each tick while the
    // model is not started.
    UserModel* started = _timeText ? UserModel::Existing() : nullptr;
    if (!started || !started->IsInitialized()) return;
    UserModel& user = *started;
    _timeText->SetText(user.HasSettleRacing() ? "Finished" : BaseLib::TimeUtil::FormatTimeSec(user.GetRacingRemTime()));
}

void RacingOpenDialog::OnRewardClick() {
    // m_settling is shared with OnContinueClick and not reset, so one dialog settles the race at
    // most once. Rank 0, the value before any lanes are built, passes neither button's test.
    if (m_settling || _myRank < 1 || _myRank > 3 || !RacingUser()) return;
    m_settling = true;
    ShowElement(_btnRewards, false);
    PlayBox("open" + std::to_string(_myRank));
    const int32_t rank = _myRank;
    std::vector<ItemData> items = RankRewards(rank);
    const std::weak_ptr<void> alive = Alive();
    // The lambda captures nothing: parameters are kept in the coroutine's frame, while captures
    // would die with the temporary lambda at the first wait. self may be used only after alive is
    // tested.
    engine::Fire([](RacingOpenDialog* self, std::weak_ptr<void> alive, int32_t rank, std::vector<ItemData> items) -> engine::Task<> {
        co_await engine::DelayUnscaled(static_cast<float>(kSettleDelay));
        // The race is settled with the rank shown even when the screen went away meanwhile.
        UserModel::Instance().SettleRacing(rank);
        if (!alive.expired()) self->DialogOut();
        if (items.empty()) co_return;
        // Runs without touching the dialog, so the rewards arrive even if it is gone. The
        // converted list is both added to the bag and shown, so the two agree.
        ItemModel& bag = ItemModel::Instance();
        std::vector<ItemData> granted = bag.ConvertItems(items);
        bag.AddItems(ItemModel::ItemPlacement::RacingRewards, granted, true);
        RewardsDialog::ShowRewards(granted, RewardType::Item);
    }(this, alive, rank, std::move(items)));
}

// Settles at once, as there is no box opening to wait for and nothing to grant.
void RacingOpenDialog::OnContinueClick() {
    if (m_settling || _myRank <= 3 || !RacingUser()) return;
    m_settling = true;
    ShowElement(_btnContinue, false);
    UserModel::Instance().SettleRacing(_myRank);
    DialogOut();
}

}  // namespace Hotfix
