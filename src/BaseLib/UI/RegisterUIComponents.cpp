#include "BaseLib/UI/RegisterUIComponents.h"

#include "BaseLib/UI/DragDetector.h"
#include "BaseLib/UI/TMPStyle.h"
#include "BaseLib/UI/TouchListener.h"
#include "BaseLib/UI/UITouchListener.h"
#include "engine/UI/ComponentFields.h"

namespace BaseLib {

void RegisterUIComponents() {
    static const bool registered = [] {
        engine::ComponentFields::Register<UITouchListener>("UITouchListener");
        engine::ComponentFields::Register<TouchListener>("TouchListener");
        engine::ComponentFields::Register<DragDetector>("DragDetector");
        engine::ComponentFields::Register<TMPStyle>("TMPStyle")
            .Enum<TMPStyle::Style>("style", {"None", "Normal", "Title"}, &TMPStyle::SetStyle);
        return true;
    }();
    (void)registered;
}

}  // namespace BaseLib
