// Tells whether the element it sits on (a scroll view) is being dragged: IsDragging is true from
// the event system's begin-drag event to its end-drag event. The drag threshold is the event
// system's; the scroll view on the same object gets the same drag events.
//
// The callbacks are single slots set by code; copies of the component start without any and not
// dragging.
#pragma once

#include <functional>

#include "engine/Core/ComponentT.h"
#include "engine/UI/EventHandlers.h"

namespace BaseLib {

class DragDetector : public engine::ComponentT<DragDetector>,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    DragDetector() = default;
    DragDetector(const DragDetector& o) : engine::ComponentT<DragDetector>(o) {}

    std::function<void()> OnDragBegin;
    std::function<void()> OnDragEnd;

    bool IsDragging() const { return m_isDragging; }

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

private:
    bool m_isDragging = false;
};

}  // namespace BaseLib
