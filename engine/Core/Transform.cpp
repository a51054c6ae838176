#include "engine/Core/Transform.h"

#include <cstring>

#include "engine/Core/GameObject.h"
#include "engine/Core/SceneWorld.h"

namespace engine {

Transform::Transform() { m_isTransform = true; }
Transform::~Transform() { NoteKilled(); }

void Transform::NoteKilled() {
    if (!m_watched) return;
    m_watched = false;
    ++s_watchedChanges;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    SceneWorld::Get().SetParent(this, parent, worldPositionStays);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return m_children[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    size_t pos = 0;
    while (pos < path.size()) {
        size_t slash = path.find('/', pos);
        std::string_view seg = path.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
        if (!seg.empty()) {
            const Transform* next = nullptr;
            for (const Transform* c : cur->m_children) {
                if (c->gameObject()->Name() == seg) {
                    next = c;
                    break;
                }
            }
            if (!next) return nullptr;
            cur = next;
        }
        if (slash == std::string_view::npos) break;
        pos = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    if (!ancestor) return false;
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const { return SceneWorld::Get().SiblingIndex(this); }
void Transform::SetSiblingIndex(int index) { SceneWorld::Get().SetSiblingIndex(this, index); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::MarkDirtyWalk() {
    m_dirty = true;
    if (m_watched) ++s_watchedChanges;
    // Leaves (most nodes of a unit) and subtrees already dirty cost a flag test, no call.
    for (Transform* c : m_children)
        if (!c->m_dirty) c->MarkDirtyWalk();
}

void Transform::SetLocalPositionRaw(Vector3 p) {
    m_localPosition = p;
    MarkDirty();
}

void Transform::SetLocalPositionSlow(Vector3 p) {
    // Setting the very same bits again (an idle unit each step) changes nothing the world values
    // could show, so a clean transform stays clean and its watchers current. Only plain transforms
    // skip: a RectTransform's hook derives its anchored values from every set.
    if (!m_isRect) {
        if (!m_dirty && std::memcmp(&m_localPosition, &p, sizeof p) == 0) return;
        m_localPosition = p;
        MarkDirty();
        return;
    }
    m_localPosition = p;
    MarkDirty();
    LocalPositionWasSet();
}

void Transform::SetLocalRotation(Quaternion q) {
    m_localRotation = q.Normalized();
    m_linearDirty = true;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    m_localScale = s;
    m_linearDirty = true;
    MarkDirty();
}

void Transform::CopyLocalFrom(const Transform& src) {
    m_localPosition = src.m_localPosition;
    m_localRotation = src.m_localRotation;
    m_localScale = src.m_localScale;
    m_linearDirty = true;
    m_dirty = true;
}

namespace {

// parent * local for a local matrix of a scale and a translation only. It is the full product, term
// for term in the same order (so signed zeros and non-finite values come out as the product gives
// them: a zero of the local matrix times a finite entry is a signed zero, not nothing), written
// without branches, four columns at a time, so that the compiler can keep a row in one register.
void MultiplyUnrotated(const Matrix4x4& p, const Matrix4x4& local, Matrix4x4& out) {
    for (int r = 0; r < 3; ++r) {
        const float a0 = p.m[r][0];
        const float a1 = p.m[r][1];
        const float a2 = p.m[r][2];
        float row[4];
        for (int c = 0; c < 4; ++c) row[c] = a0 * local.m[0][c] + a1 * local.m[1][c] + a2 * local.m[2][c];
        row[3] += p.m[r][3];
        for (int c = 0; c < 4; ++c) out.m[r][c] = row[c];
    }
}

// Unique over all transforms (main thread only), so that a cache copied with its component never
// matches the copy's transform.
uint64_t s_worldVersions = 0;

}  // namespace

// Every unit that moved is updated again at its next read (battle step: a few hundred per step), so
// this stays free of allocation. Most children are not rotated: their local matrix is the scale and
// the translation, exactly what TRS makes of an identity rotation, without the three rotations.
//
// A unit that walks changes the position of its node only: the node and every transform below it
// keep their rotation and scale, and so does each parent (a full computation marks its children).
// Their matrices then differ from the last ones in the translation column alone (the product's
// other columns read no translation), and that column is the very sum the product makes: the rest
// is kept.
void Transform::ComputeWorld() const {
    if (!m_linearDirty) {
        // The parent first: a full computation there marks this one.
        if (m_parent) m_parent->UpdateWorld();
        if (!m_linearDirty) {
            ComputeTranslation();
            return;
        }
    }
    Matrix4x4 local;
    const bool unrotated = m_localRotation == Quaternion::Identity();
    if (unrotated) {
        local.m[0][0] = m_localScale.x;
        local.m[1][1] = m_localScale.y;
        local.m[2][2] = m_localScale.z;
        local.m[0][3] = m_localPosition.x;
        local.m[1][3] = m_localPosition.y;
        local.m[2][3] = m_localPosition.z;
    } else {
        local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
    }
    if (m_parent) {
        m_parent->UpdateWorld();
        if (unrotated)
            MultiplyUnrotated(m_parent->m_localToWorld, local, m_localToWorld);
        else
            m_localToWorld = m_parent->m_localToWorld * local;
        // An unrotated child of an unrotated parent (most nodes of a unit) is unrotated: the
        // product and its normalization would give the identity exactly.
        if (unrotated && m_parent->m_worldRotation == Quaternion::Identity())
            m_worldRotation = Quaternion::Identity();
        else
            m_worldRotation = (m_parent->m_worldRotation * m_localRotation).Normalized();
        m_lossyScale = Vector3::Scale(m_parent->m_lossyScale, m_localScale);
    } else {
        m_localToWorld = local;
        m_worldRotation = m_localRotation;
        m_lossyScale = m_localScale;
    }
    m_linearDirty = false;
    for (Transform* c : m_children) c->m_linearDirty = true;
    m_dirty = false;
    m_inverseDirty = true;
    m_worldVersion = ++s_worldVersions;
    m_linearVersion = m_worldVersion;
}

// The translation column as the full computation makes it: the parent's row times the local
// translation (the local matrix's column 3, the position for TRS and the unrotated matrix alike),
// plus the parent's translation, in the product's order - the parent's MultiplyPoint of the
// position; a root's is its position.
void Transform::ComputeTranslation() const {
    const Vector3 t = m_parent ? m_parent->m_localToWorld.MultiplyPoint(m_localPosition) : m_localPosition;
    m_localToWorld.m[0][3] = t.x;
    m_localToWorld.m[1][3] = t.y;
    m_localToWorld.m[2][3] = t.z;
    m_dirty = false;
    m_inverseDirty = true;
    m_worldVersion = ++s_worldVersions;
}

void Transform::SetPosition(Vector3 p) { SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(p) : p); }

void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(m_parent ? m_parent->Rotation().Inverse() * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetRotation(q);
    SetPosition(p);
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 d = worldTarget - Position();
    if (d.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::LookAt(const Transform* target, Vector3 worldUp) {
    if (target) LookAt(target->Position(), worldUp);
}

const Matrix4x4& Transform::WorldToLocalMatrix() const {
    UpdateWorld();
    if (m_inverseDirty) {
        m_worldToLocal = m_localToWorld.Inverse();
        m_inverseDirty = false;
    }
    return m_worldToLocal;
}

}  // namespace engine
