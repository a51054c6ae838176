// A centred row of item icons that a reward view owns: the holder emptied, one ItemIcon made per
// item (awaited one after the other) and shown with (id, count), `spacing` units apart around the
// holder's centre. A refill or Clear gives the earlier icons back to their pool first.
//
// What callers rely on:
// - Fill answers false when the showing that asked (its life token) ended during the loads; the
//   icon being made then goes back at once and nothing more is made.
// - The icons are the row's; the caller may grey or select them after a Fill that answered true.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "Hotfix/Data/Item/ItemData.h"
#include "Hotfix/UI/Icon/ItemIcon.h"
#include "engine/Core/RectTransform.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class IconRow {
public:
    IconRow() = default;
    ~IconRow() { Clear(); }
    IconRow(const IconRow&) = delete;
    IconRow& operator=(const IconRow&) = delete;

    engine::Task<bool> Fill(engine::RectTransform* holder, std::vector<ItemData> items, float spacing, std::weak_ptr<void> alive);
    void Clear();
    const std::vector<std::unique_ptr<ItemIcon>>& Icons() const { return _icons; }
    ItemIcon* First() const { return _icons.empty() ? nullptr : _icons.front().get(); }

private:
    std::vector<std::unique_ptr<ItemIcon>> _icons;
    unsigned _fills = 0;  // a newer Fill makes an older one stop
};

}  // namespace Hotfix
