#include "Hotfix/UI/Game/GameWindow.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "BaseLib/SDK/DeviceUtil.h"
#include "BaseLib/UI/UIExtensions.h"
#include "BaseLib/Utils/Logger.h"
#include "BaseLib/Utils/TweenModuleExtend.h"
#include "Game/Manager/BattleManager.h"
#include "Hotfix/Config/Def/ChapterDef.h"
#include "Hotfix/Data/Game/Event/GameEvent.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/Data/Game/Model/GameScreens.h"
#include "Hotfix/Data/Guide/Model/GuideModel.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/Data/Rogue/Model/RogueModel.h"
#include "Hotfix/Data/User/Model/UserModel.h"
#include "Hotfix/SDK/AdsModel.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/UI/Game/BattleDamagePanel.h"
#include "Hotfix/UI/Game/BoosterView.h"
#include "Hotfix/UI/Game/ComboRandomView.h"
#include "Hotfix/UI/Game/GamePauseDialog.h"
#include "Hotfix/UI/Game/HeroTouchView.h"
#include "Hotfix/UI/Game/KeyCollectView.h"
#include "Hotfix/UI/Game/MonsterPreView.h"
#include "Hotfix/Utils/TransformUtility.h"
#include "engine/Animation/SkeletonAnimation.h"
#include "engine/Core/GameObject.h"
#include "engine/Math/Random.h"
#include "engine/Platform/Device.h"
#include "engine/Routines/Routines.h"
#include "engine/Tweens/TransformTweens.h"
#include "engine/Tweens/Tweens.h"
#include "engine/Tweens/TweenSequence.h"

