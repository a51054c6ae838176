// The bag of the role screen: every spare piece (RoleModel::GetEquipList, higher quality first)
// five a row in a scrolling list, or the empty note when there is none. It rebuilds on every show
// of the role screen and on every equipment change, keeping its scroll position.
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "Hotfix/UI/Home/Role/RoleEquipListItem.h"
#include "HotfixFramework/Event/BaseEvent.h"
#include "HotfixFramework/UIWidgets/ListView.h"

namespace Hotfix {

class RoleEquipListView : public ListView {
public:
    static constexpr const char* kLayout = "Role/RoleView_RoleEquipListView";
    static constexpr const char* kRowPath = "Viewport/RoleEquipListItem";

    RoleEquipListView() : ListView(kLayout) {}

    static const ViewBind<RoleEquipListView> kBindings[1];

    static int32_t RowCount(size_t pieces) { return static_cast<int32_t>((pieces + RoleEquipListItem::kPerRow - 1) / RoleEquipListItem::kPerRow); }

    std::vector<EventObserver> EventObservers() override;
    void Refresh(const engine::Args& arg) override;
    void UpdateView();
    const std::vector<int32_t>& Pieces() const { return _pieces; }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    void OnEquipChange(const BaseEvent&) { UpdateView(); }

    RoleEquipListItem* _roleEquipListItem = nullptr;  // the row template, a hidden sub-view
    engine::Ref<engine::GameObject> _empty;
    std::vector<int32_t> _pieces;
};

}  // namespace Hotfix
