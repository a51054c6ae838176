/*
 * Builds the icon row one awaited icon at a time, with a fill counter that retires an overtaken
 * Fill.
 */
#include "Hotfix/UI/Home/Main/IconRow.h"

#include "BaseLib/UI/UIExtensions.h"

namespace Hotfix {

// Raising the counter makes a Fill still waiting on an icon give it back and stop.
void IconRow::Clear() {
    ++_fills;
    for (std::unique_ptr<ItemIcon>& icon : _icons) ItemIcon::GiveBack(icon);
    _icons.clear();
}

engine::Task<bool> IconRow::Fill(engine::RectTransform* holder, std::vector<ItemData> items, float spacing,
                                 std::weak_ptr<void> alive) {
    Clear();
    const unsigned fill = _fills;
    if (!holder) co_return !alive.expired();
    engine::Ref<engine::RectTransform> parent(holder);
    BaseLib::UIExtensions::RemoveAllChildren(holder, true);
    const float n = static_cast<float>(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        std::unique_ptr<ItemIcon> icon = co_await ItemIcon::Create(parent.Get());
        if (alive.expired() || fill != _fills || !parent) {
            ItemIcon::GiveBack(icon);
            co_return false;
        }
        if (!icon) continue;
        icon->Show(engine::MakeArgs(items[i].CId, items[i].Num));
        // Three items 100 apart land at -100, 0 and 100, two at -50 and 50. A skipped icon leaves
        // its gap.
        icon->SetPosition({(static_cast<float>(i) - (n * 0.5f - 0.5f)) * spacing, 0});
        _icons.push_back(std::move(icon));
    }
    co_return true;
}

}  // namespace Hotfix
