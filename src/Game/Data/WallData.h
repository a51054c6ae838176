// The record of the wall: a third fighter kind, never pooled. No battle flow adds a wall.
#pragma once

#include <cstdint>
#include <memory>

#include "Game/Data/FighterDataBase.h"

namespace Game {

class WallData : public FighterDataBase {
public:
    WallData() : FighterDataBase(Game::UnitType::Wall) {}

    static std::shared_ptr<WallData> Create(int64_t uid, int32_t cfgId, engine::Vector3 pos) {
        auto data = std::make_shared<WallData>();
        data->InitData(uid, cfgId, pos);
        return data;
    }
    WallData& InitData(int64_t uid, int32_t cfgId, engine::Vector3 pos) {
        UnitUid = uid;
        CfgId = cfgId;
        Pos = pos;
        return *this;
    }
};

}  // namespace Game
