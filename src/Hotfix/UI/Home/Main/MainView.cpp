/*
 * Draws the home page and routes its buttons. Refresh handles level unlocks first, then the map,
 * the flights of what the last battle collected, and the red dots; model events redraw single dots
 * in between. Buttons open dialogs through the shared slots or enter a stage through StageManager,
 * and the chapter list sends previewed levels back to UpdateTempMap. Map drawing awaits sprites,
 * so m_mapDraw lets a newer drawing retire an older one. StopFlights clears running animations
 * before new ones are built and when a shown page hides.
 */
#include "Hotfix/UI/Home/Main/MainView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "BaseLib/SDK/DeviceUtil.h"
#include "BaseLib/SpriteAtlas/SpriteAtlasMgr.h"
#include "BaseLib/Utils/Logger.h"
#include "BaseLib/Utils/TweenModuleExtend.h"
#include "Hotfix/Config/ChapterConfig.h"
#include "Hotfix/Data/Analytics/Report.h"
#include "Hotfix/Data/Hero/Model/HeroModel.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/Data/SignIn/Event/SignInEvent.h"
#include "Hotfix/Data/SignIn/Model/SignInModel.h"
#include "Hotfix/Data/Task/Event/TaskEvent.h"
#include "Hotfix/Data/Task/Model/TaskModel.h"
#include "Hotfix/Data/User/Event/UserEvent.h"
#include "Hotfix/Data/User/Model/UserModel.h"
#include "Hotfix/LocalData/Data/UserData.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "Hotfix/Net/Http/HttpManager.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/Stage/StageManager.h"
#include "Hotfix/UI/Common/ReadyModel.h"
#include "Hotfix/UI/Common/ElementShow.h"
#include "Hotfix/UI/Common/ViewBinding.h"
#include "Hotfix/UI/Home/Main/ChapterListItem.h"
#include "Hotfix/UI/Home/Main/ChapterListView.h"
#include "engine/Core/GameObject.h"
#include "engine/Math/Random.h"
#include "engine/Tweens/TransformTweens.h"
#include "engine/Tweens/Tweens.h"
#include "engine/Tweens/TweenSequence.h"
#include "engine/UI/Image.h"

