// The base of a row view of a list (ListView). A list makes its row objects as copies of one row
// template and gives each a new view of the row's own class through Clone; the list fills a row
// for its Index through the list's fill callback, and a parent's Show never shows a row.
//
//     class TaskListItem : public ListItemBase {
//         std::shared_ptr<ListItemBase> Clone(engine::GameObject* go) override { return CloneAs<TaskListItem>(go); }
//         void Refresh(const engine::Args& arg) override { ListItemBase::Refresh(arg); ... }
//     };
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Math/Math.h"

namespace Hotfix {

class ListItemBase : public UIBaseView {
public:
    explicit ListItemBase(std::string uiName) : UIBaseView(std::move(uiName)) {}

    // The data row this row object shows.
    int32_t Index() const { return m_index; }
    void SetIndex(int32_t index) { m_index = index; }
    // The opacity of the row's canvas group (added to the row's object when missing).
    void SetAlpha(float alpha);
    // The row rectangle's size (the current anchors kept when set) and anchored position.
    engine::Vector2 Size() const;
    void SetSize(engine::Vector2 size);
    engine::Vector2 Position() const;
    void SetPosition(engine::Vector2 position);

    bool AutoShow() override { return false; }
    // Resets the row's local scale to 1; row classes call it first.
    void Refresh(const engine::Args& arg) override;
    // A new row view of this row's class on a new row object; nullptr in the base, so every row
    // class overrides it.
    virtual std::shared_ptr<ListItemBase> Clone(engine::GameObject* instance) {
        (void)instance;
        return nullptr;
    }

protected:
    void ParseComponent() override {}
    // A new Row attached to `instance` (Row has a constructor without arguments).
    template <class Row>
    static std::shared_ptr<ListItemBase> CloneAs(engine::GameObject* instance) {
        auto row = std::make_shared<Row>();
        row->SetDisplayObject(instance);
        return row;
    }

private:
    int32_t m_index = 0;
};

}  // namespace Hotfix