namespace Hotfix {

const ViewBind<GameWindow> GameWindow::kBindings[26] = {
    {"SafeArea/center/HardTips", &GameWindow::_hardTips},
    {"SafeArea/center/MonsterTips", &GameWindow::_monsterTips},
    {"SafeArea/center/BossTips", &GameWindow::_bossTips},
    {"SafeArea/top", &GameWindow::_top},
    {"SafeArea/top/btnQuit", &GameWindow::_btnQuit},
    {"SafeArea/top/btnTimeScale", &GameWindow::_btnTimeScale},
    {"SafeArea/top/btnTimeScale/timeScaleText", &GameWindow::_timeScaleText},
    {"SafeArea/top/monster/monsterNum", &GameWindow::_monsterNum},
    {"SafeArea/top/chapterName", &GameWindow::_chapterName},
    {"SafeArea/top/quality/qualityDesc", &GameWindow::_qualityDesc},
    {"SafeArea/top/btnVictory", &GameWindow::_btnVictory},
    {"SafeArea/top/KeyCollectView", &GameWindow::_keyCollectNode},
    {"SafeArea/bot", &GameWindow::_bot},
    {"SafeArea/bot/progress", &GameWindow::_progress},
    {"SafeArea/bot/progress/progressBar", &GameWindow::_progressBar},
    {"SafeArea/bot/progress/progressText", &GameWindow::_progressText},
    {"SafeArea/bot/exp", &GameWindow::_exp},
    {"SafeArea/bot/expParent", &GameWindow::_expParent},
    {"SafeArea/bot/btnAddUnit_Fx", &GameWindow::_btnAddUnit_Fx},
    {"SafeArea/bot/btnAddUnit", &GameWindow::_btnAddUnit},
    {"SafeArea/bot/btnAddUnit/btnAddUnitAds", &GameWindow::_btnAddUnitAds},
    {"SafeArea/bot/btnAddUnit/spine", &GameWindow::_spine},
    {"SafeArea/guide", &GameWindow::_guide},
    {"SafeArea/guide/btnGuide", &GameWindow::_btnGuide},
    {"SafeArea/mask", &GameWindow::_mask},
    {"FX_IceLCDEffect", &GameWindow::_fX_IceLCDEffect},
};

// In the order the sub-views are created.
const char* const GameWindow::kSubViewPaths[6] = {
    "SafeArea/center/BattleDamagePanel", "SafeArea/center/HeroTouchView", "SafeArea/top/MonsterPreView",
    "SafeArea/top/KeyCollectView",       "SafeArea/bot/BoosterView",      "SafeArea/ComboRandomView",
};

const char* const GameWindow::kPanelChildren[9] = {
    "SafeArea/center/BattleDamagePanel/DamageText",
    "SafeArea/center/BattleDamagePanel/DamageText/attackNum",
    "SafeArea/center/BattleDamagePanel/Damage",
    "SafeArea/top/MonsterPreView/background/content",
    "SafeArea/top/MonsterPreView/MonsterPreItem",
    "SafeArea/top/MonsterPreView/MonsterPreItem/content",
    "SafeArea/top/MonsterPreView/MonsterPreItem/block",
    "SafeArea/top/KeyCollectView/icon",
    "SafeArea/top/KeyCollectView/num",
};

namespace {

// The window shown and observing a run; at most one battle window exists.
GameWindow* s_observer = nullptr;

// The map model once the log-in has started it (its record is there), else nullptr.
const MapModel* Map() {
    const MapModel* map = MapModel::Existing();
    return map && map->IsInitialized() ? map : nullptr;
}

constexpr float kBarTweenTime = 0.1f;
constexpr float kPunchScale = 1.04f;
constexpr float kPunchUpTime = 0.1f;
constexpr float kPunchDownTime = 0.05f;
constexpr float kTallAspect = 1.7777778f;  // 16:9
constexpr float kFrozenCover = 1.5f;
constexpr int32_t kPauseFreeTopLevel = 1;  // the first chapter has no pause
constexpr int32_t kAddUnitShownAbove = 3;  // the add-unit button shows above this top level
constexpr int32_t kAddUnitAdsAbove = 4;    // and asks for an advertisement above this one

}  // namespace

std::vector<BindingRow> GameWindow::LayoutRows() {
    std::vector<BindingRow> rows = RowsOf(kBindings);
    for (const char* path : kSubViewPaths) rows.push_back({path, BindKind::Rect});
    for (const char* path : kPanelChildren) rows.push_back({path, BindKind::Rect});
    auto under = [&rows](const char* parent, const std::vector<BindingRow>& own) {
        for (const BindingRow& row : own) rows.push_back({std::string(parent) + "/" + row.path, row.kind});
    };
    under("SafeArea/center/HeroTouchView", RowsOf(HeroTouchView::kBindings));
    under("SafeArea/bot/BoosterView", RowsOf(BoosterView::kBindings));
    under("SafeArea/ComboRandomView", RowsOf(ComboRandomView::kBindings));
    return rows;
}

GameWindow::~GameWindow() {
    StopFlights();
    if (s_observer == this) s_observer = nullptr;
}

// ---- the run's screen slots

void GameWindow::InstallRunAnswers() {
    GameScreens& screens = GameScreens::Installed();
    // The window that observes the run has answered the event already; otherwise the run goes on
    // as it would without screens.
    // The shown window answers the start itself, through the run's events: the roulette (which
    // starts the battle when its result is taken), and the first battle's guide panel, which the
    // guide window points at. A run that no window shows starts at once and skips the panel.
    screens.ShowStartWheel = [](bool) {
        GameModel* run = GameModel::Running();
        if (!run || ObserverOf(run)) return;
        BaseLib::Logger::LogWarning("GameWindow => no battle window shows the run; it starts without the start wheel");
        run->GameStart();
    };
    screens.ShowFirstGuide = [] {
        GameModel* run = GameModel::Running();
        if (!run || ObserverOf(run)) return;
        BaseLib::Logger::LogWarning("GameWindow => nobody plays the first battle's guide; it is confirmed at once");
        GameScreens::ConfirmFirstGuide(*run);
        if (GuideModel* guide = GuideModel::Existing(); guide && guide->IsInitialized())
            guide->EndGuide(GuideId::EnterBattleScene, false);
    };
    screens.FlyExp = [](engine::Vector3, float exp) {
        GameModel* run = GameModel::Running();
        if (run && !ObserverOf(run)) run->AddLevelExp(exp);
    };
    // A shown key counter flies the key and credits it when it lands; without one the key counts
    // at once, as it does without screens.
    screens.FlyKey = [](engine::Vector3) {
        GameModel* run = GameModel::Running();
        if (!run) return;
        const GameWindow* window = ObserverOf(run);
        if (window && window->_keyCollectView && window->_keyCollectView->IsShow()) return;
        run->CollectKey();
    };
}

GameWindow* GameWindow::ObserverOf(const GameModel* run) {
    return run && s_observer && s_observer->IsShow() && s_observer->m_run == run ? s_observer : nullptr;
}

GameModel* GameWindow::LiveRun() const {
    // The observed run is reached only while it is still the live one: a disposed run has left
    // Existing(), so an old pointer is compared but never followed.
    GameModel* live = GameModel::Existing();
    return live && live == m_run && !live->Disposed() ? live : nullptr;
}

// ---- binding and wiring

void GameWindow::ParseComponent() {
    Bind(*this, kBindings);
    auto create = [this](std::unique_ptr<UIBaseView> view, const char* path) -> UIBaseView* {
        engine::GameObject* node = Find(path);
        if (!node) return nullptr;  // the binding table's walk names it
        UIBaseView* raw = AddSubView(std::move(view));
        if (raw) raw->SetDisplayObject(node);
        return raw;
    };
    // The sub-views in their order.
    create(std::make_unique<BattleDamagePanel>(), "SafeArea/center/BattleDamagePanel");
    _heroTouchView = create(std::make_unique<HeroTouchView>(), "SafeArea/center/HeroTouchView");
    create(std::make_unique<MonsterPreView>(), "SafeArea/top/MonsterPreView");
    _keyCollectView = create(std::make_unique<KeyCollectView>(), "SafeArea/top/KeyCollectView");
    _boosterView = create(std::make_unique<BoosterView>(), "SafeArea/bot/BoosterView");
    _comboRandomView = create(std::make_unique<ComboRandomView>(), "SafeArea/ComboRandomView");
}

void GameWindow::ParseComponentExt() {
    ListenButton(_btnQuit.Get(), [this] { OnQuitClick(); });
    ListenButton(_btnTimeScale.Get(), [this] { OnTimeScaleClick(); });
    ListenButton(_btnVictory.Get(), [this] { OnVictoryClick(); });
    ListenButton(_btnAddUnit.Get(), [this] { OnAddUnitClick(); });
    ListenButton(_btnGuide.Get(), [this] { OnGuideClick(); });
    if (_exp) _exp->SetActive(false);
    if (_comboRandomView) _comboRandomView->Hide(true);
}

// ---- show and hide

void GameWindow::DoRegisterEvents() {
    // The run the game stage has made; a show without one observes nothing and makes none.
    m_run = GameModel::Existing();
    s_observer = this;
    UIWindowBase::DoRegisterEvents();
}

std::vector<EventObserver> GameWindow::EventObservers() {
    GameModel* run = LiveRun();
    if (!run) return {};
    return {
        {run, GameEvent::ChangeTimeScale, {this, &GameWindow::OnTimeScaleEvent}},
        {run, GameEvent::ExpChange, {this, &GameWindow::OnExpEvent}},
        {run, GameEvent::ExpChange, {this, &GameWindow::OnKillEvent}},
        {run, GameEvent::AdUnitChange, {this, &GameWindow::OnAdUnitEvent}},
        {run, GameEvent::ShowMask, {this, &GameWindow::OnMaskEvent}},
        {run, GameEvent::ShowExp, {this, &GameWindow::OnShowExpEvent}},
        {run, GameEvent::ShowFirstGuide, {this, &GameWindow::OnFirstGuideEvent}},
        {run, GameEvent::ShowGameFeature, {this, &GameWindow::OnGameFeatureEvent}},
        {run, GameEvent::ShowFrozen, {this, &GameWindow::OnFrozenEvent}},
        {run, GameEvent::ShowComboRandomView, {this, &GameWindow::OnComboRandomEvent}},
    };
}

void GameWindow::Refresh(const engine::Args&) { UpdateView(); }

void GameWindow::Hide(bool hideSubView) {
    // Flights and bar tweens end with the showing: nothing of this battle plays into the next.
    StopFlights();
    UIWindowBase::Hide(hideSubView);
    if (s_observer == this) s_observer = nullptr;
    m_run = nullptr;
}

void GameWindow::Dispose() {
    StopFlights();
    if (s_observer == this) s_observer = nullptr;
    m_run = nullptr;
    UIWindowBase::Dispose();
}

void GameWindow::StopFlights() {
    engine::Tweens::Kill(&m_orbTarget);
    if (_progress) engine::Tweens::Kill(_progress.Get());
    if (_progressBar) engine::Tweens::Kill(_progressBar.Get());
}

// ---- the head-up display

void GameWindow::UpdateView() {
    const MapModel* map = Map();
    const ChapterDef* chapter = map ? map->GetMapChapterDef() : nullptr;
    if (_chapterName) _chapterName->SetText("Chapter." + std::to_string(chapter ? chapter->ID : 0));
    if (_qualityDesc) _qualityDesc->SetText(MapModel::GetDifficultyDesc(chapter ? chapter->Difficulty : 0));
    UpdateTimeScale();
    UpdateExp();
    UpdateMonsterNum();
    if (_expParent) BaseLib::UIExtensions::RemoveAllChildren(_expParent.Get(), false);
    ShowFirst(false);
    for (const auto* element : {&_mask, &_hardTips, &_bossTips, &_fX_IceLCDEffect})
        if (*element) (*element)->SetActive(false);
    if (_btnVictory) _btnVictory->gameObject()->SetActive(BaseLib::DeviceUtil::IsDebug());
    const UserModel* user = UserModel::Existing();
    const bool pass = user && user->IsInitialized() && user->HasOpenRoyalPass();
    if (_keyCollectView) {
        if (pass)
            _keyCollectView->Show({});
        else
            _keyCollectView->Hide(true);
    } else if (_keyCollectNode) {
        _keyCollectNode->SetActive(pass);
    }
    // The window is reused from battle to battle: the offer of the last battle goes with it.
    ResetAddUnit();
}

void GameWindow::ResetAddUnit() {
    m_figureCleared = m_figureCall;  // a figure still loading for the last battle is not shown in this one
    if (_btnAddUnit) _btnAddUnit->gameObject()->SetActive(false);
    if (_btnAddUnit_Fx) _btnAddUnit_Fx->SetActive(false);
    if (_btnAddUnitAds) _btnAddUnitAds->SetActive(false);
    if (_spine) BaseLib::UIExtensions::RemoveAllChildren(_spine.Get(), false);
}

void GameWindow::UpdateTimeScale() {
    const GameModel* run = LiveRun();
    if (_timeScaleText) _timeScaleText->SetText(run && run->GetTimeScale() != 1.0f ? "2x" : "1x");
}

int32_t GameWindow::ExpPercent(float fraction) {
    const float percent = fraction * 100.0f;  // single precision, as the bar's value
    return static_cast<int32_t>(std::nearbyint(percent));
}

void GameWindow::UpdateExp() {
    const GameModel* run = LiveRun();
    const float p = run ? run->GetExpPercent() : 0.0f;
    if (engine::Image* bar = _progressBar.Get()) {
        engine::Tweens::Kill(bar);
        engine::Ref<engine::Image> ref(bar);
        engine::Tweens::To([ref] { return ref ? ref->FillAmount() : 0.0f; },
                           [ref](float v) {
                               if (engine::Image* b = ref.Get()) b->SetFillAmount(v);
                           },
                           p, kBarTweenTime)
            .LinkTo(*bar);
    }
    if (_progressText) _progressText->SetText(std::to_string(ExpPercent(p)) + "%");
}

void GameWindow::UpdateMonsterNum() {
    const GameModel* run = LiveRun();
    if (_monsterNum)
        _monsterNum->SetText(std::to_string(run ? run->KillMonster : 0) + "/" + std::to_string(run ? run->TotalMonster : 0));
}

void GameWindow::ShowFirst(bool isShow) {
    if (_top) _top->SetActive(!isShow);
    if (_bot) _bot->SetActive(!isShow);
    if (_guide) _guide->SetActive(isShow);
}

void GameWindow::ShowGameFeature(bool isShow) {
    const MapModel* map = Map();
    const ChapterDef* chapter = map ? map->GetMapChapterDef() : nullptr;
    const int32_t difficulty = chapter ? chapter->Difficulty : 0;
    if (_hardTips) _hardTips->SetActive(isShow && difficulty == 1);
    if (isShow) {
        if (_bossTips) _bossTips->SetActive(difficulty == 2);
        if (difficulty != 0) SoundManager::Instance().PlaySound(kBossSound, false, false);
    } else if (_bossTips) {
        _bossTips->SetActive(false);
    }
    if (_mask) _mask->SetActive(isShow);
}

engine::Vector3 GameWindow::FrozenScale(int32_t width, int32_t height) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const bool taller = w > 0 && h / w > kTallAspect;
    const float reference = taller ? w : h;
    const float base = taller ? 1080.0f : 1920.0f;
    const float c = reference > 0 ? kFrozenCover / (reference / base) : kFrozenCover;
    return {c * w / 1080.0f, c * h / 1920.0f, c};
}

