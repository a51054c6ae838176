/*
 * Registers a factory for an empty window under an id that has none; the factory keeps its own
 * copies of the id and the action, since it can run after ProvideMissing has returned.
 */
#include "Hotfix/Stage/HeadlessWindow.h"

#include <memory>

#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Stage/UIWindowHelper.h"

namespace Hotfix {

void HeadlessWindow::ProvideMissing(uint32_t id, std::function<void()> onShow) {
    if (UIWindowHelper::IsProvided(id)) return;
    BaseLib::Logger::Log("HeadlessWindow => window " + std::to_string(id) + " is not built; a headless stand-in takes its place");
    UIWindowHelper::Provide(id, [id, onShow] { return std::make_unique<HeadlessWindow>(id, onShow); });
}

}  // namespace Hotfix
