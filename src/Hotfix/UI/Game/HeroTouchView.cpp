/*
 * Runs the touch handling over the battle field and keeps the head and tail of the hero column in
 * place. DoRegisterEvents takes the current run into m_run, and later code reaches the run through
 * LiveRun, which yields null once that run is replaced or disposed. The pointer handlers share
 * _dragUid: while it is non-zero a hero is held and the follow timer does nothing. Otherwise each
 * timer step goes from TimerUpdate through FollowTop to PlaceHead, or straight to PlaceHead when
 * there is no top hero. Coroutines take an Alive token before they wait and check it afterwards,
 * before touching a member.
 */
#include "Hotfix/UI/Game/HeroTouchView.h"

#include <string>

#include "BaseLib/Timer/TimerHeap.h"
#include "BaseLib/UI/UITouchListener.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Unit/Hero.h"
#include "Hotfix/Config/Def/ChapterDef.h"
#include "Hotfix/Data/Game/Event/GameEvent.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/Data/Guide/Model/GuideModel.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/UI/Common/SpriteInto.h"
#include "Hotfix/Utils/TransformUtility.h"
#include "engine/Animation/SkeletonAnimation.h"
#include "engine/Core/LayerMask.h"
#include "engine/Physics/Physics.h"
#include "engine/Rendering/Camera.h"
#include "engine/Routines/Routines.h"
#include "engine/Tweens/TransformTweens.h"
#include "engine/Tweens/Tweens.h"
#include "engine/Tweens/TweenSequence.h"

