/*
 * Builds the road of level rows and brings it to rest on a row after each drag. Refresh sizes the
 * list from the level table, fills it through FillRow and scrolls to the current level. A drag
 * passes from CheckDragBegin to CheckDragEnd to SettleAndSnap, which waits until the content
 * slows, scrolls to the nearest row and reports its level through _updateMapAction. The coroutines
 * run in m_waits, which is renewed on Refresh and cancelled on Hide and Dispose.
 */
#include "Hotfix/UI/Home/Main/ChapterListView.h"

#include <cmath>
#include <limits>

#include "BaseLib/UI/DragDetector.h"
#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Config/ChapterConfig.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/UI/Common/ElementShow.h"
#include "Hotfix/UI/Common/ViewBinding.h"
#include "Hotfix/UI/Home/Main/ChapterListItem.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/RectTransform.h"
#include "engine/Math/Random.h"
#include "engine/Routines/Routines.h"
#include "engine/Tweens/Tweens.h"
#include "engine/UI/ScrollRect.h"

namespace Hotfix {

void ChapterListView::ParseComponent() {
    _chapterListItem = AttachSubView<ChapterListItem>(*this, kTemplatePath);
    if (!_chapterListItem) BaseLib::Logger::LogError(std::string("ChapterListView => no row template \"") + kTemplatePath + "\"");
}

void ChapterListView::ParseComponentExt() {
    // Emptied first, so that parsing again does not list the levels twice.
    _chapterList.clear();
    for (const ChapterDef& def : ChapterConfig::GetDefDic()) _chapterList.push_back(def.ID);
    _scrollRect = FindOnSelf<engine::ScrollRect>();
    _dragDetector = FindOnSelf<BaseLib::DragDetector>();
    if (!_dragDetector) {
        BaseLib::Logger::LogError("ChapterListView => the list has no drag detector; it does not snap to rows");
        return;
    }
    _dragDetector->OnDragBegin = [this] { CheckDragBegin(); };
    _dragDetector->OnDragEnd = [this] { CheckDragEnd(); };
}

// Position 70 centres row 1 and each further 400 one more row: y = 650 gives 1.45, rounds to 1 and
// returns row 2. A half goes to the even number, so y = 270 (0.5) returns row 1 and y = 670 (1.5)
// row 3. The result is not limited to existing rows; callers check it.
int32_t ChapterListView::SnapRow(float contentY) {
    const float k = std::nearbyint((contentY - kSnapOrigin) / kRowHeight);
    // Far outside the content: held to the end rows' neighbourhood before the cast.
    const float held = std::fmax(std::fmin(k, 1e6f), -1e6f);
    return static_cast<int32_t>(std::isnan(held) ? 0.0f : held) + 1;
}

// Turns the 1-based row into the 0-based table entry: with 10 levels, row 3 shows entry 2, while
// rows 0 and 11 get -1 and return false.
bool ChapterListView::FillRow(ListItemBase& item) {
    const int32_t index = item.Index();
    const int32_t levels = static_cast<int32_t>(_chapterList.size());
    const bool level = index >= 1 && index <= levels;
    item.Show(engine::MakeArgs(level ? _chapterList[static_cast<size_t>(index - 1)] : int32_t{-1}));
    return level;
}

void ChapterListView::Refresh(const engine::Args&) {
    m_waits.Renew();
    const int32_t levels = static_cast<int32_t>(_chapterList.size());
    // Set before Reload, because the rows read it while they are filled to find the last level.
    MaxIdx = levels + 1;
    Reload(levels + 2, _chapterListItem, [this](ListItemBase& item) { return FillRow(item); }, true);
    ScrollToCurrent(0.1f);
}

void ChapterListView::Hide(bool hideSubView) {
    m_waits.Cancel();
    if (IsShow()) {
        // A scroll still running would go on moving the content of a hidden list.
        if (engine::RectTransform* content = Content()) engine::Tweens::Kill(content);
        // Rows are not shown by a parent's show, so they are hidden here with the list.
        for (const auto& row : ItemLIst())
            if (row) row->Hide(true);
    }
    ListView::Hide(hideSubView);
}

void ChapterListView::Dispose() {
    m_waits.Cancel();
    if (_dragDetector) {
        // Both callbacks hold a plain pointer to this view, so they are removed before it goes.
        _dragDetector->OnDragBegin = nullptr;
        _dragDetector->OnDragEnd = nullptr;
    }
    ListView::Dispose();
}

void ChapterListView::ScrollToCurrent(float time) {
    const MapModel* map = MapModel::Existing();
    if (!map || !map->IsInitialized()) return;
    const int32_t current = map->GetLevel();
    // The level id serves directly as the row index, which relies on the i-th level of the table
    // having id i.
    ScrollToItem(current, time, 0, true);
    // The preview is reported only after the scroll time has passed, and not at all if the list is
    // hidden first.
    m_waits.Run(CallMapAfter(time, current));
}

engine::Task<> ChapterListView::CallMapAfter(float seconds, int32_t level) {
    std::weak_ptr<void> alive = Alive();
    co_await engine::DelayUnscaled(seconds);
    if (alive.expired()) co_return;
    if (_updateMapAction) _updateMapAction(level);
}

void ChapterListView::CheckDragBegin() {
    // The new id makes a SettleAndSnap that still waits for an earlier drag stop at its next
    // frame.
    _dragId = engine::Random::Range(0, std::numeric_limits<int32_t>::max());
    // The last snap on a level row switched inertia off; without this the content would stop dead
    // on release.
    if (_scrollRect) _scrollRect->SetInertia(true);
    if (engine::RectTransform* content = Content()) {
        _contentLastPos = content->LocalPosition();
        engine::Tweens::Kill(content);  // a snap in progress
    }
}

void ChapterListView::CheckDragEnd() {
    if (!IsShow()) return;
    m_waits.Run(SettleAndSnap(_dragId));
}

// Ends its wait once the content moves at most 10 units in a frame: steps of 40, 18 and 9 stop at
// the third. The first comparison is with the position at drag begin, so it measures the whole
// drag.
engine::Task<> ChapterListView::SettleAndSnap(int32_t dragId) {
    std::weak_ptr<void> alive = Alive();
    while (true) {
        co_await engine::NextFrame();
        if (alive.expired() || _dragId != dragId) co_return;  // hidden, or a new drag began
        engine::RectTransform* content = Content();
        if (!content) co_return;
        const engine::Vector3 now = content->LocalPosition();
        const float dx = now.x - _contentLastPos.x, dy = now.y - _contentLastPos.y, dz = now.z - _contentLastPos.z;
        if (std::sqrt(dx * dx + dy * dy + dz * dz) <= kSettleDistance) break;
        _contentLastPos = now;
    }
    engine::RectTransform* content = Content();
    if (!content) co_return;
    const int32_t row = SnapRow(content->LocalPosition().y);
    ScrollToItem(row, kSnapTime, 0, true);
    const int32_t levels = static_cast<int32_t>(_chapterList.size());
    // Keeps the table access in range, as SnapRow can return an end row or one beyond it.
    if (row >= 1 && row <= levels) {
        if (_updateMapAction) _updateMapAction(_chapterList[static_cast<size_t>(row - 1)]);
        // Leftover speed would otherwise carry the content away from the row it is being scrolled
        // to.
        if (_scrollRect) _scrollRect->SetInertia(false);
    }
}

}  // namespace Hotfix
