/*
 * Forwards coordinate conversions to the engine after choosing a camera and checking the pointers
 * it needs. The overloads without a camera argument supply one, the main camera for world points
 * and the window manager's UI camera for rectangles, then hand over to the overload that takes it.
 * No camera is kept between calls.
 */
#include "Hotfix/Utils/TransformUtility.h"

#include "BaseLib/Utils/Logger.h"
#include "HotfixFramework/UIWindows/WindowManager.h"
#include "engine/Rendering/Camera.h"
#include "engine/UI/RectTransformUtility.h"

namespace Hotfix {

engine::Vector3 TransformUtility::WorldToScreenPoint(engine::Vector3 world) {
    return WorldToScreenPoint(engine::Camera::Main(), world);
}

engine::Vector3 TransformUtility::WorldToScreenPoint(const engine::Camera* camera, engine::Vector3 world) {
    // The overload above passes its lookup result straight in, so a scene without a main camera
    // ends up here.
    if (!camera) {
        BaseLib::Logger::LogError("TransformUtility.WorldToScreenPoint() => no camera");
        return {};
    }
    return camera->WorldToScreenPoint(world);
}

engine::Vector2 TransformUtility::UGUIWorldToScreenPoint(engine::Vector3 world) {
    return engine::RectTransformUtility::WorldToScreenPoint(UICamera(), world);
}

bool TransformUtility::ScreenPointToWorldPointInRectangle(const engine::RectTransform* rect, engine::Vector2 screen,
                                                          engine::Vector3& world) {
    return ScreenPointToWorldPointInRectangle(rect, screen, UICamera(), world);
}

bool TransformUtility::ScreenPointToWorldPointInRectangle(const engine::RectTransform* rect, engine::Vector2 screen,
                                                          const engine::Camera* camera, engine::Vector3& world) {
    // Answers false before the engine is called, leaving `world` as the caller set it.
    if (!rect) return false;
    return engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, screen, camera, world);
}

bool TransformUtility::ScreenPointToLocalPointInRectangle(const engine::RectTransform* rect, engine::Vector2 screen,
                                                          engine::Vector2& local) {
    return ScreenPointToLocalPointInRectangle(rect, screen, UICamera(), local);
}

bool TransformUtility::ScreenPointToLocalPointInRectangle(const engine::RectTransform* rect, engine::Vector2 screen,
                                                          const engine::Camera* camera, engine::Vector2& local) {
    // As above, a null rectangle leaves `local` untouched.
    if (!rect) return false;
    return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, camera, local);
}

// Passed on without a null check, because for the UI a null camera is a valid answer and not an
// error.
const engine::Camera* TransformUtility::UICamera() { return WindowManager::Instance().UICamera(); }

}  // namespace Hotfix
