// The hero touch layer of the battle window and the decoration of the hero column. Bound to the
// battle window's child "SafeArea/center/HeroTouchView" (a touch area over the battle field with a
// pointer listener) and shown with the window.
//
// Drag: a press on a hero (a ray from the battle's main camera against the layer "Hero", 100 units)
// holds it, pauses the run and enlarges it (1.15); every move hands the finger's screen point to
// GameModel::SetHeroDrag, which swaps the held hero into the slot under the finger; the release,
// inside or outside the layer, resumes the run, ends the drag guide when it is the current guide and
// puts the hero back to scale 1. A press that hits no hero leaves the layer idle.
//
// The column: the head ("head": the counter "live heroes/chapter maximum", the invincibility frame
// and the seven head effects) follows the top hero every 20 ms, and glides back to the base point
// when the column is empty; the tail ("tail") is the wall of the chapter's ground, under the column.
//
// What callers rely on:
// - Idle or holding one hero; a hide drops the hold (and the hero's enlargement), so a battle never
//   starts holding the hero of the last one.
// - The follow timer runs from show to hide; at most one follow step waits for a hero to be ready at
//   a time, and a waiting step does not start another.
// - The invincibility frame's wait runs on battle time and ends with the run; the recover effect's
//   restart and the tail's sprite load touch nothing once the showing has ended.
// - Observed events are the run's that exists at the show (never one made for it).
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Math/Math.h"
#include "engine/Physics/RaycastHit.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class GameModel;

class HeroTouchView : public UIBaseView {
public:
    static constexpr const char* kLayout = "GameWindow_HeroTouchView";
    static constexpr const char* kHeroLayer = "Hero";
    static constexpr float kRayLength = 100.0f;
    static constexpr float kHoldScale = 1.15f;
    static constexpr int32_t kFollowIntervalMs = 20;
    static constexpr float kInvincibleSeconds = 5.0f;
    static constexpr int32_t kRecoverRestartMs = 100;
    static constexpr float kHeadRise = 30.0f;       // the head sits this far above its hero
    static constexpr float kHeadGlideTime = 0.5f;   // back to the base point when the column is empty
    static constexpr float kFrameWidth = 239.0f;    // the invincibility frame: 239 x (n x 123 + 277)
    static constexpr float kFrameRowHeight = 123.0f;
    static constexpr float kFrameBaseHeight = 277.0f;
    static constexpr int kEffectCount = 7;

    HeroTouchView() : UIBaseView(kLayout) {}

    static const ViewBind<HeroTouchView> kBindings[12];

    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    std::vector<EventObserver> EventObservers() override;
    void DoRegisterEvents() override;

    // ---- the pointer (screen points in pixels)
    void OnTouchBegin(engine::Vector3 screen);
    void OnTouchMove(engine::Vector3 screen);
    void OnTouchEnd(engine::Vector3 screen);
    // The uid of the hero held; 0 when none.
    int64_t DragUid() const { return _dragUid; }

    // ---- the column's decoration
    void UpdateHeadNum();
    void ShowHeadEffect(int32_t index);
    void HideHeadEffect();
    // The tail's sprite for a chapter of `type` and ground colour `mapColor`.
    static std::string TailSprite(int32_t type, int32_t mapColor);
    bool FollowTimerRunning() const { return _timerKey != 0; }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    void OnHeadNumEvent(const BaseEvent&) { UpdateHeadNum(); }
    void OnInvincibleEvent(const BaseEvent&);
    void OnRecoverEvent(const BaseEvent&);
    void OnHeadEffectEvent(const BaseEvent& e);

    // The run observed since the show, while it is the live one.
    GameModel* LiveRun() const;
    void AddTimer();
    void RemoveTimer();
    void TimerUpdate();
    engine::Task<> FollowTop(int64_t uid);
    void PlaceHead(engine::Vector3 world, bool glide);
    bool ToLocal(engine::Vector3 world, engine::Vector2& local) const;
    void SetDragScale(float scale);
    void DropHold();
    engine::Task<> ShowInvincible();
    engine::Task<> ShowRecover();
    engine::Task<> UpdateTail();

    engine::Ref<engine::RectTransform> _head;
    engine::Ref<engine::TextGraphic> _headNum;
    engine::Ref<engine::RectTransform> _invincible;
    engine::Ref<engine::GameObject> _baofa;
    engine::Ref<engine::GameObject> _bingdong;
    engine::Ref<engine::GameObject> _huifu;
    engine::Ref<engine::GameObject> _lianfa;
    engine::Ref<engine::GameObject> _sushe;
    engine::Ref<engine::GameObject> _wudi;
    engine::Ref<engine::GameObject> _zhaohuan;
    engine::Ref<engine::Image> _tail;
    engine::Ref<engine::GameObject> _fX_ToweHealthEffect;
    engine::RaycastHit _hits;  // room for one hit, reused by every press
    int64_t _dragUid = 0;
    engine::Vector3 _headOriginPos;
    uint32_t _timerKey = 0;

    GameModel* m_run = nullptr;     // compared, never followed once it is not the live run
    bool m_followWaiting = false;   // a follow step waits for its hero to be ready
    uint32_t m_invincibleCall = 0;  // the latest invincibility frame shown
};

}  // namespace Hotfix
