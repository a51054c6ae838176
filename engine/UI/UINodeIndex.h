// Engine-internal: the UI components of each object that are enabled on an active object, kept up to
// date by the components' OnEnable / OnDisable, so that the hit test and the layout pass find them
// without searching every object's component list.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

class Canvas;
class CanvasGroup;
class Component;
class GameObject;
class Graphic;
class ILayoutElement;
class LayoutElement;

struct UINodeInfo {
    static constexpr int kMaxLayoutElements = 6;
    Graphic* graphic = nullptr;  // the first enabled graphic
    CanvasGroup* group = nullptr;
    const Component* clipper = nullptr;
    LayoutElement* layoutElement = nullptr;
    std::array<ILayoutElement*, kMaxLayoutElements> layout{};
    int layoutCount = 0;
    bool hiddenCanvas = false;  // a canvas switched off: nothing below it is drawn or hit
    bool Empty() const { return !graphic && !group && !clipper && !layoutElement && layoutCount == 0 && !hiddenCanvas; }
};

class UINodeIndex {
public:
    enum class Kind { Graphic, Group, Clipper, LayoutElementOverride, LayoutSource, HiddenCanvas };
    // nullptr when the object has none of these components enabled.
    static const UINodeInfo* Find(const GameObject* go);
    static void Add(Component* c, Kind kind, void* typed);
    static void Remove(Component* c, Kind kind, void* typed);
};

}  // namespace engine
