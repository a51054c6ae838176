/*
 * Shows the run's key count and flies a copy of the icon from a world position to the counter for
 * each key event. OnFlyKeyCollect creates the copy, enters it in _flying and starts its tween;
 * Land, called at the end of the flight, counts the key, redraws the number and destroys the copy.
 * Hide empties _flying itself, so a key cut off in flight is not counted.
 */
#include "Hotfix/UI/Game/KeyCollectView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "BaseLib/Utils/TweenModuleExtend.h"
#include "Game/Manager/BattleManager.h"
#include "Hotfix/Data/Game/Event/GameEvent.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/Utils/TransformUtility.h"
#include "engine/Math/Random.h"
#include "engine/Rendering/Camera.h"
#include "engine/Tweens/Tweens.h"

namespace Hotfix {

const ViewBind<KeyCollectView> KeyCollectView::kBindings[2] = {
    {"icon", &KeyCollectView::_icon},
    {"num", &KeyCollectView::_num},
};

std::vector<EventObserver> KeyCollectView::EventObservers() {
    // The run that is there (the battle window opens on a set-up run); never one made for a hide.
    return {EventObserver(GameModel::Existing(), GameEvent::FlyKeyCollect,
                          EventListener(this, &KeyCollectView::OnFlyKeyEvent))};
}

void KeyCollectView::Refresh(const engine::Args& arg) {
    (void)arg;
    UpdateView();
}

// The number is read from the run each time and no count is kept here; without a run it shows 0.
void KeyCollectView::UpdateView() {
    const GameModel* run = GameModel::Existing();
    if (_num) _num->SetText(std::to_string(run ? run->KeyCollectNum : 0));
}

void KeyCollectView::Hide(bool hideSubView) {
    UIBaseView::Hide(hideSubView);
    for (const auto& key : _flying) {
        if (!key) continue;
        // The tween is killed before its object is destroyed. Land is not used here: it would
        // count the key and erase from _flying while this loop walks it.
        engine::Tweens::Kill(key->transform());
        engine::Destroy(key.Get());
    }
    _flying.clear();
}

void KeyCollectView::OnFlyKeyEvent(const BaseEvent& evt) {
    if (const engine::Vector3* pos = evt.Payload<engine::Vector3>()) OnFlyKeyCollect(*pos);
}

void KeyCollectView::OnFlyKeyCollect(engine::Vector3 position) {
    engine::GameObject* self = DisplayObject();
    if (!_icon || !self || !RootRect()) return;
    engine::GameObject* key = engine::Instantiate(_icon->gameObject(), self->transform());
    if (!key) return;
    // The battle's cameras once the battle scene is up; before that the scene's main camera and
    // the window manager's UI camera, so that a key is never drawn through a missing camera.
    Game::BattleManager& bm = Game::BattleManager::Instance();
    const engine::Camera* mainCamera = bm.MainCamera() ? bm.MainCamera() : engine::Camera::Main();
    const engine::Vector3 world = {position.x, position.y, position.z + 0.5f};
    const engine::Vector3 screen = TransformUtility::WorldToScreenPoint(mainCamera, world);
    engine::Vector2 startPos;
    if (bm.UICamera())
        TransformUtility::ScreenPointToLocalPointInRectangle(RootRect(), {screen.x, screen.y}, bm.UICamera(), startPos);
    else
        TransformUtility::ScreenPointToLocalPointInRectangle(RootRect(), {screen.x, screen.y}, startPos);
    key->transform()->SetLocalPosition({startPos.x, startPos.y, 0});
    key->SetActive(true);

    // The icon and its copies are direct children of this view, so the icon's local position can
    // serve as the flight's target without conversion.
    const engine::Vector3 target3 = _icon->LocalPosition();
    const engine::Vector2 targetPos = {target3.x, target3.y};
    const engine::Vector2 dir = {targetPos.x - startPos.x, targetPos.y - startPos.y};
    const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    // Flight time grows with distance until kMaxFlightTime caps it; longer paths are then flown
    // faster.
    const float time = std::min(length / kFlightSpeed, kMaxFlightTime);
    engine::Vector2 control = {(startPos.x + targetPos.x) / 2, (startPos.y + targetPos.y) / 2};
    // Bends the path to a random side by moving its midpoint at right angles by a fifth of the
    // length. From (0, 0) to (100, 0) the midpoint is (50, 0), and the control point becomes (50,
    // -20) or (50, 20).
    if (engine::Random::Value() < 0.5f) {
        control.x += dir.y / 5;
        control.y -= dir.x / 5;
    } else {
        control.x -= dir.y / 5;
        control.y += dir.x / 5;
    }
    _flying.emplace_back(key);
    engine::TweenSequence seq = engine::Tweens::Sequence();
    seq.Insert(0, BaseLib::TweenModuleExtend::DOLocalBezier(key->transform(), time, {startPos.x, startPos.y, 0},
                                                            {control.x, control.y, 0}, {targetPos.x, targetPos.y, 0})
                      .SetEase(engine::Ease::InCubic));
    engine::Ref<engine::GameObject> keyRef(key);
    // Placed at the flight's full duration, so the key lands when the curve ends; the checks cover
    // a view or key that went away before that.
    seq.InsertCallback(time, [this, keyRef, alive = Alive()] {
        if (alive.expired() || !keyRef) return;
        Land(keyRef.Get());
    });
    seq.SetLife(key->Life());
    // Hide kills flights by the key's transform, so the sequence must carry that same target.
    seq.SetTarget(key->transform());
}

void KeyCollectView::Land(engine::GameObject* key) {
    // Counted before UpdateView so that the number drawn includes this key. If no run exists any
    // more nothing is counted, but the copy is still removed.
    if (GameModel* run = GameModel::Existing()) run->CollectKey();
    UpdateView();
    auto it = std::find_if(_flying.begin(), _flying.end(), [key](const auto& r) { return r.Get() == key; });
    if (it != _flying.end()) _flying.erase(it);
    engine::Destroy(key);
}

}  // namespace Hotfix
