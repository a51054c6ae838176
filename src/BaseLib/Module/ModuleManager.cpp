#include "BaseLib/Module/ModuleManager.h"

#include <algorithm>
#include <typeinfo>

#include "BaseLib/Utils/Logger.h"

namespace BaseLib {

void ModuleManager::AppendModule(std::shared_ptr<ModuleBase> module) {
    InsertModule(std::move(module), static_cast<int>(_allModule.size()));
}

void ModuleManager::InsertModule(std::shared_ptr<ModuleBase> module, int index) {
    if (!module) return;
    if (std::find(_allModule.begin(), _allModule.end(), module) != _allModule.end()) {
        const ModuleBase& added = *module;
        Logger::LogMagenta(std::string("重复添加Module, module type:") + Logger::TypeName(typeid(added)));
        return;
    }
    index = std::clamp(index, 0, static_cast<int>(_allModule.size()));
    _allModule.insert(_allModule.begin() + index, std::move(module));
}

void ModuleManager::Run() {
    if (_allModule.empty()) return;
    _curModule = _allModule.front();
    _allModule.erase(_allModule.begin());
    // keep the module alive while it runs, even if it ends itself inside OnEnter
    std::shared_ptr<ModuleBase> running = _curModule;
    running->Enter();
}

void ModuleManager::Start() {
    if (!_curModule) Run();
}

void ModuleManager::ModuleEnd(ModuleBase* module) {
    if (!module || module != _curModule.get()) return;
    // an ended module may still be inside its own routine: keep it alive (start-up has only a few)
    _ended.push_back(std::move(_curModule));
    Run();
}

}  // namespace BaseLib
