// The BulletType column of skill rows: the firing pattern of a bullet skill and the bullet kind.
#pragma once

#include <cstdint>

namespace Game {

struct BulletType {
    static constexpr int32_t Normal = 1;
    static constexpr int32_t Salvo = 2;
    static constexpr int32_t Scatter = 3;
    static constexpr int32_t SkyTrajectory = 4;
    static constexpr int32_t PingPong = 5;
    static constexpr int32_t RollBall = 6;
    static constexpr int32_t NavalMine = 7;
    static constexpr int32_t Lava = 8;
};

}  // namespace Game
