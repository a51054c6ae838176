#include "BaseLib/Utils/AutoDestroyScript.h"

#include "engine/Core/Time.h"

namespace BaseLib {

AutoDestroyScript::AutoDestroyScript(const AutoDestroyScript& o)
    : engine::ComponentT<AutoDestroyScript>(o), lifeTime(o.lifeTime) {}

void AutoDestroyScript::SetLifeTime(float time) {
    lifeTime = time;
    _lastTime = time;
    _isRunning = true;
}

void AutoDestroyScript::Update() {
    if (!_isRunning) return;
    if (_lastTime <= kEndLimit) {
        _isRunning = false;
        if (OnDestroyAction) {
            // A copy: the action may destroy this object or set a new action.
            std::function<void()> action = OnDestroyAction;
            action();
        }
        return;
    }
    _lastTime -= engine::Time::DeltaTime();
}

void AutoDestroyScript::OnDestroy() { OnDestroyAction = nullptr; }

}  // namespace BaseLib
