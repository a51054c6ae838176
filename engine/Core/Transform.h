// Position, rotation and scale of a game object, and its place in the hierarchy. Every game object
// has exactly one (a RectTransform for UI objects). World values are computed from the parent chain
// and cached until something above or at this transform changes; reading them does not allocate.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Math/Math.h"
#include "engine/Math/Matrix4x4.h"

namespace engine {

class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    bool IsRect() const { return m_isRect; }  // true for a RectTransform

    // ---- hierarchy ----
    Transform* Parent() const { return m_parent; }
    // Moves under `parent` (nullptr: to the root of the scene the object is in), as the last child.
    // With `worldPositionStays` the world position, rotation and scale are kept (scale as far as a
    // rotated non-uniform parent allows), else the local values. Parenting under itself or a
    // descendant is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;  // nullptr when out of range
    // The descendant at a "/"-separated relative path ("Panel/Button"), inactive ones included;
    // an empty path is this transform. nullptr when there is none.
    Transform* Find(std::string_view path) const;
    Transform* Root() const;
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too
    // Index among the siblings (the scene's root objects for a root).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the sibling range
    void SetAsFirstSibling();
    void SetAsLastSibling();

    // ---- local values ----
    Vector3 LocalPosition() const { return m_localPosition; }
    // A plain transform already dirty (a flying bullet, whose world values nobody reads) only takes
    // the value: inline, without a call.
    void SetLocalPosition(Vector3 p) {
        if (!m_isRect && m_dirty) {
            m_localPosition = p;
            return;
        }
        SetLocalPositionSlow(p);
    }
    Quaternion LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vector3 s);
    Vector3 LocalEulerAngles() const { return m_localRotation.EulerAngles(); }  // degrees, [0, 360)
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    // ---- world values ----
    Vector3 Position() const {
        UpdateWorld();
        return m_localToWorld.GetColumn(3);
    }
    void SetPosition(Vector3 p);
    Quaternion Rotation() const {
        UpdateWorld();
        return m_worldRotation;
    }
    void SetRotation(Quaternion q);
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The product of the local scales up the chain.
    Vector3 LossyScale() const {
        UpdateWorld();
        return m_lossyScale;
    }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    // Turns so that the forward axis points at `worldTarget` and the up axis is near `worldUp`.
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());
    void LookAt(const Transform* target, Vector3 worldUp = Vector3::Up());

    // A number that changes whenever the world values are computed again (after a change here or
    // above), never 0: a cache of something derived from them keeps it and compares.
    uint64_t WorldVersion() const {
        UpdateWorld();
        return m_worldVersion;
    }
    // A number that changes whenever the world rotation, the lossy scale and the matrix apart from
    // its translation column are computed again (a change of the local rotation or scale here or
    // above, a new parent), but not when the transform or one above it only moved; never 0. A
    // cache of something derived from those values alone keeps it and compares.
    uint64_t LinearVersion() const {
        UpdateWorld();
        return m_linearVersion;
    }

    // A watched transform counts every change that may move it in the world (a change here or above,
    // a new parent, its destruction) in one counter shared by all watched transforms: a cache of
    // something derived from a few transforms watches them and keeps the counter, and is current
    // while the counter is unchanged. The count happens when a clean transform turns dirty, so a
    // watcher reads each watched transform's world values once when it fills its cache.
    void SetWatched(bool watched) { m_watched = watched; }
    static uint64_t WatchedChanges() { return s_watchedChanges; }

    const Matrix4x4& LocalToWorldMatrix() const {
        UpdateWorld();
        return m_localToWorld;
    }
    const Matrix4x4& WorldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 p) const { return LocalToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return WorldToLocalMatrix().MultiplyPoint(p); }
    // Rotation only (no scale), as for axes.
    Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Rotation().Inverse() * d; }
    // Rotation and scale, no translation.
    Vector3 TransformVector(Vector3 v) const { return LocalToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(Vector3 v) const { return WorldToLocalMatrix().MultiplyVector(v); }

protected:
    // Hooks for RectTransform.
    virtual void LocalPositionWasSet() {}
    virtual void ParentWasChanged() {}
    // Copies the local values of `src` (a transform of the same kind) for instantiation.
    virtual void CopyLocalFrom(const Transform& src);
    void SetLocalPositionRaw(Vector3 p);  // no hook
    // A dirty transform always has dirty descendants, so the walk stops at the first dirty one.
    void MarkDirty() {
        if (!m_dirty) MarkDirtyWalk();
    }

    bool m_isRect = false;

private:
    friend class GameObject;
    friend class SceneWorld;
    // Reading world values of a clean transform is a flag test; the work is out of line.
    void UpdateWorld() const {
        if (m_dirty) ComputeWorld();
    }
    void ComputeWorld() const;
    void SetLocalPositionSlow(Vector3 p);
    // ComputeWorld for a transform whose rotation, scale and parent's world rotation and scale are
    // as at its last full computation: only the translation column is made again.
    void ComputeTranslation() const;
    void MarkDirtyWalk();  // for a clean transform: marks it and its clean descendants
    // Destroyed (gone for its watchers from now on): counts a change once when watched.
    void NoteKilled();

    // The fields every move and every read touch come first, together (flags, local values,
    // world matrix and rotation); the children and the inverse, rarely needed per step, last.
    Transform* m_parent = nullptr;
    mutable bool m_dirty = true;
    mutable bool m_inverseDirty = true;
    bool m_watched = false;
    // The world rotation, the lossy scale or the matrix apart from its translation column may differ
    // from the last full computation: the local rotation or scale changed, the parent is another or
    // made a full computation itself since (or there was none).
    mutable bool m_linearDirty = true;
    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale = Vector3::One();
    mutable Matrix4x4 m_localToWorld;
    mutable Quaternion m_worldRotation;
    mutable Vector3 m_lossyScale = Vector3::One();
    mutable uint64_t m_worldVersion = 0;
    mutable uint64_t m_linearVersion = 0;  // the world version of the last full computation
    PoolVector<Transform*> m_children;  // pooled: objects come and go in bursts
    mutable Matrix4x4 m_worldToLocal;

    static inline uint64_t s_watchedChanges = 0;
};

}  // namespace engine
