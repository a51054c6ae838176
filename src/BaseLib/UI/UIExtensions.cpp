/*
 * Helpers for working on a transform tree: fading, searching by name, clearing children, changing
 * layers and loading a hero figure under a parent. Most walk the tree directly and finish within
 * the call. AddHeroSpine is a coroutine that waits for a load, so it takes a numbered token per
 * parent in a shared table and checks it afterwards, which lets the latest of several overlapping
 * calls win.
 */
#include "BaseLib/UI/UIExtensions.h"

#include <unordered_map>

#include "BaseLib/ResLoader/ResPathUtils.h"
#include "BaseLib/ResLoader/ResourceManager.h"
#include "BaseLib/Utils/Logger.h"
#include "BaseLib/Utils/ZString.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/LayerMask.h"
#include "engine/Math/Math.h"
#include "engine/Core/Object.h"
#include "engine/Core/RectTransform.h"
#include "engine/Core/Transform.h"
#include "engine/Tweens/Tweens.h"
#include "engine/UI/CanvasGroup.h"

namespace BaseLib {

namespace {

// The latest AddHeroSpine call per parent. Entries live only while a call is under way.
struct SpineCalls {
    // The address serves only as a key and is never dereferenced, so an entry may outlast its
    // parent until the call ends.
    std::unordered_map<const engine::Transform*, uint64_t> latest;
    // One counter for all parents, so no two calls hold the same number; the first call gets 1.
    uint64_t next = 0;
};

SpineCalls& Calls() {
    static SpineCalls s;
    return s;
}

// Takes a call number for the parent; gives the entry up when the call ends (or is dropped) while
// it is still the latest.
class SpineCallToken {
public:
    // A newer call for the same parent overwrites the entry. If call 7 is waiting when call 8
    // starts, the table holds 8, and call 7 finds on waking that it is no longer the latest.
    explicit SpineCallToken(const engine::Transform* parent) : m_parent(parent), m_token(++Calls().next) {
        Calls().latest[parent] = m_token;
    }
    // A copy would carry the same number, and its destructor would erase the entry while the
    // original call is still waiting.
    SpineCallToken(const SpineCallToken&) = delete;
    SpineCallToken& operator=(const SpineCallToken&) = delete;
    ~SpineCallToken() {
        auto& latest = Calls().latest;
        // The number is compared so that an older call ending first leaves the newer call's entry
        // in place.
        if (auto it = latest.find(m_parent); it != latest.end() && it->second == m_token) latest.erase(it);
    }
    bool IsLatest() const {
        auto& latest = Calls().latest;
        auto it = latest.find(m_parent);
        return it != latest.end() && it->second == m_token;
    }

private:
    const engine::Transform* m_parent;
    uint64_t m_token;
};

// Depth first, each parent before its children. The target itself is not tested, and the search
// goes on below a match, so nested objects of the same name are all found.
void CollectTransforms(engine::Transform* target, std::string_view name, std::vector<engine::Transform*>& out) {
    for (int i = 0; i < target->ChildCount(); ++i) {
        engine::Transform* child = target->GetChild(i);
        if (child->gameObject()->Name() == name) out.push_back(child);
        CollectTransforms(child, name, out);
    }
}

void SetLayerRecursively(engine::Transform* t, int layer) {
    t->gameObject()->SetLayer(layer);
    for (int i = 0; i < t->ChildCount(); ++i) SetLayerRecursively(t->GetChild(i), layer);
}

bool ValidLayer(int layer) { return layer >= 0 && layer < engine::LayerMask::kLayerCount; }

}  // namespace

// Without a target the result is an empty sequence and the callback is not called.
engine::TweenSequence UIExtensions::DoFade(engine::Transform* target, float from, float to, float time,
                                           std::function<void()> callback) {
    if (!target) {
        Logger::LogMagenta("UIExtensions.DoFade: no target");
        return {};
    }
    engine::CanvasGroup* group = target->gameObject()->GetOrAddComponent<engine::CanvasGroup>();
    // The tween starts from the value its getter reads, so the start alpha has to be set first; it
    // also shows at once.
    group->SetAlpha(from);
    engine::Tween fade = engine::Tweens::To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); },
                                            to, time)
                             .SetLife(group->Life());
    // The fade is tied to the group, because its lambdas hold a raw pointer to it, and the
    // sequence with the callback is tied to the target.
    engine::TweenSequence seq = engine::Tweens::Sequence();
    seq.SetTarget(target);
    seq.SetLife(target->Life());
    seq.Append(fade);
    if (callback) seq.AppendCallback(std::move(callback));
    return seq;
}

// Returns the first match, depth first, and unlike GetChildrenByName tests the target itself as
// well.
engine::Transform* UIExtensions::GetChildByName(engine::Transform* target, std::string_view name) {
    if (!target) return nullptr;
    if (target->gameObject()->Name() == name) return target;
    for (int i = 0; i < target->ChildCount(); ++i)
        if (engine::Transform* found = GetChildByName(target->GetChild(i), name)) return found;
    return nullptr;
}

