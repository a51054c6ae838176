// The start-up module queue: modules run one at a time, in the order they were appended; a module
// that calls Exit starts the next one.
#pragma once

#include <memory>
#include <vector>

#include "BaseLib/Module/ModuleBase.h"
#include "BaseLib/Module/SingleInstance.h"

namespace BaseLib {

class ModuleManager : public SingleInstance<ModuleManager> {
public:
    ModuleManager() { _allModule.reserve(4); }

    // Queues a module at the end; the same module object is not queued twice.
    void AppendModule(std::shared_ptr<ModuleBase> module);
    void InsertModule(std::shared_ptr<ModuleBase> module, int index);
    // Starts the first waiting module (nothing when none waits).
    void Run();
    // Run, unless a module is current.
    void Start();
    // Called by ModuleBase::Exit: when `module` is the current one, the next module starts.
    void ModuleEnd(ModuleBase* module);

    ModuleBase* CurrentModule() const { return _curModule.get(); }
    int WaitingCount() const { return static_cast<int>(_allModule.size()); }

private:
    std::vector<std::shared_ptr<ModuleBase>> _allModule;
    std::shared_ptr<ModuleBase> _curModule;
    std::vector<std::shared_ptr<ModuleBase>> _ended;
};

}  // namespace BaseLib
