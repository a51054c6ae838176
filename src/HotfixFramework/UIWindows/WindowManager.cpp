/*
 * Keeps one current window per layer and decides what happens to the window before it. OpenWindow
 * displaces the current window onto the layer's hide stack, records the new one and awaits its
 * Open; CloseWindow clears that record and reopens the top of the stack through OpenWindow. Init
 * has to run before a window is put on the stage, since it fills the layer roots that become the
 * windows' parents. The remaining functions derive the canvas match, scale factor and camera view
 * from the screen size.
 */
#include "HotfixFramework/UIWindows/WindowManager.h"

#include <algorithm>

#include "BaseLib/Utils/Logger.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/RectTransform.h"
#include "engine/Platform/Device.h"
#include "engine/Rendering/Camera.h"
#include "engine/UI/CanvasScaler.h"

namespace Hotfix {

namespace {

// Indexed by the numeric value of WindowLayer, so the order here has to follow the enum: Guide = 3
// finds GuideRoot.
constexpr const char* kLayerRootNames[5] = {"BottomRoot", "MiddleRoot", "TopRoot", "GuideRoot", "TipRoot"};

bool ValidLayer(WindowLayer layer) {
    const auto i = static_cast<int32_t>(layer);
    return i >= 0 && i < 5;
}

engine::RectTransform* AsRect(engine::Transform* t) {
    return t && t->IsRect() ? static_cast<engine::RectTransform*>(t) : nullptr;
}

}  // namespace

// The windows stay in _allWindows after DisposeWindows, so when the application's end has already
// called it, each window is disposed a second time here. A window's Dispose has to bear that.
WindowManager::~WindowManager() { DisposeWindows(); }

void WindowManager::DisposeWindows() {
    for (auto& [id, window] : _allWindows) window->Dispose();
}

void WindowManager::ResetForTests() { Singleton<WindowManager>::ResetForTests(); }

bool WindowManager::Init() {
    engine::GameObject* root = engine::GameObject::Find("UIRoot");
    if (!root) {
        BaseLib::Logger::LogError("WindowManager.Init() => the scene object \"UIRoot\" is missing");
        return false;
    }
    engine::Transform* rt = root->transform();
    if (engine::Transform* cam = rt->Find("UICamera")) m_uiCamera = cam->gameObject()->GetComponent<engine::Camera>();
    engine::Transform* canvas = rt->Find("UICanvas");
    m_uiCanvas = canvas;
    if (canvas) _canvasScaler = canvas->gameObject()->GetComponent<engine::CanvasScaler>();
    // A missing canvas or root leaves a null entry, and LayerRoot then returns nullptr for that
    // layer.
    for (int i = 0; i < 5; ++i) m_roots[i] = canvas ? AsRect(canvas->Find(kLayerRootNames[i])) : nullptr;
    if (canvas)
        if (engine::Transform* black = canvas->Find("Black")) black->gameObject()->SetActive(false);
    // Comes after the loop above, because the dialogs are given the roots it has just found.
    AlertDialogView::InitRoot(LayerRoot(WindowLayer::Top), LayerRoot(WindowLayer::Tip));
    if (_canvasScaler) _canvasScaler->SetMatchWidthOrHeight(GetScreenMatch());
    return true;
}

void WindowManager::RegisterWindow(uint32_t moduleId, std::unique_ptr<UIWindowBase> window) {
    if (!window) return;
    if (_allWindows.count(moduleId)) {
        BaseLib::Logger::LogMagenta("重复注册Module, window id:" + std::to_string(moduleId));
        return;
    }
    _allWindows[moduleId] = std::move(window);
}

engine::Task<> WindowManager::OpenWindow(uint32_t windowId, engine::Args args) {
    UIWindowBase* window = GetWindow(windowId);
    if (!window) {
        BaseLib::Logger::LogError("打开Window失败，windowId:" + std::to_string(windowId) + "未注册");
        co_return;
    }
    const WindowLayer layer = window->Layer();
    if (auto it = _showWindows.find(layer); it != _showWindows.end()) {
        UIWindowBase* current = it->second;
        if (current == window) {
            window->Show(args);  // a refresh; Open is not run again
            co_return;
        }
        if (current->Stack()) {
            std::vector<uint32_t>& stack = _dictHideStack[layer];
            const uint32_t id = current->WindowId();
            if (std::find(stack.begin(), stack.end(), id) == stack.end()) stack.push_back(id);
            current->Hide(true);  // displaced, not closed: it stays open
        }
    }
    // Recorded before the await: a second OpenWindow during the load then counts as a refresh, and
    // the load can see through CurrentWindow whether another window has displaced this one
    // meanwhile.
    _showWindows[layer] = window;
    co_await window->Open(std::move(args));
}

void WindowManager::CloseWindow(UIWindowBase* window) {
    if (!window) return;
    const WindowLayer layer = window->Layer();
    auto it = _showWindows.find(layer);
    const bool current = it != _showWindows.end() && it->second == window;
    // The layer is cleared before the window below is reopened; otherwise OpenWindow would find
    // the closing window still current and push it onto the hide stack.
    if (current) _showWindows.erase(it);
    window->Close();
    if (!current || !window->Stack()) return;  // a window that is not current closes alone
    auto stack = _dictHideStack.find(layer);
    if (stack == _dictHideStack.end() || stack->second.empty()) return;
    const uint32_t back = stack->second.back();
    stack->second.pop_back();
    engine::Fire(OpenWindow(back, {}));
}

void WindowManager::CloseWindow(uint32_t windowId) {
    if (UIWindowBase* window = GetWindow(windowId)) CloseWindow(window);
}

UIWindowBase* WindowManager::GetWindow(uint32_t windowId) const {
    auto it = _allWindows.find(windowId);
    return it == _allWindows.end() ? nullptr : it->second.get();
}

UIWindowBase* WindowManager::CurrentWindow(WindowLayer layer) const {
    auto it = _showWindows.find(layer);
    return it == _showWindows.end() ? nullptr : it->second;
}

std::vector<uint32_t> WindowManager::HideStack(WindowLayer layer) const {
    auto it = _dictHideStack.find(layer);
    return it == _dictHideStack.end() ? std::vector<uint32_t>{} : it->second;
}

engine::RectTransform* WindowManager::LayerRoot(WindowLayer layer) const {
    return ValidLayer(layer) ? m_roots[static_cast<int32_t>(layer)].Get() : nullptr;
}

void WindowManager::AddWindowToStage(UIWindowBase* window) {
    if (!window || !ValidLayer(window->Layer())) return;
    window->SetParent(LayerRoot(window->Layer()));
}

void WindowManager::AddObjectToStage(engine::GameObject* go, WindowLayer layer, engine::Vector3 localPosition) {
    if (!go) return;
    // An unknown layer falls back to Bottom here, whereas AddWindowToStage leaves the window where
    // it is.
    if (!ValidLayer(layer)) layer = WindowLayer::Bottom;
    go->transform()->SetParent(LayerRoot(layer), false);
    go->transform()->SetLocalPosition(localPosition);
}

float WindowManager::GetScreenMatch() {
    // Cross-multiplying compares width / height with 9 / 16 without a division. 1080 x 2400 gives
    // 17280 < 21600, so 0; 1080 x 1920 gives 17280 on both sides, so 1.
    return engine::Device::ScreenWidth() * 16 < engine::Device::ScreenHeight() * 9 ? 0.0f : 1.0f;
}

bool WindowManager::FixedWithWidth() const {
    const float match = _canvasScaler ? _canvasScaler->MatchWidthOrHeight() : GetScreenMatch();
    return match < 0.5f;
}

float WindowManager::GetAdapterFactor() const {
    // A 720 x 1600 screen matches the width and gives 1080 / 720 = 1.5; a 1536 x 2048 screen
    // matches the height and gives 1920 / 2048 = 0.9375.
    return FixedWithWidth() ? 1080.0f / static_cast<float>(engine::Device::ScreenWidth())
                            : 1920.0f / static_cast<float>(engine::Device::ScreenHeight());
}

float WindowManager::GetCameraRatio(const engine::Camera* camera) {
    if (!camera) return 1;
    // Falls in a straight line as the view grows: size 9.6 gives 1, 11.4 gives 0.5 and 13.2 gives
    // 0. Sizes outside that range are clamped.
    const float r = (1 - camera->OrthographicSize() / DesignSize) * 2.6666667f + 1;
    return std::clamp(r, 0.0f, 1.0f);
}

void WindowManager::InitScreenArea(engine::Camera* camera) {
    if (!camera) return;
    const float aspect = static_cast<float>(engine::Device::ScreenWidth()) / static_cast<float>(engine::Device::ScreenHeight());
    if (aspect < kReferenceAspect) {
        // A 1080 x 2400 screen has aspect 0.45, so k = 0.8, the field of view becomes 68.75 and
        // the orthographic size 12.
        const float k = aspect / kReferenceAspect;
        camera->SetFieldOfView(FOV / k);
        camera->SetOrthographicSize(DesignSize / k);
    } else {
        camera->SetFieldOfView(FOV);
        camera->SetOrthographicSize(DesignSize);
    }
}

}  // namespace Hotfix
