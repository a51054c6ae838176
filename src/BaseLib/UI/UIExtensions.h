// Scene-graph operations of the screens and the battle: fading a subtree in or out, finding
// descendants by name, removing all children, asking whether an object is really active, moving a
// subtree to another render layer, and putting a hero's animated figure under a screen element.
//
// Names compare exactly (byte for byte, case-sensitive). GetChildByName tolerates a null target; the
// other operations refuse one (logged with Logger::LogMagenta, nothing done).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Routines/Task.h"
#include "engine/Tweens/TweenSequence.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace BaseLib {

class UIExtensions {
public:
    UIExtensions() = delete;

    // Takes the target's canvas group (adding one when it has none), sets its alpha to `from`, and
    // plays a sequence whose target is `target` (Tweens::Kill(target) stops it): the alpha to `to`
    // over `time` seconds, then `callback` when set. The sequence ends quietly, without the
    // callback, when the target goes first. An inert handle for a null target.
    static engine::TweenSequence DoFade(engine::Transform* target, float from, float to, float time,
                                        std::function<void()> callback = {});
    static engine::TweenSequence DoFadeIn(engine::Transform* target, float time, std::function<void()> callback = {}) {
        return DoFade(target, 0, 1, time, std::move(callback));
    }
    static engine::TweenSequence DoFadeOut(engine::Transform* target, float time, std::function<void()> callback = {}) {
        return DoFade(target, 1, 0, time, std::move(callback));
    }

    // The target itself when its name matches, else the first match depth first in child order
    // (pre-order); nullptr when nothing matches or there is no target.
    static engine::Transform* GetChildByName(engine::Transform* target, std::string_view name);
    // Every descendant with the name, parent before child, in child order; never the target itself.
    static std::vector<engine::Transform*> GetChildrenByName(engine::Transform* target, std::string_view name);
    // The same, appended to `children`.
    static void GetChildrenByName(engine::Transform* target, std::string_view name,
                                  std::vector<engine::Transform*>& children);

    // Handles the direct children from the last to the first: with `collect`, each object goes back
    // to the resource manager's pool (ResourceManager::CollectObj(object, false)) and is detached
    // from the parent; without, each is destroyed (at the end of the frame).
    static void RemoveAllChildren(engine::Transform* parentTrans, bool collect);

    // True when the object's own active flag and that of every ancestor is set; false for null.
    static bool IsActive(const engine::GameObject* gameObject);

    // Sets the render layer of the target and of every descendant. An unknown layer name or a layer
    // outside 0..31 changes nothing.
    static void ChangeLayer(engine::Transform* target, std::string_view layerName);
    static void ChangeLayer(engine::Transform* target, int layer);
    // The target's layer; with `recursion` also that of its whole subtree.
    static void ChangeLayer(engine::Transform* target, int layer, bool recursion);

    // Destroys every child of `parent`, loads the figure "Hero/{heroId}_spine.prefab" through
    // ResourceManager::ConstructObjAsync and puts it under `parent` at local position zero, identity
    // rotation and scale one. Calls on one parent are numbered: only the latest call places its
    // figure, an earlier one that finishes later gives its figure back to the pool, so two quick
    // calls leave one figure. The figure is given back too when `parent` went meanwhile. When the
    // load fails, `parent` stays empty (and an error of the load reaches the awaiter).
    // The default content has a figure for every hero and every card id (cards' ids do not meet
    // heroes', so both share the path): an element with a SkeletonAnimation that names the id's
    // skeleton data and starts "idle", looped; its track 0 takes the screens' other animations.
    static engine::Task<> AddHeroSpine(engine::RectTransform* parent, int32_t heroId);
    // The resource path of a hero's figure.
    static std::string HeroSpinePath(int32_t heroId);
};

}  // namespace BaseLib