void GameWindow::ShowFrozen(bool isShow) {
    if (!_fX_IceLCDEffect) return;
    _fX_IceLCDEffect->transform()->SetLocalScale(FrozenScale(engine::Device::ScreenWidth(), engine::Device::ScreenHeight()));
    _fX_IceLCDEffect->SetActive(isShow);
}

void GameWindow::OnMaskEvent(const BaseEvent&) {
    if (_mask) _mask->SetActive(true);
}

void GameWindow::ShowComboRandomView(bool show) {
    GameModel* run = LiveRun();
    if (show && _comboRandomView) {
        // The roulette starts the battle when its result is taken.
        _comboRandomView->Show({});
        return;
    }
    if (_comboRandomView) _comboRandomView->Hide(true);
    if (run) run->GameStart();
}

// ---- events with payloads

void GameWindow::OnShowExpEvent(const BaseEvent& e) {
    const auto* payload = e.Payload<std::pair<engine::Vector3, float>>();
    if (!payload) {
        BaseLib::Logger::LogError("GameWindow.OnShowExp() => the orb event carries no (position, experience) pair");
        return;
    }
    OnShowExp(payload->first, payload->second);
}

void GameWindow::OnFirstGuideEvent(const BaseEvent& e) {
    const bool* flag = e.Payload<bool>();
    ShowFirst(flag && *flag);
}

