/*
 * Turns received items into flying pictures in three stages. FlyItem picks the kinds and loads
 * each sprite, FlyIcon creates the copies and bursts them apart, and the end of the burst starts
 * DoFly, which streams them to the counter and destroys them. The class keeps no list of flights:
 * both sequences carry the parent as their target, and the copies are found again by name among
 * the parent's children, which is how Stop and CopiesInFlight work.
 */
#include "Hotfix/UI/Icon/ItemFly.h"

#include <cmath>

#include "BaseLib/SpriteAtlas/SpriteAtlasMgr.h"
#include "Hotfix/Config/ItemConfig.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/UI/Home/HomeTopView.h"
#include "Hotfix/UI/Home/HomeWindow.h"
#include "Hotfix/Utils/TransformUtility.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/LayerMask.h"
#include "engine/Core/RectTransform.h"
#include "engine/Math/Random.h"
#include "engine/Tweens/TransformTweens.h"
#include "engine/Tweens/Tweens.h"
#include "engine/Tweens/TweenSequence.h"
#include "engine/UI/Image.h"

namespace Hotfix {

namespace {

// The sequences of one parent's flights are killed by this identity (the parent itself).
const void* FlightTarget(const engine::RectTransform* uiParent) { return uiParent; }

}  // namespace

UIUtils::Sound ItemFly::SoundOf(int32_t itemId) {
    switch (itemId) {
        case ItemID::Gold: return UIUtils::Sound::Gold;
        case ItemID::Diamond: return UIUtils::Sound::Diamond;
        case ItemID::Ticket: return UIUtils::Sound::ItemGet;
        default: return UIUtils::Sound::None;
    }
}

// The curve passes through a at t = 0, b at t = 0.5 and c at t = 1.
engine::Vector3 ItemFly::CatmullRom3(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, float t) {
    // Two segments (a-b, b-c) with the end points doubled as their outer controls.
    auto segment = [](engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, float u) {
        const float u2 = u * u, u3 = u2 * u;
        auto axis = [&](float v0, float v1, float v2, float v3) {
            // The Catmull-Rom polynomial for one axis: u = 0 gives v1 and u = 1 gives v2, while v0
            // and v3 only shape the bend. Neighbouring segments therefore meet exactly at b.
            return 0.5f * (2 * v1 + (-v0 + v2) * u + (2 * v0 - 5 * v1 + 4 * v2 - v3) * u2 + (-v0 + 3 * v1 - 3 * v2 + v3) * u3);
        };
        return engine::Vector3{axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y), axis(p0.z, p1.z, p2.z, p3.z)};
    };
    // The clamp keeps the point on the curve for any t. After it, t = 0.25 is halfway along a-b (u
    // = 0.5) and t = 0.75 halfway along b-c.
    t = std::fmin(std::fmax(t, 0.0f), 1.0f);
    if (t < 0.5f) return segment(a, a, b, c, t * 2);
    return segment(a, b, c, c, t * 2 - 1);
}

engine::Task<> ItemFly::FlyItem(engine::RectTransform* uiParent, engine::Vector3 startPos, std::vector<ItemData> items,
                                std::function<void()> completeCallback, std::weak_ptr<void> owner) {
    // Held as a Ref because the parent may be destroyed during a load; a raw pointer could not
    // show that.
    engine::Ref<engine::RectTransform> parent(uiParent);
    bool taken[3] = {false, false, false};
    for (const ItemData& entry : items) {
        // The range test must come before the index, since taken has a slot only for ids 1 to 3.
        // Gold, gold, ticket gives two flights: the second gold finds slot 0 already taken.
        if (entry.CId < ItemID::Gold || entry.CId > ItemID::Ticket || taken[entry.CId - 1]) continue;
        taken[entry.CId - 1] = true;
        const ItemDef* def = ItemConfig::Get(entry.CId);
        if (!def) continue;
        // Only the id is carried across the load. The row is looked up again afterwards, so the
        // pointer obtained before the wait is not used after it.
        const int32_t id = def->ID;
        std::shared_ptr<const engine::Sprite> sprite = co_await BaseLib::SpriteAtlasMgr::Instance().LoadSprite(kAtlas, def->Icon);
        // The bar may have hidden (or gone) while the picture loaded: that flight is dropped.
        if (owner.expired() || !parent) co_return;
        const ItemDef* row = ItemConfig::Get(id);
        // The callback is copied, not moved, because later kinds need it too. Kinds load in turn,
        // so this flight is already under way when the next kind's load begins.
        if (row) FlyIcon(parent.Get(), startPos, *row, std::move(sprite), completeCallback);
    }
}

