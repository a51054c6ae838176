// One step of the start-up sequence. A module starts its work in OnEnter and ends itself with Exit,
// which hands over to the next waiting module.
#pragma once

namespace BaseLib {

class ModuleBase {
public:
    virtual ~ModuleBase() = default;

    void Enter() { OnEnter(); }
    // OnExit, then tells the module manager that this module is over.
    void Exit();

protected:
    virtual void OnEnter() = 0;
    virtual void OnExit() {}
};

}  // namespace BaseLib
