// Registers the engine's UI component types (and Camera) with ComponentRegistry and their field
// tables with ComponentFields, under their class names ("Image", "ScrollRect", ...). Layouts calls
// it before its first load; call it yourself before creating these types by name elsewhere.
// Harmless to repeat.
#pragma once

namespace engine {

class UIComponents {
public:
    static void RegisterAll();
};

}  // namespace engine