engine::Vector2 ItemFly::GetFlyIconPosition(engine::RectTransform* uiParent, int32_t itemId) {
    HomeWindow* home = HomeWindow::Instance;
    HomeTopView* bar = home ? home->GetHomeTopView() : nullptr;
    if (!uiParent || !bar) return {0, 0};
    engine::Vector3 world;
    switch (itemId) {
        case ItemID::Ticket: world = bar->GetTicketPosition(); break;
        case ItemID::Diamond: world = bar->GetDiamondPosition(); break;
        case ItemID::Gold: world = bar->GetGoldIconPosition(); break;
        default: return {0, 0};
    }
    // World to screen and back into the parent, both through the UI camera.
    const engine::Vector2 screen = TransformUtility::UGUIWorldToScreenPoint(world);
    engine::Vector2 local{0, 0};
    TransformUtility::ScreenPointToLocalPointInRectangle(uiParent, screen, local);
    return local;
}

void ItemFly::FlyIcon(engine::RectTransform* uiParent, engine::Vector3 startPos, const ItemDef& item,
                      std::shared_ptr<const engine::Sprite> sprite, std::function<void()> completeCallback) {
    if (!uiParent) return;
    // The upper bound is exclusive, so the + 1 makes 8 copies possible.
    const int32_t n = engine::Random::Range(kMinCopies, kMaxCopies + 1);
    // Worked out once, before the burst; a counter that moves later does not change where the
    // copies land.
    const engine::Vector2 target = GetFlyIconPosition(uiParent, item.ID);
    const int uiLayer = engine::LayerMask::NameToLayer("UI");
    Copies copies;
    for (int32_t i = 0; i < n; ++i) {
        engine::GameObject* copy = engine::GameObject::CreateUI(kCopyName, uiParent);
        auto* image = copy->AddComponent<engine::Image>();
        image->SetSprite(sprite);
        image->SetType(engine::Image::Type::Simple);
        image->SetRaycastTarget(false);
        if (sprite) image->SetNativeSize();
        // An unknown layer name gives a negative number, and the copy then keeps its own layer.
        if (uiLayer >= 0) copy->SetLayer(uiLayer);
        copy->transform()->SetLocalScale({kCopyScale, kCopyScale, kCopyScale});
        copy->transform()->SetLocalPosition(startPos);
        copies.emplace_back(copy);
    }
    const UIUtils::Sound sound = SoundOf(item.ID);
    engine::TweenSequence burst = engine::Tweens::Sequence();
    for (size_t i = copies.size(); i-- > 0;) {
        engine::Transform* t = copies[i]->transform();
        float x = 0, y = 0;
        engine::Random::InsideUnitCircle(x, y);
        const engine::Vector3 from = t->LocalPosition();
        // Join runs all the moves at the same time. A random point (0.5, -0.2) in the unit circle
        // shifts its copy by (65, -26).
        burst.Join(engine::TransformTweens::LocalMove(t, {from.x + x * kBurstRadius, from.y + y * kBurstRadius, from.z}, kBurstTime)
                       .SetEase(engine::Ease::OutElastic)
                       .LinkTo(*copies[i]));
    }
    engine::Ref<engine::RectTransform> parent(uiParent);
    // The lambda holds weak handles, so it tests the parent before use. If the parent is gone, its
    // copies went with it and the second stage does not start.
    burst.OnComplete([parent, copies, target, sound, completeCallback] {
        if (!parent) return;
        DoFly(parent.Get(), copies, {target.x, target.y, 0}, sound, completeCallback);
    });
    // This target lets Stop find the burst; once the burst is killed, its completion cannot start
    // DoFly.
    burst.SetTarget(FlightTarget(uiParent));
}

