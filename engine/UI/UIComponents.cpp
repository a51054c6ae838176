/*
 * Links the names of component types and their fields to C++ setters, so that a component can be
 * created and filled from named values. RegisterAll runs Register once; Register opens one table
 * per type and chains its fields onto it. The templates add the fields that related types share,
 * and they nest: TextFields includes GraphicFields, and LinearGroupFields includes GroupFields, so
 * a type calls only the most specific one. Entries are plain setters except where a value has to
 * be converted, merged into a larger block or set without notifying listeners.
 */
#include "engine/UI/UIComponents.h"

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Animation/ParticleSystem.h"
#include "engine/Animation/SkeletonAnimation.h"
#include "engine/Rendering/Camera.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/ComponentFields.h"
#include "engine/UI/ContentSizeFitter.h"
#include "engine/UI/Dropdown.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/GridLayoutGroup.h"
#include "engine/UI/HorizontalLayoutGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputField.h"
#include "engine/UI/LayoutElement.h"
#include "engine/UI/Mask.h"
#include "engine/UI/Outline.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/RichText.h"
#include "engine/UI/SafeArea.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Shadow.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "engine/UI/ToggleGroup.h"
#include "engine/UI/VerticalLayoutGroup.h"

namespace engine {

namespace {

// Shared by text alignment and the child alignment of layout groups. Enum gets only names and a
// setter, no numbers, so a name's position is its link to the enumerator: "MiddleCenter" is entry
// 4 counting from 0, and a name inserted before it would shift it to 5. The vector is built during
// static initialisation, so RegisterAll must not be called from another source file's static
// initialiser, where it could still be empty.
const std::vector<std::string> kTextAnchors = {"UpperLeft",  "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                               "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};

// T has to derive from Graphic, since the setters are Graphic's members called on a T. The builder
// is taken by reference so that the caller can go on adding its own fields to the same table.
template <class T>
void GraphicFields(FieldTableBuilder<T>& b) {
    b.Field("color", &Graphic::SetColor)
        .Field("raycastTarget", &Graphic::SetRaycastTarget)
        .Field("material", &Graphic::SetMaterial);
}

// For types derived from TextGraphic. Line spacing is left to the callers, because Text and
// RichText each bring their own setter for it.
template <class T>
void TextFields(FieldTableBuilder<T>& b) {
    GraphicFields(b);
    b.Field("text", &TextGraphic::SetText)
        .Field("font", &TextGraphic::SetFont)
        .Field("fontSize", &TextGraphic::SetFontSize)
        .Enum("alignment", kTextAnchors, &TextGraphic::SetAlignment)
        .Field("richText", &TextGraphic::SetRichTextEnabled);
}

// Colours and sprites sit inside two blocks, ColorBlock and SpriteState, that the component hands
// out and takes back whole. The helpers below turn a one-member edit into a setter for the whole
// component, so each member can be a field of its own.
template <class T>
void SelectableFields(FieldTableBuilder<T>& b) {
    using S = std::shared_ptr<const Sprite>;
    // Takes a captureless lambda as a function pointer and wraps it. The pointer is captured by
    // copy, so the result stays usable after this template has returned. Returning a std::function
    // with a spelled-out signature also lets Field work out the value type without naming it.
    auto colors = [](void (*edit)(ColorBlock&, Color)) {
        return std::function<void(T&, Color)>([edit](T& t, Color c) {
            // Works on a copy of the current block and writes it back, so the members set earlier
            // survive. With normalColor set first and pressedColor second, the second call reads a
            // block that already holds the new normalColor; starting from a fresh ColorBlock would
            // reset it.
            ColorBlock cb = t.Colors();
            edit(cb, c);
            t.SetColors(cb);
        });
    };
    // The same read, edit and write back for the sprite block. The sprite is a shared pointer,
    // moved along to avoid needless reference counting.
    auto sprites = [](void (*edit)(SpriteState&, S)) {
        return std::function<void(T&, S)>([edit](T& t, S s) {
            SpriteState ss = t.GetSpriteState();
            edit(ss, std::move(s));
            t.SetSpriteState(ss);
        });
    };
    // The "template" keyword before Reference and Field<float> is required because the type of b
    // depends on T; without it the "<" would be parsed as a comparison.
    b.Field("interactable", &Selectable::SetInteractable)
        .Enum("transition", {"None", "ColorTint", "SpriteSwap", "Animation"}, &Selectable::SetTransition)
        .template Reference<Graphic>("targetGraphic", &Selectable::SetTargetGraphic, "Graphic")
        .Field("normalColor", colors([](ColorBlock& cb, Color c) { cb.normalColor = c; }))
        .Field("highlightedColor", colors([](ColorBlock& cb, Color c) { cb.highlightedColor = c; }))
        .Field("pressedColor", colors([](ColorBlock& cb, Color c) { cb.pressedColor = c; }))
        .Field("selectedColor", colors([](ColorBlock& cb, Color c) { cb.selectedColor = c; }))
        .Field("disabledColor", colors([](ColorBlock& cb, Color c) { cb.disabledColor = c; }))
        .template Field<float>("colorMultiplier", [](T& t, float v) {
            // A bare lambda has no signature to deduce from, which is why these two numeric fields
            // name float explicitly. They share the block with the colours, so they too must start
            // from the current one.
            ColorBlock cb = t.Colors();
            cb.colorMultiplier = v;
            t.SetColors(cb);
        })
        .template Field<float>("fadeDuration", [](T& t, float v) {
            ColorBlock cb = t.Colors();
            cb.fadeDuration = v;
            t.SetColors(cb);
        })
        .Field("highlightedSprite", sprites([](SpriteState& s, S v) { s.highlightedSprite = std::move(v); }))
        .Field("pressedSprite", sprites([](SpriteState& s, S v) { s.pressedSprite = std::move(v); }))
        .Field("selectedSprite", sprites([](SpriteState& s, S v) { s.selectedSprite = std::move(v); }))
        .Field("disabledSprite", sprites([](SpriteState& s, S v) { s.disabledSprite = std::move(v); }));
}

// Holds just what the linear groups and the grid have in common.
template <class T>
void GroupFields(FieldTableBuilder<T>& b) {
    b.Field("padding", &LayoutGroup::SetPadding).Enum("childAlignment", kTextAnchors, &LayoutGroup::SetChildAlignment);
}

// Spacing belongs here and not in GroupFields, because the grid has a spacing setter of its own.
template <class T>
void LinearGroupFields(FieldTableBuilder<T>& b) {
    GroupFields(b);
    using G = HorizontalOrVerticalLayoutGroup;
    b.Field("spacing", &G::SetSpacing)
        .Field("childForceExpandWidth", &G::SetChildForceExpandWidth)
        .Field("childForceExpandHeight", &G::SetChildForceExpandHeight)
        .Field("childControlWidth", &G::SetChildControlWidth)
        .Field("childControlHeight", &G::SetChildControlHeight)
        .Field("reverseArrangement", &G::SetReverseArrangement);
}

// The strings are the lookup keys, so renaming a setter is harmless while renaming a string breaks
// whatever uses the old name. Where one setter takes two values, as SetStartingAnimation does for
// SkeletonAnimation, each field reads the other value back from the component and passes it along:
// setting "loop" hands over the current animation name again, so the two can be set in either
// order.
void Register() {
    // viewportRect arrives as a Vector4, and its x, y, z and w become the rect's four values in
    // that order.
    ComponentFields::Register<Camera>("Camera")
        .Field("orthographic", &Camera::SetOrthographic)
        .Field("orthographicSize", &Camera::SetOrthographicSize)
        .Field("fieldOfView", &Camera::SetFieldOfView)
        .Field("nearClipPlane", &Camera::SetNearClipPlane)
        .Field("farClipPlane", &Camera::SetFarClipPlane)
        .Field("depth", &Camera::SetDepth)
        .Field<Vector4>("viewportRect", [](Camera& c, Vector4 v) { c.SetViewportRect({v.x, v.y, v.z, v.w}); });

    ComponentFields::Register<Canvas>("Canvas")
        .Enum("renderMode", {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"}, &Canvas::SetRenderMode)
        .Reference<Camera>("worldCamera", &Canvas::SetWorldCamera, "Camera")
        .Field("planeDistance", &Canvas::SetPlaneDistance)
        .Field("sortingOrder", &Canvas::SetSortingOrder)
        .Field("overrideSorting", &Canvas::SetOverrideSorting)
        .Field("scaleFactor", &Canvas::SetScaleFactor);

    // scaleFactor exists on Canvas as well; each type has its own table, so equal field names do
    // not clash.
    ComponentFields::Register<CanvasScaler>("CanvasScaler")
        .Enum("uiScaleMode", {"ConstantPixelSize", "ScaleWithScreenSize"}, &CanvasScaler::SetUIScaleMode)
        .Field("referenceResolution", &CanvasScaler::SetReferenceResolution)
        .Enum("screenMatchMode", {"MatchWidthOrHeight", "Expand", "Shrink"}, &CanvasScaler::SetScreenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::SetMatchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::SetScaleFactor)
        .Field("referencePixelsPerUnit", &CanvasScaler::SetReferencePixelsPerUnit);

    // No fields, but the type still has to be registered to be creatable by name.
    ComponentFields::Register<GraphicRaycaster>("GraphicRaycaster");

    ComponentFields::Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::SetAlpha)
        .Field("interactable", &CanvasGroup::SetInteractable)
        .Field("blocksRaycasts", &CanvasGroup::SetBlocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::SetIgnoreParentGroups);

    {
        // The builder needs a name here, since the shared templates take a non-const reference and
        // a temporary cannot bind to one. The braces keep each b local, so the next block can
        // reuse the name.
        auto b = ComponentFields::Register<Image>("Image");
        GraphicFields(b);
        b.Field<std::shared_ptr<const Sprite>>("sprite", [](Image& i, std::shared_ptr<const Sprite> s) { i.SetSprite(std::move(s)); })
            .Enum("type", {"Simple", "Sliced", "Tiled", "Filled"}, &Image::SetType)
            .Enum("fillMethod", {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"}, &Image::SetFillMethod)
            .Field("fillOrigin", &Image::SetFillOrigin)
            .Field("fillAmount", &Image::SetFillAmount)
            .Field("fillClockwise", &Image::SetFillClockwise)
            .Field("fillCenter", &Image::SetFillCenter)
            .Field("preserveAspect", &Image::SetPreserveAspect);
    }
    {
        auto b = ComponentFields::Register<Text>("Text");
        // Brings the Graphic fields along too; calling GraphicFields as well would add them twice.
        TextFields(b);
        b.Enum("fontStyle", {"Normal", "Bold", "Italic", "BoldAndItalic"}, &Text::SetFontStyle)
            .Field("lineSpacing", &Text::SetLineSpacing)
            .Enum("horizontalOverflow", {"Wrap", "Overflow"}, &Text::SetHorizontalOverflow)
            .Enum("verticalOverflow", {"Truncate", "Overflow"}, &Text::SetVerticalOverflow);
    }
    {
        auto b = ComponentFields::Register<RichText>("RichText");
        TextFields(b);
        b.Field("characterSpacing", &RichText::SetCharacterSpacing)
            .Field("lineSpacing", &RichText::SetLineSpacing)
            .Field("enableWordWrapping", &RichText::SetEnableWordWrapping)
            .Field("fontSharedMaterial", &RichText::SetFontSharedMaterial)
            .Field("outlineWidth", &RichText::SetOutlineWidth)
            .Field("outlineColor", &RichText::SetOutlineColor)
            .Field("underlayDilate", &RichText::SetUnderlayDilate);
    }
    ComponentFields::Register<Shadow>("Shadow")
        .Field("effectColor", &Shadow::SetEffectColor)
        .Field("effectDistance", &Shadow::SetEffectDistance)
        .Field("useGraphicAlpha", &Shadow::SetUseGraphicAlpha);
    // The setters are Shadow's, reached through the base class. The list is written out again, so
    // a field added for Shadow has to be added here too if outlines should have it.
    ComponentFields::Register<Outline>("Outline")
        .Field("effectColor", &Shadow::SetEffectColor)
        .Field("effectDistance", &Shadow::SetEffectDistance)
        .Field("useGraphicAlpha", &Shadow::SetUseGraphicAlpha);
    ComponentFields::Register<Mask>("Mask").Field("showMaskGraphic", &Mask::SetShowMaskGraphic);
    ComponentFields::Register<RectMask2D>("RectMask2D");

    {
        // Adds nothing to the shared Selectable fields; click listeners are attached by code.
        auto b = ComponentFields::Register<Button>("Button");
        SelectableFields(b);
    }
    {
        auto b = ComponentFields::Register<Toggle>("Toggle");
        SelectableFields(b);
        // Applying isOn fires no OnValueChanged, neither for this toggle nor for those its group
        // switches off. Setting the group on an active toggle that is already on does notify the
        // members it switches off. SetGraphic repaints, so the check mark matches the state
        // whether graphic or isOn is set first.
        b.Field<bool>("isOn", [](Toggle& t, bool on) { t.SetIsOnWithoutNotify(on); })
            .Reference<ToggleGroup>("group", &Toggle::SetGroup, "ToggleGroup")
            .Reference<Graphic>("graphic", &Toggle::SetGraphic, "Graphic")
            .Enum("toggleTransition", {"None", "Fade"}, &Toggle::SetToggleTransition);
    }
    // Set this before the group's Start, which otherwise turns on the first toggle when none is
    // on.
    ComponentFields::Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::SetAllowSwitchOff);
    {
        auto b = ComponentFields::Register<Dropdown>("Dropdown");
        SelectableFields(b);
        // Turns plain strings into option entries: {"Low", "High"} gives two, each with its text
        // and a null second member. The vector arrives by value, so its strings can be moved out.
        // The text references below carry the label "Text or RichText" because TextGraphic itself
        // is not registered under a name.
        b.Field<std::vector<std::string>>("options", [](Dropdown& d, std::vector<std::string> texts) {
             std::vector<Dropdown::OptionData> o;
             for (auto& t : texts) o.push_back({std::move(t), nullptr});
             d.SetOptions(std::move(o));
         })
            .Field<int32_t>("value", [](Dropdown& d, int32_t v) { d.SetValueWithoutNotify(v); })
            .Reference<TextGraphic>("captionText", &Dropdown::SetCaptionText, "Text or RichText")
            .Reference<Image>("captionImage", &Dropdown::SetCaptionImage, "Image")
            .Reference<RectTransform>("template", &Dropdown::SetTemplate)
            .Reference<TextGraphic>("itemText", &Dropdown::SetItemText, "Text or RichText")
            .Reference<Image>("itemImage", &Dropdown::SetItemImage, "Image");
    }
    {
        auto b = ComponentFields::Register<InputField>("InputField");
        SelectableFields(b);
        // Uses the setter without notification, as isOn of Toggle does, so that filling in the
        // initial text is not reported as an edit.
        b.Field<std::string>("text", [](InputField& f, std::string s) { f.SetTextWithoutNotify(std::move(s)); })
            .Field("characterLimit", &InputField::SetCharacterLimit)
            .Enum("contentType", {"Standard", "IntegerNumber", "DecimalNumber", "Alphanumeric", "Password", "Pin"},
                  &InputField::SetContentType)
            .Enum("lineType", {"SingleLine", "MultiLineSubmit", "MultiLineNewline"}, &InputField::SetLineType)
            .Field("readOnly", &InputField::SetReadOnly)
            .Reference<TextGraphic>("textComponent", &InputField::SetTextComponent, "Text or RichText")
            .Reference<Graphic>("placeholder", &InputField::SetPlaceholder, "Graphic");
    }
    ComponentFields::Register<ScrollRect>("ScrollRect")
        .Reference<RectTransform>("content", &ScrollRect::SetContent)
        .Reference<RectTransform>("viewport", &ScrollRect::SetViewport)
        .Field("horizontal", &ScrollRect::SetHorizontal)
        .Field("vertical", &ScrollRect::SetVertical)
        .Enum("movementType", {"Unrestricted", "Elastic", "Clamped"}, &ScrollRect::SetMovementType)
        .Field("elasticity", &ScrollRect::SetElasticity)
        .Field("inertia", &ScrollRect::SetInertia)
        .Field("decelerationRate", &ScrollRect::SetDecelerationRate)
        .Field("scrollSensitivity", &ScrollRect::SetScrollSensitivity);

    {
        auto b = ComponentFields::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
        LinearGroupFields(b);
    }
    {
        auto b = ComponentFields::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
        LinearGroupFields(b);
    }
    {
        auto b = ComponentFields::Register<GridLayoutGroup>("GridLayoutGroup");
        // Not LinearGroupFields: its setters are members of HorizontalOrVerticalLayoutGroup, which
        // the grid does not use.
        GroupFields(b);
        b.Field("cellSize", &GridLayoutGroup::SetCellSize)
            .Field("spacing", &GridLayoutGroup::SetSpacing)
            .Enum("startCorner", {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"}, &GridLayoutGroup::SetStartCorner)
            .Enum("startAxis", {"Horizontal", "Vertical"}, &GridLayoutGroup::SetStartAxis)
            .Enum("constraint", {"Flexible", "FixedColumnCount", "FixedRowCount"}, &GridLayoutGroup::SetConstraint)
            .Field("constraintCount", &GridLayoutGroup::SetConstraintCount);
    }
    // One list for both axes, so their accepted names cannot drift apart.
    const std::vector<std::string> fits = {"Unconstrained", "MinSize", "PreferredSize"};
    ComponentFields::Register<ContentSizeFitter>("ContentSizeFitter")
        .Enum("horizontalFit", fits, &ContentSizeFitter::SetHorizontalFit)
        .Enum("verticalFit", fits, &ContentSizeFitter::SetVerticalFit);
    ComponentFields::Register<SafeArea>("SafeArea");
    ComponentFields::Register<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::SetIgnoreLayout)
        .Field("minWidth", &LayoutElement::SetMinWidth)
        .Field("minHeight", &LayoutElement::SetMinHeight)
        .Field("preferredWidth", &LayoutElement::SetPreferredWidth)
        .Field("preferredHeight", &LayoutElement::SetPreferredHeight)
        .Field("flexibleWidth", &LayoutElement::SetFlexibleWidth)
        .Field("flexibleHeight", &LayoutElement::SetFlexibleHeight)
        .Field("layoutPriority", &LayoutElement::SetLayoutPriority);

    // Figures, effects and state machines placed in screens (they work under a RectTransform too).
    ComponentFields::Register<SkeletonAnimation>("SkeletonAnimation")
        .Field("skeletonDataName", &SkeletonAnimation::SetSkeletonDataName)
        .Field<std::string>("startingAnimation",
                            [](SkeletonAnimation& s, std::string name) { s.SetStartingAnimation(std::move(name), s.StartingLoop()); })
        .Field<bool>("loop", [](SkeletonAnimation& s, bool loop) { s.SetStartingAnimation(s.StartingAnimation(), loop); })
        .Field("timeScale", &SkeletonAnimation::SetTimeScale);
    ComponentFields::Register<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::SetDuration)
        .Field("loop", &ParticleSystem::SetLoop)
        .Field("startDelay", &ParticleSystem::SetStartDelay)
        .Field("startLifetime", &ParticleSystem::SetStartLifetime)
        .Field("simulationSpeed", &ParticleSystem::SetSimulationSpeed)
        .Field("playOnAwake", &ParticleSystem::SetPlayOnAwake)
        .Field("useUnscaledTime", &ParticleSystem::SetUseUnscaledTime);
    // "states" gives the controller: looping states of one second, the first entered on waking.
    ComponentFields::Register<Animator>("Animator")
        .Field<std::vector<std::string>>("states",
                                         [](Animator& a, std::vector<std::string> names) {
                                             // A new controller for each assignment, so animators
                                             // given the same names do not share one.
                                             auto controller = std::make_shared<AnimatorController>();
                                             // Order matters: {"Idle", "Run"} makes Idle the state
                                             // entered on waking.
                                             for (auto& n : names) controller->AddState({std::move(n), 1, true, 1, {}});
                                             // Handed over only after all states are added, so the
                                             // animator never receives a half-filled controller.
                                             a.SetController(std::move(controller));
                                         })
        .Field("speed", &Animator::SetSpeed);
}

}  // namespace

void UIComponents::RegisterAll() {
    static bool done = false;
    if (done) return;
    // Set before Register runs, so a nested call made during registration returns at once instead
    // of registering everything again.
    done = true;
    Register();
}

}  // namespace engine
