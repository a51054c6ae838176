// One row of the role screen's bag: up to five spare pieces (RoleEquipIcon), the pieces at
// positions row x 5 .. row x 5 + 4 of the bag list. A row object of the bag's list view, shown
// with [bag list, row index]; a rebuild of the row replaces its icons.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "Hotfix/UI/Home/Role/RoleEquipIcon.h"
#include "HotfixFramework/UIWidgets/ListItemBase.h"

namespace Hotfix {

class RoleEquipListItem : public ListItemBase {
public:
    static constexpr const char* kLayout = "Role/RoleView_RoleEquipListItem";
    static constexpr int32_t kPerRow = 5;

    RoleEquipListItem() : ListItemBase(kLayout) {}
    ~RoleEquipListItem() override;

    static const ViewBind<RoleEquipListItem> kBindings[1];

    // Arguments: std::vector<int32_t> bag list, boxed int32_t row index.
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    std::shared_ptr<ListItemBase> Clone(engine::GameObject* instance) override { return CloneAs<RoleEquipListItem>(instance); }
    const std::vector<std::unique_ptr<RoleEquipIcon>>& Icons() const { return _icons; }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    void ClearIcons();

    engine::Ref<engine::RectTransform> _content;
    RoleEquipIcon* _roleEquipIcon = nullptr;  // the icon template, a hidden sub-view
    std::vector<int32_t> _list;
    int32_t _idx = 0;
    std::vector<std::unique_ptr<RoleEquipIcon>> _icons;
};

}  // namespace Hotfix
