// A countdown that content objects can carry: after SetLifeTime(t), OnDestroyAction is called once
// when t seconds of scaled frame time have run down (the check comes before the decrease, so it is
// called in the first frame that finds at most 0.01 s left). Nothing counts until SetLifeTime.
// Destroying the object forgets the action. A copy (Instantiate) keeps `lifeTime` only: it does not
// run and has no action.
#pragma once

#include <functional>

#include "engine/Core/ComponentT.h"

namespace BaseLib {

class AutoDestroyScript : public engine::ComponentT<AutoDestroyScript> {
public:
    static constexpr float kEndLimit = 0.01f;

    AutoDestroyScript() = default;
    AutoDestroyScript(const AutoDestroyScript& o);

    // lifeTime and the time left = `time`; the countdown runs.
    void SetLifeTime(float time);
    bool IsRunning() const { return _isRunning; }
    float LastTime() const { return _lastTime; }

    float lifeTime = 1;  // seconds, settable on the content
    std::function<void()> OnDestroyAction;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    float _lastTime = 0;
    bool _isRunning = false;
};

}  // namespace BaseLib
