/*
 * Both a show and an equipment change end in UpdateView, which copies the bag from the role model
 * into _pieces and then hands each row that whole list together with its own index.
 */
#include "Hotfix/UI/Home/Role/RoleEquipListView.h"

#include "Hotfix/Data/Role/Event/RoleEvent.h"
#include "Hotfix/Data/Role/Model/RoleModel.h"

namespace Hotfix {

const ViewBind<RoleEquipListView> RoleEquipListView::kBindings[1] = {
    {"Viewport/empty", &RoleEquipListView::_empty},
};

void RoleEquipListView::ParseComponent() {
    Bind(*this, kBindings);
    _roleEquipListItem = AttachSubView<RoleEquipListItem>(*this, kRowPath);
}

void RoleEquipListView::ParseComponentExt() {
    if (_roleEquipListItem) _roleEquipListItem->Hide(true);
}

std::vector<EventObserver> RoleEquipListView::EventObservers() {
    return {{&RoleModel::Instance(), RoleEvent::EquipChange, {this, &RoleEquipListView::OnEquipChange}}};
}

void RoleEquipListView::Refresh(const engine::Args&) { UpdateView(); }

void RoleEquipListView::UpdateView() {
    _pieces = RoleModel::Instance().GetEquipList();
    // Rounds up, so 11 pieces give (11 + 4) / 5 = 3 rows, with one piece in the last, and an empty
    // bag gives 4 / 5 = 0.
    const int32_t rows = RowCount(_pieces.size());
    if (_empty) _empty->SetActive(_pieces.empty());
    if (!_roleEquipListItem) return;
    Reload(rows, _roleEquipListItem,
           [this, rows](ListItemBase& item) {
               if (item.Index() >= rows) return false;
               item.Show(engine::MakeArgs(_pieces, item.Index()));
               return true;
           },
           true);
}

}  // namespace Hotfix
