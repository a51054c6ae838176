// A test component that records the UI events it gets as "<object>:<event>".
#pragma once

#include <string>
#include <vector>

#include "engine/Core/ComponentT.h"
#include "engine/UI/EventHandlers.h"
#include "engine/UI/PointerEventData.h"

namespace uitest {

// Because it implements the press, click, drag and scroll handlers together, an event of these
// kinds that reaches its object is taken here and does not bubble on to a parent.
class EventRecorder : public engine::ComponentT<EventRecorder>,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler,
                      public engine::IScrollHandler {
public:
    // Shared by all instances, so the entries of several objects form one sequence. The pointer
    // doesn't own the vector: a test sets it and must clear it before the vector goes away. While
    // it is null nothing is logged.
    static inline std::vector<std::string>* s_log = nullptr;
    // One entry for each drag event, in the order of arrival, kept whether or not a log is set.
    std::vector<engine::Vector2> dragPositions;
    // Holds the latest scroll only; a new event overwrites it.
    engine::Vector2 lastScroll;

    // Reads the object's name at the time of the event, so renaming an object changes its later
    // entries.
    void Rec(const char* what) {
        if (s_log) s_log->push_back(gameObject()->Name() + ":" + what);
    }
    void OnPointerDown(engine::PointerEventData&) override { Rec("Down"); }
    void OnPointerUp(engine::PointerEventData&) override { Rec("Up"); }
    void OnPointerClick(engine::PointerEventData&) override { Rec("Click"); }
    void OnBeginDrag(engine::PointerEventData&) override { Rec("BeginDrag"); }
    void OnDrag(engine::PointerEventData& e) override {
        Rec("Drag");
        dragPositions.push_back(e.position);
    }
    void OnEndDrag(engine::PointerEventData&) override { Rec("EndDrag"); }
    void OnScroll(engine::PointerEventData& e) override {
        Rec("Scroll");
        lastScroll = e.scrollDelta;
    }
};

// Only clicks (no drag handler), like a button.
class ClickRecorder : public engine::ComponentT<ClickRecorder>, public engine::IPointerClickHandler {
public:
    // Separate from the logs of the other recorders; a test that mixes them must set each one to
    // the same vector.
    static inline std::vector<std::string>* s_log = nullptr;
    void OnPointerClick(engine::PointerEventData&) override {
        if (s_log) s_log->push_back(gameObject()->Name() + ":Click");
    }
};

// Only drags, like a scroll view.
class DragRecorder : public engine::ComponentT<DragRecorder>,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    // Follows the same rules as the other recorders' logs: not owned, shared by the instances, and
    // null to switch logging off.
    static inline std::vector<std::string>* s_log = nullptr;
    void Rec(const char* what) {
        if (s_log) s_log->push_back(gameObject()->Name() + ":" + what);
    }
    void OnBeginDrag(engine::PointerEventData&) override { Rec("BeginDrag"); }
    void OnDrag(engine::PointerEventData&) override { Rec("Drag"); }
    void OnEndDrag(engine::PointerEventData&) override { Rec("EndDrag"); }
};

}  // namespace uitest
