// The layout pass. Layout groups and size fitters register while enabled; a pass over them:
//   1. CalculateLayoutInputHorizontal of the groups, deepest first (children are summed before
//      their parents)
//   2. SetLayoutHorizontal of the controllers, top-down (self controllers first on one object)
//   3. and 4. the same for the vertical axis (heights may depend on the widths just set, e.g. wrapped
//      text)
// Canvas updates run the whole pass (see Canvas); ForceRebuildLayoutImmediate runs it for the
// controllers under one rectangle now. The pass is cheap when nothing changed: values equal to the
// current ones are not set again.
#pragma once

namespace engine {

class Component;
class ILayoutController;
class ILayoutElement;
class RectTransform;

class LayoutRebuilder {
public:
    static void RunAll();
    static void ForceRebuildLayoutImmediate(RectTransform* root);

    // For the controllers themselves (OnEnable / OnDisable).
    static void Register(Component* owner, ILayoutController* controller, ILayoutElement* element);
    static void Unregister(Component* owner);
};

}  // namespace engine
