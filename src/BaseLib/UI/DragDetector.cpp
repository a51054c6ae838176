/*
 * Turns the event system's begin and end drag events into a flag and optional callbacks; the flag
 * changes first, so a callback already sees the new state.
 */
#include "BaseLib/UI/DragDetector.h"

namespace BaseLib {

void DragDetector::OnBeginDrag(engine::PointerEventData&) {
    m_isDragging = true;
    if (OnDragBegin) {
        std::function<void()> f = OnDragBegin;  // the callback may clear its own slot
        f();
    }
}

void DragDetector::OnDrag(engine::PointerEventData&) {}

void DragDetector::OnEndDrag(engine::PointerEventData&) {
    m_isDragging = false;
    if (OnDragEnd) {
        std::function<void()> f = OnDragEnd;
        f();
    }
}

}  // namespace BaseLib
