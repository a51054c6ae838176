// The scrolling list of the screens: a view over a layout with a scroll view (engine::ScrollRect on
// the list's own object, its content the parent of the rows) that shows any number of data rows
// with a small, fixed set of row objects. A subclass creates its row template in ParseComponent (a
// ListItemBase on a template object of the layout, added to SubViewList) and calls Reload.
//
// Rows: the content is anchored across the top edge and is as tall as the rows together; row i is
// placed by its centre, _posHeight[i] below the content's top (so a row layout has its pivot at its
// vertical centre). There are ceiling(view height / smallest row height) + 2 row objects (capped by
// maxShowItems when it is above 0), whatever the number of data rows: a row object without a data
// row is parked 10000 units above the content's top. The content's local and anchored vertical
// positions both serve as the scroll distance, so the layout makes them coincide (the content's
// parent has its pivot at its top edge).
//
// What callers may rely on:
// - The fill callback runs for every row object when it is made and every time it moves to another
//   data row, also for row objects beyond the data (their Index is not below the row count). It
//   answers whether the row has data: a row that has data is opaque, one without is transparent. A
//   callback that throws is logged and its row is transparent.
// - Scrolling makes no objects, and the recycling allocates nothing once its scratch lists have
//   grown: it only moves and refills row objects, and forces a canvas rebuild only when a row moved.
// - The fill and scroll callbacks may reload or dispose the list; the list stops its own pass then.
//   Rows of an earlier load are disposed at the reload and freed in the next frame, so a row's own
//   button handler may reload its list and go on.
// - A reload drops the scroll listeners added with AddScrollHandler.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HotfixFramework/UIBase/UIBaseView.h"
#include "HotfixFramework/UIWidgets/ListItemBase.h"
#include "engine/Core/Object.h"
#include "engine/Math/Math.h"
#include "engine/Routines/CancellationScope.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace Hotfix {

enum class ScrollOrientation : int32_t { Horizontal = 0, Vertical = 1 };

class ListView : public UIBaseView {
public:
    // Fills the row for its Index; answers whether that index has data.
    using OnItemLoadedHandler = std::function<bool(ListItemBase& item)>;
    // The height of a data row, in layout units.
    using ItemHeightHandler = std::function<float(int32_t index)>;
    using ScrollHandler = std::function<void(engine::Vector2 position)>;

    // Where a row object without a data row is parked (above the content's top).
    static constexpr float kParkedPosition = -10000;

    explicit ListView(std::string uiName);

    // Every row as high as the template's rectangle (read each time a height is needed).
    void Reload(int32_t items, ListItemBase* itemTemplate, OnItemLoadedHandler handler, bool isKeep);
    // Rebuilds the rows for `items` data rows; with `isKeep` the content keeps its scroll position,
    // else the list starts at the top. A fill callback of none shows each row with no arguments.
    // Without a scroll view on the list's object the error is logged and nothing is made.
    void Reload(int32_t items, ListItemBase* itemTemplate, ItemHeightHandler itemHeightHandler,
                OnItemLoadedHandler handler, bool isKeep, int32_t maxShowItems);
    // Scrolls so that the row sits in the middle of the view (the last rows as far as the end
    // allows, never above the top), over `time` seconds of scaled time (at once for 0 or less).
    // Unless `ignoreMoveType`, a shown view does not overscroll for the next 100 ms (or until it
    // hides, whichever comes first).
    void ScrollToItem(int32_t idx, float time, float offset, bool ignoreMoveType);
    // Scrolls the row after the first visible one out at the top over 0.2 s when the content is
    // long enough; nothing when there is no such row.
    void ScrollToNextItem();
    // The end of the content meets the bottom of the view, at once; nothing without data rows.
    void ScrollToBottom();
    void AddScrollHandler(ScrollHandler handler);
    // Once the scroll view is known: true lets it scroll vertically only, false stops all dragging.
    void SetTouchEnabled(bool enabled);
    void Hide(bool hideSubView) override;
    void Dispose() override;

    engine::ScrollRect* ScrollView() const { return _scrollView.Get(); }
    engine::RectTransform* Content() const { return _content.Get(); }
    const std::vector<std::shared_ptr<ListItemBase>>& ItemLIst() const { return _itemsList; }
    int32_t ItemCount() const { return static_cast<int32_t>(_posHeight.size()); }
    // The distance from the content's top to row i's centre; kParkedPosition beyond the data.
    float RowPosition(int32_t i) const;

protected:
    void ParseComponent() override {}

    bool _centerOnItem = false;  // set by a subclass before the first Reload: no inertia

private:
    bool CreateItems(int32_t items, ListItemBase* itemTemplate);
    void DestroyItems();
    std::shared_ptr<ListItemBase> MakeItem(ListItemBase& itemTemplate, int32_t index);
    void Fill(ListItemBase& item);
    void MoveItem(int32_t index);
    void OnScroll(engine::Vector2 position);
    void Recycle();
    int32_t SearchFirst(float distance) const;
    float ItemHeight(int32_t index) const;
    float ViewportHeight() const;
    float ContentHeight() const;
    engine::Task<> RestoreElastic(std::weak_ptr<void> alive);
    void RestoreElasticNow();
    engine::Task<> WaitAndSetTouch(std::weak_ptr<void> alive, bool enabled);

    std::vector<ScrollHandler> _onValueChangeHandlers;
    OnItemLoadedHandler _onItemLoaded;
    ItemHeightHandler _itemHeightHandler;
    engine::Ref<engine::ScrollRect> _scrollView;
    float _elasticValue = 0.1f;
    engine::Ref<engine::RectTransform> _viewport;
    engine::Ref<engine::RectTransform> _content;
    ScrollOrientation _scrollOrientation = ScrollOrientation::Vertical;
    std::vector<std::shared_ptr<ListItemBase>> _itemsList;
    bool _isInit = false;
    int32_t _maxShowItems = 0;
    float _itemMinSize = -1;
    std::vector<float> _posHeight;
    engine::Ref<engine::GameObject> _itemIns;
    std::vector<int32_t> _recycleItems;   // scratch: data rows that need a row object
    std::vector<ListItemBase*> _freeItems;  // scratch: row objects free for reuse
    std::vector<int32_t> m_wantedItems;   // scratch: the data rows the view wants
    ListItemBase* m_template = nullptr;   // the template of the current load
    uint32_t m_loadSerial = 0;            // grows at every destroy of the rows
    engine::CancellationScope m_routines;
    bool m_clampedByScroll = false;  // ScrollToItem's clamp is still to be undone
};

}  // namespace Hotfix
