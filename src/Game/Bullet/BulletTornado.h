// The tornado: a normal bullet that, when it is to go, first stands frozen and harmless for half a
// second of engine time and only then disappears (the destroy effect and the removal of every
// bullet). The removal waits while the run is paused and is dropped when the battle or the bullet
// is gone by then.
#pragma once

#include <cstdint>
#include <memory>

#include "Game/Bullet/BulletNormal.h"

namespace Game {

class BulletTornado : public BulletNormal {
public:
    static constexpr int kFreezeMilliseconds = 500;

    void OnAddToStage() override;
    void OnUpdate(float deltaTime) override;
    void RemoveBullet() override;
    void OnPark() override;

    bool IsFrozen() const { return _pasue; }

private:
    static engine::Task<> RemoveLater(std::weak_ptr<UnitBase> self, int64_t uid);

    bool _pasue = false;
};

}  // namespace Game
