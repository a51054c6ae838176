/*
 * Makes the UI components known by name and ties layout fields to setters that write into a
 * component instance.
 */
#include "BaseLib/UI/RegisterUIComponents.h"

#include "BaseLib/UI/DragDetector.h"
#include "BaseLib/UI/TMPStyle.h"
#include "BaseLib/UI/TouchListener.h"
#include "BaseLib/UI/UITouchListener.h"
#include "BaseLib/Utils/ShakeEffect.h"
#include "engine/UI/ComponentFields.h"

namespace BaseLib {

void RegisterUIComponents() {
    // The initialiser of a function-local static runs on the first call only, so the registrations
    // happen once and later calls pass straight over them.
    static const bool registered = [] {
        engine::ComponentFields::Register<UITouchListener>("UITouchListener");
        engine::ComponentFields::Register<TouchListener>("TouchListener");
        engine::ComponentFields::Register<DragDetector>("DragDetector");
        // The names stand in the order of the enum values: None 0, Normal 1, Title 2.
        engine::ComponentFields::Register<TMPStyle>("TMPStyle")
            .Enum<TMPStyle::Style>("style", {"None", "Normal", "Title"}, &TMPStyle::SetStyle);
        engine::ComponentFields::Register<ShakeEffect>("ShakeEffect")
            .Field<float>("shakeIntensity", [](ShakeEffect& s, float v) { s.shakeIntensity = v; })
            .Field<float>("shakeSpeed", [](ShakeEffect& s, float v) { s.shakeSpeed = v; });
        return true;
    }();
    (void)registered;
}

}  // namespace BaseLib