void GameWindow::OnGameFeatureEvent(const BaseEvent& e) {
    const bool* flag = e.Payload<bool>();
    ShowGameFeature(flag && *flag);
}

void GameWindow::OnFrozenEvent(const BaseEvent& e) {
    const bool* flag = e.Payload<bool>();
    ShowFrozen(flag && *flag);
}

void GameWindow::OnComboRandomEvent(const BaseEvent& e) {
    const bool* flag = e.Payload<bool>();
    ShowComboRandomView(flag && *flag);
}

// ---- experience orbs

float GameWindow::OrbFlightTime(float length) { return std::min(length / kOrbSpeed, kOrbMaxTime); }

int32_t GameWindow::OrbsInFlight() const {
    if (!_expParent) return 0;
    int32_t n = 0;
    for (int i = 0; i < _expParent->ChildCount(); ++i)
        if (!_expParent->GetChild(i)->gameObject()->IsDestroyed()) ++n;
    return n;
}

void GameWindow::OnShowExp(engine::Vector3 worldPos, float exp) {
    GameModel* run = LiveRun();
    if (!run || !_exp || !_expParent) return;
    engine::GameObject* orb = engine::Instantiate(_exp.Get(), _expParent.Get());
    if (!orb) return;
    // The dying monster's point, a little ahead, on the screen and then in the orbs' parent.
    const Game::BattleManager& battle = Game::BattleManager::Instance();
    const engine::Vector3 screen =
        TransformUtility::WorldToScreenPoint(battle.MainCamera(), worldPos + engine::Vector3(0, 0, 0.5f));
    engine::Vector2 startPos(0, 0);
    TransformUtility::ScreenPointToLocalPointInRectangle(_expParent.Get(), engine::Vector2(screen.x, screen.y),
                                                         battle.UICamera(), startPos);
    orb->transform()->SetLocalPosition({startPos.x, startPos.y, 0});
    orb->SetActive(true);
    // The bar's fill point at the moment of the kill.
    const engine::Vector2 targetPos(run->GetExpPercent() * _expParent->GetRect().width, 0);
    const engine::Vector2 dir = targetPos - startPos;
    const float time = OrbFlightTime(dir.Magnitude());
    const engine::Vector2 mid = (startPos + targetPos) * 0.5f;
    const engine::Vector2 bow = engine::Random::Value() < 0.5f ? engine::Vector2(dir.y / 5, -dir.x / 5)
                                                                         : engine::Vector2(-dir.y / 5, dir.x / 5);
    const engine::Vector2 control = mid + bow;

    engine::TweenSequence flight = engine::Tweens::Sequence();
    flight.Insert(0, BaseLib::TweenModuleExtend::DOLocalBezier(orb->transform(), time, {startPos.x, startPos.y, 0},
                                                                 {control.x, control.y, 0}, {targetPos.x, targetPos.y, 0})
                         .SetEase(engine::Ease::InCubic));
    // A flight shorter than the sound's lead starts the sound at once, never before the flight.
    flight.InsertCallback(std::max(0.0f, time - kOrbSoundLead),
                          [] { SoundManager::Instance().PlaySound(kExpSound, false, false); });
    engine::Ref<engine::GameObject> orbRef(orb);
    flight.InsertCallback(time, [this, orbRef, exp, run] { LandOrb(orbRef.Get(), exp, run); });
    flight.SetTarget(&m_orbTarget);
}