std::vector<engine::Transform*> UIExtensions::GetChildrenByName(engine::Transform* target, std::string_view name) {
    std::vector<engine::Transform*> children;
    GetChildrenByName(target, name, children);
    return children;
}

// Appends to the list without clearing it, so results of several calls can be gathered in one
// vector.
void UIExtensions::GetChildrenByName(engine::Transform* target, std::string_view name,
                                     std::vector<engine::Transform*>& children) {
    if (!target) {
        Logger::LogMagenta("UIExtensions.GetChildrenByName: no target");
        return;
    }
    CollectTransforms(target, name, children);
}

void UIExtensions::RemoveAllChildren(engine::Transform* parentTrans, bool collect) {
    if (!parentTrans) {
        Logger::LogMagenta("UIExtensions.RemoveAllChildren: no parent");
        return;
    }
    // The children are noted first because collecting them changes the child list during the loop.
    // References are used since handling one object may end the life of another.
    std::vector<engine::Ref<engine::GameObject>> objects;
    objects.reserve(static_cast<size_t>(parentTrans->ChildCount()));
    for (int i = 0; i < parentTrans->ChildCount(); ++i) objects.emplace_back(parentTrans->GetChild(i)->gameObject());
    // Counts down with an unsigned index: for three objects it visits 2, 1, 0 and then stops
    // before wrapping.
    for (size_t i = objects.size(); i-- > 0;) {
        engine::GameObject* go = objects[i].Get();
        if (!go) continue;
        if (!collect) {
            engine::Destroy(go);
            continue;
        }
        ResourceManager::CollectObj(go, false);
        // The pool may have parked it elsewhere already; an object that is not pooled is destroyed
        // at the end of the frame and leaves the parent now.
        if (objects[i].Alive() && go->transform()->Parent() == parentTrans) go->transform()->SetParent(nullptr, false);
    }
}

bool UIExtensions::IsActive(const engine::GameObject* gameObject) {
    // An object counts as active only when it and each of its ancestors are switched on; null
    // gives false.
    for (engine::Transform* t = gameObject ? gameObject->transform() : nullptr; t; t = t->Parent())
        if (!t->gameObject()->ActiveSelf()) return false;
    return gameObject != nullptr;
}

void UIExtensions::ChangeLayer(engine::Transform* target, std::string_view layerName) {
    const int layer = engine::LayerMask::NameToLayer(layerName);
    if (layer < 0) {
        Logger::LogMagenta("UIExtensions.ChangeLayer: unknown layer " + std::string(layerName));
        return;
    }
    ChangeLayer(target, layer);
}

void UIExtensions::ChangeLayer(engine::Transform* target, int layer) { ChangeLayer(target, layer, true); }

void UIExtensions::ChangeLayer(engine::Transform* target, int layer, bool recursion) {
    if (!target || !ValidLayer(layer)) {
        Logger::LogMagenta("UIExtensions.ChangeLayer: no target or layer " + std::to_string(layer) + " out of range");
        return;
    }
    target->gameObject()->SetLayer(layer);
    if (!recursion) return;
    // The layer was checked above, so the recursive helper does not check it again for each node.
    for (int i = 0; i < target->ChildCount(); ++i) SetLayerRecursively(target->GetChild(i), layer);
}

std::string UIExtensions::HeroSpinePath(int32_t heroId) {
    return ResPathUtils::GetHeroResourcePath(ZString::Format("{0}_spine", heroId));
}

engine::Task<> UIExtensions::AddHeroSpine(engine::RectTransform* parent, int32_t heroId) {
    if (!parent) {
        Logger::LogMagenta("UIExtensions.AddHeroSpine: no parent");
        co_return;
    }
    const engine::Ref<engine::RectTransform> parentRef(parent);
    const SpineCallToken call(parent);
    // The old children go before the load starts, so a load that yields nothing leaves the parent
    // without a figure.
    for (int i = parent->ChildCount(); i-- > 0;) engine::Destroy(parent->GetChild(i)->gameObject());

    engine::GameObject* figure = co_await ResourceManager::ConstructObjAsync(HeroSpinePath(heroId));
    if (!figure) co_return;
    // The raw parent pointer may be dead after the wait, so the reference is asked before the
    // pointer is used below.
    if (!parentRef.Alive() || !call.IsLatest()) {
        // A later call took the parent over, or the parent went: this figure is not wanted.
        ResourceManager::CollectObj(figure, false);
        co_return;
    }
    engine::Transform* t = figure->transform();
    // The parent comes first, then the local values, so the figure sits at the parent's origin,
    // unrotated and at scale 1, whatever the loaded object carried.
    t->SetParent(parent, false);
    t->SetLocalScale(engine::Vector3::One());
    t->SetLocalRotation(engine::Quaternion::Identity());
    t->SetLocalPosition(engine::Vector3::Zero());
}

}  // namespace BaseLib