namespace Hotfix {

const ViewBind<MainView> MainView::kBindings[35] = {
    {"SafeArea/bg/color1", &MainView::_color1},
    {"SafeArea/bg/color2", &MainView::_color2},
    {"SafeArea/bg/color3", &MainView::_color3},
    {"SafeArea/bg/color4", &MainView::_color4},
    {"SafeArea/bg/color5", &MainView::_color5},
    {"SafeArea/bg/color6", &MainView::_color6},
    {"SafeArea/btnPlay", &MainView::_btnPlay},
    {"SafeArea/btnPlay/playTag", &MainView::_playTag},
    {"SafeArea/btnPlay/back", &MainView::_back},
    {"SafeArea/btnSetting", &MainView::_btnSetting},
    {"SafeArea/chapter/window", &MainView::_window},
    {"SafeArea/chapter/chapterImg", &MainView::_chapterImg},
    {"SafeArea/chapter/chapterTitle", &MainView::_chapterTitle},
    {"SafeArea/btnEntryRewards", &MainView::_btnEntryRewards},
    {"SafeArea/btnEntryRewards/spEntryRed", &MainView::_spEntryRed},
    {"SafeArea/btnSubscribe", &MainView::_btnSubscribe},
    {"SafeArea/btnSubscribe/spSubscribeRed", &MainView::_spSubscribeRed},
    {"SafeArea/btnRacing", &MainView::_btnRacing},
    {"SafeArea/btnRacing/racingUnlock", &MainView::_racingUnlock},
    {"SafeArea/btnRacing/racingUnlock/spRacingRed", &MainView::_spRacingRed},
    {"SafeArea/btnRacing/racingUnlock/racingNum", &MainView::_racingNum},
    {"SafeArea/btnRacing/racingUnlock/racingBox", &MainView::_racingBox},
    {"SafeArea/btnRacing/racingLock", &MainView::_racingLock},
    {"SafeArea/btnRoyalPass", &MainView::_btnRoyalPass},
    {"SafeArea/btnRoyalPass/royalPassUnlock", &MainView::_royalPassUnlock},
    {"SafeArea/btnRoyalPass/royalPassUnlock/spRoyalPassRed", &MainView::_spRoyalPassRed},
    {"SafeArea/btnRoyalPass/royalPassUnlock/key/royalKey", &MainView::_royalKey},
    {"SafeArea/btnRoyalPass/royalPassUnlock/royalNum", &MainView::_royalNum},
    {"SafeArea/btnRoyalPass/royalPassLock", &MainView::_royalPassLock},
    {"SafeArea/rightIcons/btnSignIn", &MainView::_btnSignIn},
    {"SafeArea/rightIcons/btnSignIn/spSignRed", &MainView::_spSignRed},
    {"SafeArea/rightIcons/btnTask", &MainView::_btnTask},
    {"SafeArea/rightIcons/btnTask/spTaskRed", &MainView::_spTaskRed},
    {"SafeArea/rightIcons/btnAds", &MainView::_btnAds},
    {"SafeArea/rightIcons/btnAds/spAdsRed", &MainView::_spAdsRed},
};

namespace {

// Falls back to 0, which matches none of the levels in CheckUnlock.
int32_t TopLevel() { return MapModel::TopLevelOr(0); }

int32_t ServerDay() { return HttpManager::Instance().GetServerDay(); }

// A dialog slot: called when installed, else named in the log.
void Open(const std::function<void()>& slot, const char* what) {
    if (slot) {
        slot();
        return;
    }
    BaseLib::Logger::LogError(std::string("MainView => the ") + what + " is not installed; nothing opens");
}

void TrackClick(const char* id) { Report::Build("ui_button_click").AddProperties("ui_id", std::string(id)).Track(); }

}  // namespace

// One set of slots shared by all callers, created on the first call and returned by reference so
// that it can be filled from outside.
MainView::DialogSlots& MainView::Dialogs() {
    static DialogSlots slots;
    return slots;
}

// Lists the page's own bindings, the chapter list's rect and the bindings of the list's row
// template. The template's paths are relative to the row, so each gets the list path and the
// template path put in front.
std::vector<BindingRow> MainView::LayoutRows() {
    std::vector<BindingRow> rows = RowsOf(kBindings);
    rows.push_back({kChapterListPath, BindKind::Rect});
    const std::string row = std::string(kChapterListPath) + "/" + ChapterListView::kTemplatePath;
    for (const BindingRow& r : RowsOf(ChapterListItem::kBindings)) rows.push_back({row + "/" + r.path, r.kind});
    return rows;
}

// ---- binding

void MainView::ParseComponent() {
    Bind(*this, kBindings);
    _chapterListView = AttachSubView<ChapterListView>(*this, kChapterListPath);
}

// The slots are read inside the click handlers, not here, so a dialog installed or replaced after
// binding is still the one that opens.
void MainView::ParseComponentExt() {
    ListenButton(_btnSetting.Get(), [] { Open(Dialogs().Setting, "settings dialog"); });
    ListenButton(_btnTask.Get(), [] {
        TrackClick("task");
        Open(Dialogs().Task, "task dialog");
    });
    ListenButton(_btnSignIn.Get(), [] {
        TrackClick("signin");
        Open(Dialogs().SignIn, "sign-in dialog");
    });
    ListenButton(_btnPlay.Get(), [this] { OnPlayClick(); });
    ListenButton(_btnEntryRewards.Get(), [] {
        TrackClick("entrance");
        Open(Dialogs().EntryRewards, "entry rewards dialog");
    });
    ListenButton(_btnSubscribe.Get(), [] { Open(Dialogs().Subscribe, "subscription dialog"); });
    ListenButton(_btnRacing.Get(), [this] { OnRacingClick(); });
    ListenButton(_btnRoyalPass.Get(), [] {
        // While the pass is not open the click does nothing and logs nothing; UpdateMap shows the
        // lock picture under the same condition.
        const UserModel* user = ReadyModel<UserModel>();
        if (user && user->HasOpenRoyalPass()) Open(Dialogs().RoyalPass, "season pass dialog");
    });
    ListenButton(_btnAds.Get(), [] { Open(Dialogs().AdsReward, "advertisement rewards dialog"); });
    if (_chapterListView) _chapterListView->SetUpdateMapAction([this](int32_t id) { UpdateTempMap(id); });
    // The key and the box are templates for the flying copies. They stay hidden themselves, and
    // each copy is switched on after it is made.
    ShowElement(_royalKey, false);
    ShowElement(_racingBox, false);
}

std::vector<EventObserver> MainView::EventObservers() {
    UserModel* user = &UserModel::Instance();
    return {
        {&SignInModel::Instance(), SignInEvent::RedChange, {this, &MainView::OnRedEvent}},
        {&TaskModel::Instance(), TaskEvent::RedChange, {this, &MainView::OnRedEvent}},
        {user, UserEvent::UpdateEntryReward, {this, &MainView::OnRedEvent}},
        {user, UserEvent::UpdateSubscribeReward, {this, &MainView::OnRedEvent}},
        {user, UserEvent::UpdateRacingRed, {this, &MainView::OnRedEvent}},
        {user, UserEvent::UpdateRoyalPassRed, {this, &MainView::OnRedEvent}},
        {user, UserEvent::AdsRewardClaimChange, {this, &MainView::OnAdsRewardEvent}},
    };
}

// One handler serves six events and picks the dot by the event's type. A new red-dot event needs
// both a row in EventObservers and a branch here, since an unmatched type falls through silently.
void MainView::OnRedEvent(const BaseEvent& evt) {
    const std::string& type = evt.Type();
    if (type == SignInEvent::RedChange) UpdateSignInRed();
    else if (type == TaskEvent::RedChange) UpdateTaskRed();
    else if (type == UserEvent::UpdateEntryReward) UpdateEntryRed();
    else if (type == UserEvent::UpdateSubscribeReward) UpdateSubscribeRed();
    else if (type == UserEvent::UpdateRacingRed) UpdateRacingRed();
    else if (type == UserEvent::UpdateRoyalPassRed) UpdateRoyalPassRed();
}

// ---- show and hide

void MainView::Refresh(const engine::Args&) {
    // Allows the play button to enter the game stage once more in this showing.
    m_playEntered = false;
    CheckUnlock();
    if (HeroModel* heroes = ReadyModel<HeroModel>()) heroes->RefreshUnLock();
    UpdateView();
    UpdateRedDot();
}

// IsShow is asked before the base class hides the page.
void MainView::Hide(bool hideSubView) {
    if (IsShow()) StopFlights();  // a page long hidden has none (and is disposed at the program's end)
    UIBaseView::Hide(hideSubView);
}

// Ends the flights at any point and leaves the page as if none had run: no tweens, no copies, both
// number labels hidden.
void MainView::StopFlights() {
    engine::Tweens::Kill(this);  // the page's sequences (its key and box steps)
    // A copy that finished its flight has already been destroyed by its own completion step, so
    // the reference is tested first.
    for (const auto& copy : m_flyingCopies)
        if (copy) engine::Destroy(copy.Get());
    m_flyingCopies.clear();
    for (engine::Transform* label : {_royalNum ? _royalNum->transform() : nullptr, _racingNum ? _racingNum->transform() : nullptr})
        if (label) {
            // The pop of a label is targeted at the label's transform, not at the page, so killing
            // the page's tweens above does not reach it.
            engine::Tweens::Kill(label);
            label->gameObject()->SetActive(false);
        }
}

// Matches the exact top level: at 4 the shop unlock is shown, at 5 nothing is.
void MainView::CheckUnlock() {
    switch (TopLevel()) {
        case 2: ShowUnlock(UnlockType::Hero); break;
        case 4: ShowUnlock(UnlockType::Shop); break;
        case 7: ShowUnlock(UnlockType::Card); break;
        case 9: ShowUnlock(UnlockType::Role); break;
        default: break;
    }
}

// Shows an unlock once per saved user. The type is recorded and saved before the pop-up opens, so
// the next Refresh at the same level finds it in the list and returns. Without user data nothing
// is recorded or shown.
void MainView::ShowUnlock(UnlockType type) {
    UserData* user = LocalDataManager::Instance().UserData;
    if (!user) return;
    if (std::find(user->unlockTypes.begin(), user->unlockTypes.end(), type) != user->unlockTypes.end()) return;
    user->unlockTypes.push_back(type);
    user->Save();
    if (Dialogs().Unlock) {
        Dialogs().Unlock(type);
        return;
    }
    BaseLib::Logger::LogError("MainView => the unlock pop-up is not installed; nothing opens");
}

// ---- play and racing

void MainView::OnPlayClick() {
    // With the back mark showing, the list is on a previewed level, so the button scrolls back to
    // the current one instead of starting a battle.
    if (BackShown()) {
        if (_chapterListView) _chapterListView->ScrollToCurrent(kBackScrollTime);
        return;
    }
    StageManager& stages = StageManager::Instance();
    // One entry per showing, and none while a change is under way (the first battle's guide may
    // have asked for the game stage already).
    if (m_playEntered || stages.IsChanging()) return;
    if (TopLevel() < kPrepareTopLevel) {
        // Set before the stage is entered, so a second tap in the same showing stops at the test
        // above.
        m_playEntered = true;
        stages.EnterStage(StageType::GameStage, {});
        return;
    }
    // From the preparation's level on the battle starts from the preparation dialog's play button.
    Open(Dialogs().StartPrepare, "preparation dialog");
}

// Below the racing level, or before the user model is ready, the tap is ignored. A race that is
// running or waiting for settlement opens the racing dialog; otherwise the start dialog opens.
void MainView::OnRacingClick() {
    if (TopLevel() < kRacingTopLevel) return;
    UserModel* user = ReadyModel<UserModel>();
    if (!user) return;
    if (user->HasOpenRacing() || user->HasSettleRacing())
        Open(Dialogs().RacingOpen, "racing dialog");
    else
        Open(Dialogs().RacingStart, "racing start dialog");
}

bool MainView::BackShown() const { return _back && _back->ActiveSelf(); }

// ---- drawing

void MainView::UpdateView() {
    UpdateMap();
    ShowActivityFlyAnim();
    // Shown at once in the editor and hidden elsewhere until the host answers the side-bar
    // question below.
    ShowElement(_btnEntryRewards, BaseLib::DeviceUtil::IsEditor());
    if (_btnEntryRewards) {
        engine::Ref<engine::Button> entry = _btnEntryRewards;
        // The answer may come after the page has gone, so the callback holds its own reference to
        // the button and checks the life token before using it.
        BaseLib::DeviceUtil::ContainSideBar([entry, alive = Alive()](bool contains) {
            if (!alive.expired() && entry) entry->gameObject()->SetActive(contains || BaseLib::DeviceUtil::IsEditor());
        });
    }
    ShowElement(_btnSubscribe, BaseLib::DeviceUtil::IsInDyGame() || BaseLib::DeviceUtil::IsEditor());
    UserModel* user = ReadyModel<UserModel>();
    // The comparison is strict: a player exactly at kAdsPopTopLevel does not get the pop-up.
    if (user && user->NeedPopAdsRewards() && TopLevel() > kAdsPopTopLevel) Open(Dialogs().AdsReward, "advertisement rewards dialog");
    UpdateAdsRewardIcon();
}

// Sets the racing and pass entries to locked or unlocked, then draws the player's own chapter. A
// user model that is not ready counts as no pass.
void MainView::UpdateMap() {
    const int32_t top = TopLevel();
    ShowElement(_racingLock, top < kRacingTopLevel);
    ShowElement(_racingUnlock, top >= kRacingTopLevel);
    const UserModel* user = ReadyModel<UserModel>();
    const bool pass = user && user->HasOpenRoyalPass();
    ShowElement(_royalPassLock, !pass);
    ShowElement(_royalPassUnlock, pass);
    const MapModel* map = ReadyModel<MapModel>();
    engine::Fire(DrawMap(map ? map->GetMapChapterDef() : nullptr));
}

// Previews the level chosen in the chapter list. The back mark shows when that level is not the
// player's current one, and also while the map model is not ready; OnPlayClick reads the mark to
// decide what the button does.
void MainView::UpdateTempMap(int32_t chapterId) {
    engine::Fire(DrawMap(ChapterConfig::Get(chapterId)));
    const MapModel* map = ReadyModel<MapModel>();
    ShowElement(_back, !map || chapterId != map->GetLevel());
}

engine::Task<> MainView::DrawMap(const ChapterDef* def) {
    // The number is taken before the null test, so a call without a chapter draws nothing itself
    // but still stops an older drawing that is waiting for a sprite.
    const uint32_t draw = ++m_mapDraw;
    const std::weak_ptr<void> alive = Alive();
    if (!def) co_return;
    // The fields are copied before the first await, so nothing after it reads through def.
    const std::string title = def->ChapterTitle, mapBg = def->MapBg;
    const int32_t difficulty = def->Difficulty, color = def->MapColor;
    if (_chapterTitle) _chapterTitle->SetText(title);
    std::shared_ptr<const engine::Sprite> picture = co_await BaseLib::SpriteAtlasMgr::Instance().LoadSprite("Main", mapBg);
    // A later drawing (another level previewed meanwhile) wins over this one.
    if (alive.expired() || draw != m_mapDraw) co_return;
    if (_chapterImg) _chapterImg->SetSprite(picture);
    if (_playTag) _playTag->SetText(MapModel::GetDifficultyDesc(difficulty));
    std::shared_ptr<const engine::Sprite> frame =
        co_await BaseLib::SpriteAtlasMgr::Instance().LoadSprite("Main", "UI_main_route_bg" + std::to_string(color));
    // Checked again because the second load is another point where the page can close or a newer
    // drawing can start.
    if (alive.expired() || draw != m_mapDraw) co_return;
    if (_window) _window->SetSprite(frame);
    const engine::Ref<engine::GameObject>* layers[] = {&_color1, &_color2, &_color3, &_color4, &_color5, &_color6};
    // Colour 3 shows _color3 and hides the other five; a value outside 1 to 6 hides all six.
    for (int i = 0; i < 6; ++i) ShowElement(*layers[i], color == i + 1);
}

// ---- red dots

void MainView::UpdateRedDot() {
    UpdateSignInRed();
    UpdateTaskRed();
    UpdateEntryRed();
    UpdateSubscribeRed();
    UpdateRacingRed();
    UpdateRoyalPassRed();
}

// A model that is not ready gives no dot; its RedChange event draws the dot later.
void MainView::UpdateSignInRed() {
    const SignInModel* signIn = ReadyModel<SignInModel>();
    ShowElement(_spSignRed, signIn && signIn->CheckSignRed());
}

void MainView::UpdateTaskRed() {
    TaskModel* tasks = ReadyModel<TaskModel>();
    ShowElement(_spTaskRed, tasks && tasks->CheckTaskRed());
}

// The dot shows while the saved stamp differs from today's server day, and stays hidden without
// user data.
void MainView::UpdateEntryRed() {
    const UserData* user = LocalDataManager::Instance().UserData;
    ShowElement(_spEntryRed, user && user->entryRewardDay != ServerDay());
}

void MainView::UpdateSubscribeRed() {
    const UserData* user = LocalDataManager::Instance().UserData;
    ShowElement(_spSubscribeRed, user && user->subscribeDay != ServerDay());
}

void MainView::UpdateRacingRed() {
    const UserData* data = LocalDataManager::Instance().UserData;
    UserModel* user = ReadyModel<UserModel>();
    // The dot invites a player who has reached the racing level but has no race record, or one
    // whose open time is still 0. A race waiting for settlement lights it too.
    const bool notStarted = data && (!data->racingData || data->racingData->openTime == 0) && TopLevel() >= kRacingTopLevel;
    ShowElement(_spRacingRed, notStarted || (user && user->HasSettleRacing()));
}

void MainView::UpdateRoyalPassRed() {
    UserModel* user = ReadyModel<UserModel>();
    ShowElement(_spRoyalPassRed, user && user->HasRoyalPassReward());
}

// Decides on the button itself as well as its dot, so without a ready user model both are hidden.
void MainView::UpdateAdsRewardIcon() {
    UserModel* user = ReadyModel<UserModel>();
    ShowElement(_btnAds, user && user->HasAdsRewardIcon());
    ShowElement(_spAdsRed, user && user->CheckAdsRed());
}

// ---- what the last battle collected

void MainView::ShowActivityFlyAnim() {
    StopFlights();
    m_flights = engine::Tweens::Sequence();
    m_flights.SetTarget(this);
    FlyKeys(m_flights);
    FlyRacingBox(m_flights);
}

void MainView::FlyKeys(engine::TweenSequence& s) {
    UserModel* user = ReadyModel<UserModel>();
    // Leaving here keeps the collected amount, so a later showing can still play it.
    if (!user || !_royalKey || !_royalNum) return;
    const int32_t collected = user->AddRoyalExp;
    // Caps the number of copies, while the label below gives the full amount collected.
    const int32_t n = std::min(collected, kMaxFlyingKeys);
    if (n <= 0) return;
    _royalNum->SetText("+" + std::to_string(collected));
    // Cleared as soon as the amount is on the label, so the next showing does not play the same
    // keys again.
    user->AddRoyalExp = 0;
    engine::Transform* holder = _royalKey->transform()->Parent();
    const engine::Vector3 at = _royalKey->transform()->LocalPosition();
    std::vector<engine::Ref<engine::GameObject>> keys;
    for (int32_t i = 0; i < n; ++i) {
        engine::GameObject* key = engine::Instantiate(_royalKey.Get(), holder);
        if (!key) continue;
        key->SetActive(true);
        key->transform()->SetLocalScale({0, 0, 0});
        key->transform()->SetLocalRotation(engine::Quaternion::Identity());
        key->transform()->SetLocalPosition(at);
        const float angle = engine::Random::Range(0.0f, 2 * 3.14159265f);
        // Places the key on a circle of radius 60 around the template: angle 0 is straight up, a
        // quarter turn is to the right.
        const engine::Vector3 spread{at.x + 60 * std::sin(angle), at.y + 60 * std::cos(angle), at.z};
        engine::TweenSequence own = engine::Tweens::Sequence();
        // Keys appear 0.05 s apart, so the fourth one starts after 0.15 s.
        own.AppendInterval(i * 0.05f);
        own.Append(engine::TransformTweens::Scale(key->transform(), {1, 1, 1}, 0.3f).SetEase(engine::Ease::OutBack));
        own.Join(engine::TransformTweens::LocalMove(key->transform(), spread, 0.3f).SetEase(engine::Ease::OutQuad));
        own.LinkTo(*key);
        keys.emplace_back(key);
        m_flyingCopies.emplace_back(key);
    }
    // Waits for the keys to spread before the first one leaves. With four keys this is 0.35 s.
    s.AppendInterval(n * 0.05f + 0.15f);
    for (size_t k = 0; k < keys.size(); ++k) {
        // The gaps add up, so the keys leave at a growing distance: four keys go at 0.35, 0.38,
        // 0.44 and 0.53 s.
        s.AppendInterval(k * 0.03f);
        engine::Ref<engine::GameObject> key = keys[k];
        s.AppendCallback([key] {
            if (!key) return;
            engine::Transform* t = key->transform();
            const engine::Vector3 from = t->LocalPosition();
            // The control point lies 120 to 180 above the start, so the key rises before it falls
            // to the local origin of its holder.
            const engine::Vector3 control{from.x, from.y + engine::Random::Range(120.0f, 180.0f), from.z};
            BaseLib::TweenModuleExtend::DOLocalBezier(t, 0.7f, from, control, {0, 0, 0})
                .SetEase(engine::Ease::InCubic)
                .OnComplete([key] {
                    if (key) engine::Destroy(key.Get());
                });
            engine::TransformTweens::Scale(t, {0.6f, 0.6f, 0.6f}, 0.7f).SetEase(engine::Ease::InCubic).LinkTo(*key);
        });
    }
    // The last key flies for 0.7 s, so the label appears about 0.3 s after it lands.
    s.AppendInterval(1.0f);
    engine::Ref<engine::TextGraphic> label = _royalNum;
    s.AppendCallback([label] {
        if (!label) return;
        SoundManager::Instance().PlaySound(kRaceSound, false, false);
        label->gameObject()->SetActive(true);
        label->transform()->SetLocalScale({0, 0, 0});
        engine::TweenSequence pop = engine::Tweens::Sequence();
        pop.Append(engine::TransformTweens::Scale(label->transform(), {1.3f, 1.3f, 1.3f}, 0.25f).SetEase(engine::Ease::OutBack));
        pop.Append(engine::TransformTweens::Scale(label->transform(), {1, 1, 1}, 0.2f).SetEase(engine::Ease::InOutSine));
        pop.SetTarget(label->transform());
    });
    // 0.45 s covers the two pop steps (0.25 and 0.2), then the label rests for 0.8 s before it is
    // hidden.
    s.AppendInterval(0.45f + 0.8f);
    s.AppendCallback([label] {
        if (label) label->gameObject()->SetActive(false);
    });
}

void MainView::FlyRacingBox(engine::TweenSequence& s) {
    UserModel* user = ReadyModel<UserModel>();
    if (!user || !user->HasAddRacing || !_racingBox || !_racingNum) return;
    // Cleared after the checks above, so the box plays once, and a page that lacks its elements
    // leaves the flag set.
    user->HasAddRacing = false;
    engine::Ref<engine::GameObject> templ = _racingBox;
    engine::Ref<engine::RectTransform> label = _racingNum;
    // The box is made when this step runs, not when the sequence is built, so the page and the
    // template are checked at that moment.
    s.AppendCallback([this, templ, label, alive = Alive()] {
        if (alive.expired() || !templ) return;
        engine::Transform* parent = templ->transform()->Parent();
        engine::GameObject* box = engine::Instantiate(templ.Get(), parent);
        if (!box) return;
        // Registered here so that StopFlights can destroy a box still in flight.
        m_flyingCopies.emplace_back(box);
        box->SetActive(true);
        box->transform()->SetLocalScale({0, 0, 0});
        box->transform()->SetLocalPosition(templ->transform()->LocalPosition());
        engine::Ref<engine::GameObject> ref(box);
        engine::TweenSequence own = engine::Tweens::Sequence();
        own.Append(engine::TransformTweens::Scale(box->transform(), {0.6f, 0.6f, 0.6f}, 0.4f).SetEase(engine::Ease::OutBack));
        own.AppendInterval(0.15f);
        own.AppendCallback([ref] {
            if (!ref) return;
            engine::Transform* t = ref->transform();
            const engine::Vector3 from = t->LocalPosition();
            BaseLib::TweenModuleExtend::DOLocalBezier(t, 0.8f, from, {from.x, from.y + 150, from.z}, {0, 0, 0})
                .SetEase(engine::Ease::InCubic)
                .OnComplete([ref] {
                    if (ref) engine::Destroy(ref.Get());
                });
        });
        // Outlasts the 0.8 s flight by 0.1 s, so the box has gone before the label pops up.
        own.AppendInterval(0.9f);
        own.AppendCallback([label] {
            if (!label) return;
            SoundManager::Instance().PlaySound(kRaceSound, false, false);
            label->gameObject()->SetActive(true);
            label->SetLocalScale({0, 0, 0});
            engine::TweenSequence pop = engine::Tweens::Sequence();
            pop.Append(engine::TransformTweens::Scale(label.Get(), {1.3f, 1.3f, 1.3f}, 0.25f).SetEase(engine::Ease::OutBack));
            pop.Append(engine::TransformTweens::Scale(label.Get(), {1, 1, 1}, 0.2f).SetEase(engine::Ease::InOutSine));
            pop.SetTarget(label.Get());
        });
        own.AppendInterval(0.45f + 0.8f);
        own.AppendCallback([label] {
            if (label) label->gameObject()->SetActive(false);
        });
        // This sequence runs apart from the one that started it, so it needs the page as its own
        // target for StopFlights to end it.
        own.SetTarget(this);
    });
}

}  // namespace Hotfix