void GameWindow::LandOrb(engine::GameObject* orb, float exp, const GameModel* run) {
    if (orb) engine::Destroy(orb);
    // Only the run the orb was launched for, and only while it lives, gets the experience; a run
    // that has gone is not reached and no new one is made.
    GameModel* live = LiveRun();
    if (!live || live != run) return;
    live->AddLevelExp(exp);
    engine::RectTransform* progress = _progress.Get();
    if (!progress) return;
    engine::Tweens::Kill(progress);
    progress->SetLocalScale({1, 1, 1});
    engine::TweenSequence punch = engine::Tweens::Sequence();
    punch.Append(engine::TransformTweens::Scale(progress, {kPunchScale, kPunchScale, kPunchScale}, kPunchUpTime));
    punch.AppendCallback([] { BaseLib::DeviceUtil::VibrateShort(); });
    punch.Append(engine::TransformTweens::Scale(progress, {1, 1, 1}, kPunchDownTime));
    punch.LinkTo(*progress);
}

// ---- the extra unit on offer

void GameWindow::OnAdUnitChange() {
    const GameModel* run = LiveRun();
    const RougeSkillDef* offer = run ? run->AdUnit : nullptr;
    const MapModel* map = Map();
    const int32_t topLevel = map ? map->GetTopLevel() : 1;
    const bool shown = topLevel > kAddUnitShownAbove && offer;
    if (_btnAddUnit) _btnAddUnit->gameObject()->SetActive(shown);
    if (_btnAddUnit_Fx) _btnAddUnit_Fx->SetActive(shown);
    if (_btnAddUnitAds) _btnAddUnitAds->SetActive(topLevel > kAddUnitAdsAbove);
    if (!offer) return;
    float heroId = 0;
    if (!RogueModel::GetRogueAttributes(*offer).TryGet(Game::AttributeType::AddUnit, heroId)) return;
    engine::Fire(ShowOfferFigure(static_cast<int32_t>(heroId), ++m_figureCall));
}

