// Fades and gates a whole subtree of UI elements. Groups multiply down the tree unless a group
// ignores its parents (it then starts a new chain):
//   alpha            the drawn opacity of everything below (0..1); it does not stop touches
//   interactable     false makes the buttons, toggles, fields and scroll views below not react
//   blocksRaycasts   false lets touches pass through every element below to what lies beneath
#pragma once

#include "engine/Core/ComponentT.h"

namespace engine {

class GameObject;

class CanvasGroup : public ComponentT<CanvasGroup> {
public:
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha);  // clamped to 0..1
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on);
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { m_blocksRaycasts = on; }
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { m_ignoreParentGroups = on; }

    // The groups' combined values at an object (its own groups included); 1 / true without groups.
    static float GroupAlpha(const GameObject* go);
    static bool GroupsAllowInteraction(const GameObject* go);
    static bool GroupsBlockRaycasts(const GameObject* go);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace engine
