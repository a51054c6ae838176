// Overrides the sizes the layout reads for its element (any value left at -1 is not overridden), or
// takes the element out of its parent's layout group altogether (`IgnoreLayout`).
#pragma once

#include "engine/Core/ComponentT.h"
#include "engine/UI/ILayoutElement.h"
#include "engine/UI/UINodeIndex.h"

namespace engine {

// Values left at -1 are passed over by LayoutUtility, which counts only answers of 0 or more, so 0
// is a real override and not a way to unset one. The setters only store their value; the layout
// picks it up the next time it reads the sizes.
class LayoutElement : public ComponentT<LayoutElement>, public ILayoutElement {
public:
    bool IgnoreLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool on) { m_ignoreLayout = on; }
    void SetMinWidth(float v) { m_minWidth = v; }
    void SetMinHeight(float v) { m_minHeight = v; }
    void SetPreferredWidth(float v) { m_preferredWidth = v; }
    void SetPreferredHeight(float v) { m_preferredHeight = v; }
    void SetFlexibleWidth(float v) { m_flexibleWidth = v; }
    void SetFlexibleHeight(float v) { m_flexibleHeight = v; }
    void SetLayoutPriority(int p) { m_layoutPriority = p; }

    float MinWidth() const override { return m_minWidth; }
    float PreferredWidth() const override { return m_preferredWidth; }
    float FlexibleWidth() const override { return m_flexibleWidth; }
    float MinHeight() const override { return m_minHeight; }
    float PreferredHeight() const override { return m_preferredHeight; }
    float FlexibleHeight() const override { return m_flexibleHeight; }
    int LayoutPriority() const override { return m_layoutPriority; }

protected:
    // Two entries are made because they serve two lookups: LayoutElementOverride belongs to the
    // ignore flag, LayoutSource to the sizes. The cast selects the ILayoutElement part, whose
    // address can differ from `this` under multiple inheritance, so OnDisable has to remove with
    // the same kinds and pointers.
    void OnEnable() override {
        UINodeIndex::Add(this, UINodeIndex::Kind::LayoutElementOverride, this);
        UINodeIndex::Add(this, UINodeIndex::Kind::LayoutSource, static_cast<ILayoutElement*>(this));
    }
    void OnDisable() override {
        UINodeIndex::Remove(this, UINodeIndex::Kind::LayoutElementOverride, this);
        UINodeIndex::Remove(this, UINodeIndex::Kind::LayoutSource, static_cast<ILayoutElement*>(this));
    }

private:
    bool m_ignoreLayout = false;
    float m_minWidth = -1, m_minHeight = -1;
    float m_preferredWidth = -1, m_preferredHeight = -1;
    float m_flexibleWidth = -1, m_flexibleHeight = -1;
    // LayoutUtility lets the higher number win, so with 1 this element beats sources that report
    // 0, even where they give a larger size.
    int m_layoutPriority = 1;
};

}  // namespace engine