void ItemFly::DoFly(engine::RectTransform* uiParent, Copies copies, engine::Vector3 toPos, UIUtils::Sound sound,
                    std::function<void()> completeCallback) {
    engine::TweenSequence flight = engine::Tweens::Sequence();
    float at = 0;
    for (size_t i = copies.size(); i-- > 0;) {
        // A copy that is gone is passed over without using up a time slot, so the stream has no
        // hole.
        if (!copies[i]) continue;
        engine::Transform* t = copies[i]->transform();
        const engine::Vector3 from = t->LocalPosition();
        // The middle point lies within 80 units of the copy's own place on each axis, so the bend
        // comes near the start and each copy takes a different path.
        const engine::Vector3 via{from.x + engine::Random::Range(-kPathSpread, kPathSpread),
                                  from.y + engine::Random::Range(-kPathSpread, kPathSpread), from.z};
        engine::Ref<engine::Transform> ref(t);
        engine::Tween path = engine::Tweens::FromTo(
                                 [ref, from, via, toPos](float u) {
                                     if (ref) ref->SetLocalPosition(CatmullRom3(from, via, toPos, u));
                                 },
                                 0.0f, 1.0f, kPathTime)
                                 .SetEase(engine::Ease::InQuad)
                                 .LinkTo(*copies[i]);
        if (sound != UIUtils::Sound::None) path.OnComplete([sound] { UIUtils::PlaySound(sound); });
        // Starts are 0.1 s apart and each path takes 0.3 s: 8 copies start at 0 to 0.7 s and the
        // last lands at 1.0 s.
        flight.Insert(at, path);
        at += kPathGap;
        // Outside the sequence: every copy grows back to full size in the first 0.3 s.
        engine::TransformTweens::Scale(t, {1, 1, 1}, kPathTime).LinkTo(*copies[i]);
    }
    flight.OnComplete([copies, completeCallback] {
        // The copies are destroyed before the callback runs, so CopiesInFlight no longer counts
        // them when the caller is told.
        DestroyObjectList(copies);
        if (completeCallback) completeCallback();
    });
    flight.SetTarget(FlightTarget(uiParent));
}

void ItemFly::DestroyObjectList(const Copies& copies) {
    // The index is unsigned, so it is tested before it is decreased: the loop ends after index 0
    // and does not run for an empty list.
    for (size_t i = copies.size(); i-- > 0;)
        if (copies[i]) engine::Destroy(copies[i].Get());
}

void ItemFly::Stop(engine::RectTransform* uiParent) {
    if (!uiParent) return;
    // Reaches the burst and flight sequences. The growing tweens are outside them, but are linked
    // to the copies destroyed below.
    engine::Tweens::Kill(FlightTarget(uiParent));
    // Runs backwards so that a child leaving the list does not shift those still to be visited.
    for (int i = uiParent->ChildCount(); i-- > 0;) {
        engine::GameObject* child = uiParent->GetChild(i)->gameObject();
        // The name test spares the parent's other children, and the second test avoids destroying
        // a copy twice.
        if (child->Name() == kCopyName && !child->IsBeingDestroyed()) engine::Destroy(child);
    }
}

int32_t ItemFly::CopiesInFlight(const engine::RectTransform* uiParent) {
    if (!uiParent) return 0;
    int32_t n = 0;
    for (int i = 0; i < uiParent->ChildCount(); ++i) {
        const engine::GameObject* child = uiParent->GetChild(i)->gameObject();
        // A copy marked for destruction may still be listed as a child, so it is left out of the
        // count.
        if (child->Name() == kCopyName && !child->IsBeingDestroyed()) ++n;
    }
    return n;
}

}  // namespace Hotfix
