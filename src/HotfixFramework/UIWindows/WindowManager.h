// Knows every window by the id it was registered under, the UI root with its camera, canvas and five
// layer roots, the current window of each layer, and per layer the ids of displaced windows that
// come back when the window over them closes. It also fixes the screen-adaptation rule of the UI:
// which side of the 1080 x 1920 reference the canvas matches, and how the main camera's view grows
// on screens narrower than 9:16.
//
// Rules callers may rely on:
// - Opening a window on a layer whose current window stacks hides that one and puts its id on the
//   layer's hide stack (once); a current window that does not stack (tips, the advertisement wait)
//   stays visible beside the new one.
// - Closing the layer's current window clears the layer and, for a stacking window, brings back the
//   top of the hide stack with empty arguments. Closing a window that is not current closes it
//   only: the layer's current window and its hide stack stay as they are.
// - Windows are registered once and live for the whole run; a second registration of an id keeps
//   the first window.
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "HotfixFramework/Model/Singleton.h"
#include "HotfixFramework/UIWindows/UIWindowBase.h"
#include "HotfixFramework/UIWindows/WindowLayer.h"
#include "engine/Core/Object.h"
#include "engine/Routines/Task.h"
#include "engine/Support/Args.h"

namespace engine {
class Camera;
class CanvasScaler;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace Hotfix {

class WindowManager : public Singleton<WindowManager> {
    friend Singleton<WindowManager>;

public:
    static constexpr float DesignSize = 9.6f;  // the main camera's orthographic size at 9:16
    static constexpr float FOV = 55.0f;        // its field of view at 9:16
    static constexpr float kReferenceAspect = 0.5625f;

    // Finds "UIRoot" (camera, canvas, layer roots), hides its black cover, gives the dialogs their
    // roots and sets the canvas match. False (logged) when the UI root is not there.
    bool Init();
    void RegisterWindow(uint32_t moduleId, std::unique_ptr<UIWindowBase> window);
    // Completes at once for an unregistered id (logged) and for a refresh of the layer's current
    // window; otherwise when the window has opened. Fails when its layout cannot be made.
    engine::Task<> OpenWindow(uint32_t windowId, engine::Args args = {});
    void CloseWindow(UIWindowBase* window);
    void CloseWindow(uint32_t windowId);
    UIWindowBase* GetWindow(uint32_t windowId) const;
    // The registered window as a T; nullptr for an unregistered id or a window of another class.
    template <class T>
    T* GetWindow(uint32_t windowId) const {
        return dynamic_cast<T*>(GetWindow(windowId));
    }
    UIWindowBase* CurrentWindow(WindowLayer layer) const;
    // The ids on the layer's hide stack, bottom first.
    std::vector<uint32_t> HideStack(WindowLayer layer) const;
    void AddWindowToStage(UIWindowBase* window);
    void AddObjectToStage(engine::GameObject* go, WindowLayer layer, engine::Vector3 localPosition);
    engine::RectTransform* LayerRoot(WindowLayer layer) const;

    // 0 (match the width) when the screen is narrower than 9:16, else 1.
    static float GetScreenMatch();
    bool FixedWithWidth() const;
    // Reference units per screen pixel.
    float GetAdapterFactor() const;
    static float GetCameraRatio(const engine::Camera* camera);
    // Fits the camera to the screen's shape (a wider view on screens narrower than 9:16).
    static void InitScreenArea(engine::Camera* camera);

    engine::Camera* UICamera() const { return m_uiCamera.Get(); }
    engine::Transform* UICanvas() const { return m_uiCanvas.Get(); }

    // Disposes every registered window (hidden, its observers removed) while the models and scene
    // objects it reaches still live: the application's end calls it before its single instances
    // go, whose order of destruction is not theirs to choose. The windows stay registered, disposed.
    void DisposeWindows();

    // Tests only: disposes the windows and forgets everything.
    static void ResetForTests();
    ~WindowManager();

private:
    WindowManager() = default;

    std::map<uint32_t, std::unique_ptr<UIWindowBase>> _allWindows;
    std::map<WindowLayer, UIWindowBase*> _showWindows;
    std::map<WindowLayer, std::vector<uint32_t>> _dictHideStack;
    engine::Ref<engine::RectTransform> m_roots[5];
    engine::Ref<engine::CanvasScaler> _canvasScaler;
    engine::Ref<engine::Camera> m_uiCamera;
    engine::Ref<engine::Transform> m_uiCanvas;
};

}  // namespace Hotfix
