// The application layer's stepped objects (stages, sound players): constructed disabled; Update
// runs OnUpdate only while Enabled. What Enabled means is the derived class's: a stage is ready, a
// sound player is playing. (The start-up library has a class of the same name for battle objects.)
#pragma once

namespace Hotfix {

class UpdateBase {
public:
    UpdateBase() = default;
    virtual ~UpdateBase() = default;
    UpdateBase(const UpdateBase&) = delete;
    UpdateBase& operator=(const UpdateBase&) = delete;

    bool Enabled = false;

    void Update(float deltaTime) {
        if (Enabled) OnUpdate(deltaTime);
    }

protected:
    virtual void OnUpdate(float deltaTime) = 0;
};

}  // namespace Hotfix