engine::Task<> GameWindow::ShowOfferFigure(int32_t heroId, uint32_t call) {
    std::weak_ptr<void> life = DisposeToken();
    std::weak_ptr<void> alive = Alive();
    engine::Ref<engine::RectTransform> spine = _spine;
    if (!spine) co_return;
    co_await BaseLib::UIExtensions::AddHeroSpine(spine.Get(), heroId);
    // A newer offer's figure wins; a figure of a showing that has ended leaves with it.
    // Only the latest call places a figure; the earlier ones have given theirs back.
    if (life.expired() || call != m_figureCall || !spine) co_return;
    if (alive.expired() || call <= m_figureCleared) {
        BaseLib::UIExtensions::RemoveAllChildren(spine.Get(), false);
        co_return;
    }
    if (auto* figure = spine->gameObject()->GetComponentInChildren<engine::SkeletonAnimation>())
        figure->State()->SetAnimation(0, kHeroIdle, true);
}

// ---- buttons

void GameWindow::OnQuitClick() {
    const MapModel* map = Map();
    const GameModel* run = LiveRun();
    if (!map || !run || map->GetTopLevel() == kPauseFreeTopLevel || run->IsPause()) return;
    AlertDialogView::Launch(std::make_shared<GamePauseDialog>(), {});  // it holds the run while it is up
}

void GameWindow::OnTimeScaleClick() {
    if (GameModel* run = LiveRun()) run->ChangeTimeScale();
}

void GameWindow::OnVictoryClick() {
    if (GameModel* run = LiveRun()) run->GameVictory(true);
}

void GameWindow::OnAddUnitClick() {
    GameModel* run = LiveRun();
    const MapModel* map = Map();
    if (!run || !map) return;
    if (map->GetTopLevel() <= kAddUnitAdsAbove) {
        run->AddAdUnit();
        return;
    }
    run->Pause();
    std::weak_ptr<void> alive = Alive();
    // The advertisement may answer after the battle was left: the run is asked for afresh.
    AdsModel::Instance().ShowRewardAds(
        ItemModel::GetDescription(ItemModel::ItemPlacement::GameAdUnit),
        [this, alive] {
            if (alive.expired()) return;
            if (GameModel* r = LiveRun()) {
                r->Resume();
                r->AddAdUnit();
            }
        },
        [this, alive] {
            if (alive.expired()) return;
            if (GameModel* r = LiveRun()) r->Resume();
        });
}

void GameWindow::OnGuideClick() {
    if (GameModel* run = LiveRun()) GameScreens::ConfirmFirstGuide(*run);
}

}  // namespace Hotfix