namespace Hotfix {

// The size is repeated in the header's declaration, so a new row means changing both.
const ViewBind<HeroTouchView> HeroTouchView::kBindings[12] = {
    {"head", &HeroTouchView::_head},
    {"head/headNum", &HeroTouchView::_headNum},
    {"head/invincible", &HeroTouchView::_invincible},
    {"head/spineEffect/baofa", &HeroTouchView::_baofa},
    {"head/spineEffect/bingdong", &HeroTouchView::_bingdong},
    {"head/spineEffect/huifu", &HeroTouchView::_huifu},
    {"head/spineEffect/lianfa", &HeroTouchView::_lianfa},
    {"head/spineEffect/sushe", &HeroTouchView::_sushe},
    {"head/spineEffect/wudi", &HeroTouchView::_wudi},
    {"head/spineEffect/zhaohuan", &HeroTouchView::_zhaohuan},
    {"tail", &HeroTouchView::_tail},
    {"tail/FX_ToweHealthEffect", &HeroTouchView::_fX_ToweHealthEffect},
};

namespace {

// The base point under the column, and the tail's offset from it.
const engine::Vector3 kBasePoint{-GameModel::Width, 0, -1};
// In the view's local units, added only after ToLocal has converted kBasePoint, which is a world
// position.
const engine::Vector2 kTailOffset{-3, 15};

}  // namespace

// ---- binding and wiring

void HeroTouchView::ParseComponent() { Bind(*this, kBindings); }

// Reuses a listener that the layout already carries, so the object never gets a second one from
// here.
void HeroTouchView::ParseComponentExt() {
    engine::GameObject* self = DisplayObject();
    if (!self) return;
    auto* listener = self->GetComponent<BaseLib::UITouchListener>();
    if (!listener) listener = self->AddComponent<BaseLib::UITouchListener>();
    // The handlers stay for the life of the view; they act only through the held hero.
    listener->OnTouchBegin = [this](engine::Vector3 screen, engine::Vector3) { OnTouchBegin(screen); };
    listener->OnTouchMove = [this](engine::Vector3 screen, engine::Vector3) { OnTouchMove(screen); };
    listener->OnTouchEnd = [this](engine::Vector3 screen, engine::Vector3) { OnTouchEnd(screen); };
    // A cancelled touch takes the release path too; otherwise the hero would stay held and the run
    // paused.
    listener->OnTouchCancel = [this](engine::Vector3 screen, engine::Vector3) { OnTouchEnd(screen); };
    // Read before any follow step has moved the head; UpdateTail puts the head back here on the
    // next show.
    if (_head) _headOriginPos = _head->LocalPosition();
}

// ---- show and hide

GameModel* HeroTouchView::LiveRun() const {
    // m_run may point at a run that is already gone, so it is only compared. Disposed is asked of
    // the live pointer, after the two have proved equal.
    GameModel* live = GameModel::Existing();
    return live && live == m_run && !live->Disposed() ? live : nullptr;
}

void HeroTouchView::DoRegisterEvents() {
    // The run that is there at the show; a show without one observes nothing and makes none.
    m_run = GameModel::Existing();
    // Comes after m_run is set, because EventObservers answers through LiveRun and would return an
    // empty list for the null that Hide leaves behind.
    UIBaseView::DoRegisterEvents();
}

std::vector<EventObserver> HeroTouchView::EventObservers() {
    GameModel* run = LiveRun();
    if (!run) return {};
    return {
        {run, GameEvent::UpdateHeadNum, {this, &HeroTouchView::OnHeadNumEvent}},
        {run, GameEvent::ShowInvincible, {this, &HeroTouchView::OnInvincibleEvent}},
        {run, GameEvent::ShowRecover, {this, &HeroTouchView::OnRecoverEvent}},
        {run, GameEvent::ShowHeadEffect, {this, &HeroTouchView::OnHeadEffectEvent}},
    };
}

void HeroTouchView::Refresh(const engine::Args&) {
    // Not awaited, so the timer, the counter and the frame are set up while the tail's sprite may
    // still be loading.
    engine::Fire(UpdateTail());
    AddTimer();
    HideHeadEffect();
    ++m_invincibleCall;  // a frame of the last battle does not hide this one's
    if (_invincible) _invincible->gameObject()->SetActive(false);
    UpdateHeadNum();
}

void HeroTouchView::Hide(bool hideSubView) {
    // The hold ends with the showing: the next battle starts idle, its heroes at their own size.
    DropHold();
    UIBaseView::Hide(hideSubView);
    RemoveTimer();
    if (_head) engine::Tweens::Kill(_head.Get());
    // A wait cut off with its run never reaches the line in FollowTop that clears this flag; left
    // set, it would stop the head from following in the next battle.
    m_followWaiting = false;
    // Cleared last: DropHold needs LiveRun to put the held hero back to scale 1.
    m_run = nullptr;
}

// ---- the pointer

void HeroTouchView::OnTouchBegin(engine::Vector3 screen) {
    GameModel* run = LiveRun();
    Game::BattleManager& bm = Game::BattleManager::Instance();
    const engine::Camera* camera = bm.MainCamera();
    if (!run || !camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(screen);
    const uint32_t mask = engine::LayerMask::GetMask({kHeroLayer});
    if (engine::Physics::Raycast(ray, _hits, kRayLength, mask)) {
        // A collider that belongs to no hero picks nothing.
        if (const Game::Hero* hero = bm.FindHeroByCollider(_hits.collider)) {
            // A hero without fighter data has no uid to hold, so the press counts as a miss.
            if (const Game::FighterDataBase* data = hero->FighterData()) {
                _dragUid = data->UnitUid;
                // Follows the assignment of _dragUid, since SetDragScale finds its hero by that
                // uid.
                SetDragScale(kHoldScale);
            }
        }
    }
    // A press that misses while holding keeps the held hero, and the run stays paused.
    if (_dragUid != 0) run->Pause();
}

void HeroTouchView::OnTouchMove(engine::Vector3 screen) {
    if (_dragUid == 0) return;
    if (GameModel* run = LiveRun()) run->SetHeroDrag(_dragUid, screen);
}

void HeroTouchView::OnTouchEnd(engine::Vector3) {
    // A release with nothing held must not resume the run, which may have been paused for another
    // reason, nor end the guide.
    if (_dragUid != 0) {
        if (GameModel* run = LiveRun()) run->Resume();
        GuideModel* guide = GuideModel::Existing();
        if (guide && guide->IsInitialized() && guide->GetCurrentGuide() == GuideId::DragUnit)
            guide->EndGuide(GuideId::DragUnit, false);
    }
    // The scale goes back before the uid is cleared; with _dragUid at 0 SetDragScale returns at
    // once and the hero would stay enlarged.
    SetDragScale(1);
    _dragUid = 0;
}

// Ends the hold without resuming the run or ending the drag guide; those two belong to OnTouchEnd.
void HeroTouchView::DropHold() {
    if (_dragUid == 0) return;
    SetDragScale(1);
    _dragUid = 0;
}

void HeroTouchView::SetDragScale(float scale) {
    if (_dragUid == 0 || !LiveRun()) return;
    // Looked up by uid on every call instead of keeping a pointer, because the hero can leave the
    // battle while it is held.
    Game::Hero* hero = Game::BattleManager::Instance().GetHeroByUid(_dragUid);
    engine::Transform* node = hero ? hero->UnitTransform.Get() : nullptr;
    if (!node) return;  // the held hero is gone
    engine::TransformTweens::Scale(node, {scale, scale, scale}, 0).LinkTo(*node);
}

// ---- the head following the top hero

void HeroTouchView::AddTimer() {
    // A repeated show without a hide would otherwise overwrite the key of a running timer, which
    // could then no longer be deleted.
    RemoveTimer();
    _timerKey = BaseLib::TimerHeap::AddTimer(0, kFollowIntervalMs, [this] { TimerUpdate(); });
}

void HeroTouchView::RemoveTimer() {
    if (_timerKey != 0) BaseLib::TimerHeap::DelTimer(_timerKey);
    _timerKey = 0;
}

// Goes from world to screen through the battle's main camera, then from screen to this view's
// rectangle through the UI camera if there is one. On false the point must not be used; this
// happens without a root rectangle or main camera, or when the last conversion fails.
bool HeroTouchView::ToLocal(engine::Vector3 world, engine::Vector2& local) const {
    const Game::BattleManager& bm = Game::BattleManager::Instance();
    const engine::RectTransform* rect = RootRect();
    if (!rect || !bm.MainCamera()) return false;
    const engine::Vector3 screen = TransformUtility::WorldToScreenPoint(bm.MainCamera(), world);
    if (bm.UICamera())
        return TransformUtility::ScreenPointToLocalPointInRectangle(rect, {screen.x, screen.y}, bm.UICamera(), local);
    return TransformUtility::ScreenPointToLocalPointInRectangle(rect, {screen.x, screen.y}, local);
}

void HeroTouchView::TimerUpdate() {
    // While a hero is held the column stands still; a step still waiting for its hero starts none.
    if (_dragUid != 0 || m_followWaiting) return;
    GameModel* run = LiveRun();
    if (!run) return;
    engine::Vector2 base;
    if (!ToLocal(kBasePoint, base)) return;
    if (_tail) _tail->gameObject()->transform()->SetLocalPosition({base.x + kTailOffset.x, base.y + kTailOffset.y, 0});
    // Only a positive uid names a hero; anything else is treated as an empty column.
    const int64_t uid = run->GetTopHeroUid();
    Game::Hero* hero = uid > 0 ? Game::BattleManager::Instance().GetHeroByUid(uid) : nullptr;
    if (!hero) {
        // An empty column, or a top uid the battle no longer knows: the head glides to the base.
        PlaceHead(kBasePoint, true);
        return;
    }
    // Set before the call: should FollowTop finish inside Fire, it clears the flag there, and
    // setting it afterwards would leave it true and end the following.
    m_followWaiting = true;
    // The wait belongs to the battle: it ends with the run.
    engine::Fire(run->RunScope(), FollowTop(uid));
}

engine::Task<> HeroTouchView::FollowTop(int64_t uid) {
    const std::weak_ptr<void> alive = Alive();
    Game::Hero* hero = Game::BattleManager::Instance().GetHeroByUid(uid);
    bool ready = false;
    if (hero) ready = co_await hero->Ready();
    if (alive.expired()) co_return;
    m_followWaiting = false;
    // The hero is looked up again because it may have been removed during the wait, which would
    // leave the earlier pointer dangling.
    hero = ready ? Game::BattleManager::Instance().GetHeroByUid(uid) : nullptr;
    const engine::Transform* node = hero ? hero->UnitTransform.Get() : nullptr;
    if (!node) co_return;
    PlaceHead(node->Position(), false);
}

void HeroTouchView::PlaceHead(engine::Vector3 world, bool glide) {
    engine::RectTransform* head = _head.Get();
    engine::Vector2 local;
    if (!head || !ToLocal(world, local)) return;
    const engine::Vector3 target{local.x, local.y + kHeadRise, 0};
    if (!glide) {
        // A glide still running would pull the head away from the position set here.
        engine::Tweens::Kill(head);
        head->SetLocalPosition(target);
        return;
    }
    // The timer asks every 20 ms and a glide lasts 0.5 s, so without this check about 25 steps
    // would each start a tween of their own.
    if (engine::Tweens::IsTweening(head)) return;  // already gliding there
    // The limit is on the squared distance: 1e-4 means closer than 0.01 units, where no new glide
    // is started.
    if ((head->LocalPosition() - target).SqrMagnitude() < 1e-4f) return;
    // Kill and IsTweening find the glide by this target, so it has to be the same head pointer
    // they are given.
    engine::TransformTweens::LocalMove(head, target, kHeadGlideTime).SetTarget(head);
}

// ---- the counter, the frame and the effects

void HeroTouchView::UpdateHeadNum() {
    const GameModel* run = LiveRun();
    const int32_t n = run ? run->GetHeroNum() : 0;
    const ChapterDef* chapter = run ? run->GetChapterDef() : nullptr;
    if (!chapter) {
        // Without a run's chapter the maximum comes from the map, so the counter can still read,
        // for example, 0/5 rather than 0/0.
        const MapModel* map = MapModel::Existing();
        chapter = map && map->IsInitialized() ? map->GetMapChapterDef() : nullptr;
    }
    if (_headNum) _headNum->SetText(std::to_string(n) + "/" + std::to_string(chapter ? chapter->MaxTowerNum : 0));
    // The frame grows by one row per hero: 3 heroes give 3 x 123 + 277 = 646 units of height, an
    // empty column 277.
    if (_invincible)
        _invincible->SetSizeDelta({kFrameWidth, static_cast<float>(n) * kFrameRowHeight + kFrameBaseHeight});
}

void HeroTouchView::ShowHeadEffect(int32_t index) {
    // The position in this array is the index the event carries, from 0 for _baofa to 6 for
    // _zhaohuan; reordering it changes which effect an event shows.
    const std::array<engine::GameObject*, kEffectCount> effects = {_baofa.Get(), _bingdong.Get(), _huifu.Get(),
                                                                   _lianfa.Get(), _sushe.Get(),   _wudi.Get(),
                                                                   _zhaohuan.Get()};
    for (int i = 0; i < kEffectCount; ++i)
        if (effects[static_cast<size_t>(i)]) effects[static_cast<size_t>(i)]->SetActive(i == index);
    // An index outside 0 to 6, such as -1, has already switched every effect off in the loop and
    // ends here.
    if (index < 0 || index >= kEffectCount || !effects[static_cast<size_t>(index)]) return;
    if (auto* figure = effects[static_cast<size_t>(index)]->GetComponentInChildren<engine::SkeletonAnimation>()) {
        // Clearing the tracks first lets the same effect play from its start when it is shown
        // twice in a row; it plays once, without looping.
        figure->State()->ClearTracks();
        figure->State()->SetAnimation(0, "idle", false);
    }
}

void HeroTouchView::HideHeadEffect() {
    for (const auto* effect : {&_baofa, &_bingdong, &_huifu, &_lianfa, &_sushe, &_wudi, &_zhaohuan})
        if (*effect) (*effect)->SetActive(false);
}

void HeroTouchView::OnHeadEffectEvent(const BaseEvent& e) {
    if (const int32_t* index = e.Payload<int32_t>()) ShowHeadEffect(*index);
}

void HeroTouchView::OnInvincibleEvent(const BaseEvent&) {
    if (GameModel* run = LiveRun()) engine::Fire(run->RunScope(), ShowInvincible());
}

void HeroTouchView::OnRecoverEvent(const BaseEvent&) {
    if (GameModel* run = LiveRun()) engine::Fire(run->RunScope(), ShowRecover());
}

engine::Task<> HeroTouchView::ShowInvincible() {
    const std::weak_ptr<void> alive = Alive();
    // Each call remembers its own number. If a second frame starts 3 seconds after the first, the
    // first wait ends at 5 seconds, finds 2 instead of 1 and leaves the frame on; the second hides
    // it at 8 seconds.
    const uint32_t call = ++m_invincibleCall;
    if (_invincible) _invincible->gameObject()->SetActive(true);
    // Battle time: the frame stays while the battle is paused; the wait ends with the run.
    co_await Game::BattleManager::Instance().Delay(kInvincibleSeconds);
    // A later frame (a second revive) hides itself when its own time is up.
    if (alive.expired() || call != m_invincibleCall || !_invincible) co_return;
    _invincible->gameObject()->SetActive(false);
}

// Nothing here switches the effect off after the restart; it stays active until the next recover
// or until UpdateTail runs.
engine::Task<> HeroTouchView::ShowRecover() {
    const std::weak_ptr<void> alive = Alive();
    if (_fX_ToweHealthEffect) _fX_ToweHealthEffect->SetActive(false);
    co_await engine::DelayMs(kRecoverRestartMs);
    if (alive.expired() || !_fX_ToweHealthEffect) co_return;
    _fX_ToweHealthEffect->SetActive(true);  // the effect starts again from its beginning
}

// ---- the tail

std::string HeroTouchView::TailSprite(int32_t type, int32_t mapColor) {
    // The addition binds tighter than the conditional, so the colour is used only for type 0: type
    // 0 with colour 2 gives wall_grounds2, any other type gives wall_wheel.
    return type != 0 ? "wall_wheel" : "wall_grounds" + std::to_string(mapColor);
}

engine::Task<> HeroTouchView::UpdateTail() {
    const std::weak_ptr<void> alive = Alive();
    const MapModel* map = MapModel::Existing();
    const ChapterDef* chapter = map && map->IsInitialized() ? map->GetMapChapterDef() : nullptr;
    // With no chapter known the tail keeps the sprite it has, and the resets below still run.
    if (chapter) co_await SpriteInto(_tail, "Game", TailSprite(chapter->Type, chapter->MapColor), true, alive);
    if (alive.expired()) co_return;
    if (_fX_ToweHealthEffect) _fX_ToweHealthEffect->SetActive(false);
    if (_head) _head->SetLocalPosition(_headOriginPos);
}

}  // namespace Hotfix
