// The chapter list: the vertical, scrolling road of levels on the main page. Row 0 and row N + 1
// are empty end rows; row i (1..N) shows the i-th level of the level table. When the player lets
// go it comes to rest on the nearest row and tells the main page which level to preview; the main
// page can ask it to scroll back to the current level. Bound to the main page's child
// "SafeArea/ChapterListView" (a scroll view with a drag detector), shown and refreshed with it.
//
// What callers rely on:
// - Rows are kRowHeight tall in a viewport of kViewportHeight, so that the content position y
//   centres row (y - 70) / 400 + 1; SnapRow gives the row a let-go content comes to rest on
//   (nearest, halves to even).
// - A snap on an end row scrolls there and keeps the map and the inertia as they were; on a level
//   row it previews that level and switches inertia off until the next drag. A new drag cancels
//   the pending snap of the previous one.
// - Every wait (the scroll back, the frames of a snap) belongs to the showing: a hide ends it.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "HotfixFramework/UIWidgets/ListView.h"
#include "engine/Math/Math.h"
#include "engine/Routines/CancellationScope.h"
#include "engine/Routines/Task.h"

namespace BaseLib {
class DragDetector;
}

namespace Hotfix {

class ChapterListItem;

class ChapterListView : public ListView {
public:
    static constexpr const char* kName = "Main/MainView_ChapterListView";
    static constexpr const char* kTemplatePath = "Viewport/ChapterListItem";
    static constexpr float kRowHeight = 400;
    static constexpr float kViewportHeight = 1060;
    static constexpr float kSnapOrigin = 70;
    static constexpr float kSnapTime = 0.3f;
    static constexpr float kSettleDistance = 10;

    ChapterListView() : ListView(kName) {}

    // Number of levels + 1: the index of the empty row at the bottom.
    static inline int32_t MaxIdx = 0;

    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    void Dispose() override;

    void ScrollToCurrent(float time);
    void SetUpdateMapAction(std::function<void(int32_t)> action) { _updateMapAction = std::move(action); }
    // The row a content resting at `contentY` snaps to.
    static int32_t SnapRow(float contentY);

    void CheckDragBegin();
    void CheckDragEnd();

    const std::vector<int32_t>& Chapters() const { return _chapterList; }
    ChapterListItem* Template() const { return _chapterListItem; }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    engine::Task<> SettleAndSnap(int32_t dragId);
    engine::Task<> CallMapAfter(float seconds, int32_t level);
    bool FillRow(ListItemBase& item);

    ChapterListItem* _chapterListItem = nullptr;
    std::vector<int32_t> _chapterList;
    engine::Ref<BaseLib::DragDetector> _dragDetector;
    engine::Ref<engine::ScrollRect> _scrollRect;
    int32_t _dragId = 0;
    engine::Vector3 _contentLastPos{};
    std::function<void(int32_t)> _updateMapAction;
    engine::CancellationScope m_waits;  // the snap and the scroll back of the current showing
};

}  // namespace Hotfix
