// Flying rewards: received gold, gems and tickets visibly fly into the home top bar's counters. A
// handful of copies of the item's picture (6 to 8) burst out around a start point, then stream one
// after another along short curved paths to the counter, each playing the item's pickup sound when
// it arrives. Only gold (1), gems (2) and tickets (3) fly, the first entry of each kind, whatever
// its count; every other entry, and an id without an item row, is skipped silently.
//
// What callers rely on:
// - Targets are the counters' icons as the player sees them: the icon's world point is taken to
//   the screen through the UI camera and from there into the parent's local space through the UI
//   camera, so the copies land on the icons whatever the parent's place.
// - A flight belongs to its owner's showing (`owner`, a view's life token): a sprite that arrives
//   after the owner hid starts nothing, and the owner ends running flights with Stop(uiParent),
//   which kills their tweens and destroys their copies without calling the completion.
// - `completeCallback` runs once per kind that flies (up to three times), never when nothing flies.
// - Copies are plain images named kCopyName, made for each flight and destroyed at its end (or
//   with their parent); nothing is pooled.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Hotfix/Data/Item/ItemData.h"
#include "Hotfix/Utils/UIUtils.h"
#include "engine/Core/Object.h"
#include "engine/Math/Math.h"
#include "engine/Routines/Task.h"
#include "engine/UI/Sprite.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace Hotfix {

struct ItemDef;

class ItemFly {
public:
    ItemFly() = delete;

    static constexpr const char* kCopyName = "ItemFlyCopy";
    static constexpr const char* kAtlas = "Icon";
    static constexpr int32_t kMinCopies = 6;
    static constexpr int32_t kMaxCopies = 8;
    static constexpr float kBurstRadius = 130;
    static constexpr float kBurstTime = 0.5f;
    static constexpr float kPathSpread = 80;
    static constexpr float kPathTime = 0.3f;
    static constexpr float kPathGap = 0.1f;
    static constexpr float kCopyScale = 0.8f;

    using Copies = std::vector<engine::Ref<engine::GameObject>>;

    // Starts the flights of `items` from `startPos` (local to `uiParent`); not awaited by callers.
    static engine::Task<> FlyItem(engine::RectTransform* uiParent, engine::Vector3 startPos, std::vector<ItemData> items,
                                  std::function<void()> completeCallback, std::weak_ptr<void> owner);
    // The counter of `itemId` (1, 2, 3) in `uiParent`'s local space; the zero point for any other id
    // or without a home top bar.
    static engine::Vector2 GetFlyIconPosition(engine::RectTransform* uiParent, int32_t itemId);
    // The copies and their burst; DoFly follows when the burst ends.
    static void FlyIcon(engine::RectTransform* uiParent, engine::Vector3 startPos, const ItemDef& item,
                        std::shared_ptr<const engine::Sprite> sprite, std::function<void()> completeCallback);
    static void DoFly(engine::RectTransform* uiParent, Copies copies, engine::Vector3 toPos, UIUtils::Sound sound,
                      std::function<void()> completeCallback);
    // Destroys the copies, last first.
    static void DestroyObjectList(const Copies& copies);
    // Ends every flight under `uiParent` at once: no landing, no sound, no completion.
    static void Stop(engine::RectTransform* uiParent);
    // Copies in the air under `uiParent`.
    static int32_t CopiesInFlight(const engine::RectTransform* uiParent);
    // The arrival sound of an item id: Gold, Diamond, ItemGet for 1, 2, 3; None otherwise.
    static UIUtils::Sound SoundOf(int32_t itemId);
    // The point at `t` (0..1) of the Catmull-Rom curve through three points.
    static engine::Vector3 CatmullRom3(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, float t);
};

}  // namespace Hotfix
