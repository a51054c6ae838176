// Row of the table "Monster". One monster kind; 1001 is the ordinary monster.
// Columns in file order; a compound column with an empty cell stays unset.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "BaseLib/ConfigHelper/ConfigRowReader.h"

namespace Hotfix {

struct MonsterDef {
    int32_t ID = 0;
    std::string Name;
    std::string ModelRes;
    std::string BehaviourRes;
    int32_t MoveType = 0;
    float MoveHeight = 0;
    float MoveSpeed = 0;
    std::optional<std::vector<float>> PreviewColor;
    int32_t BossType = 0;
    int32_t StrategyType = 0;
    int32_t Attack = 0;
    int32_t Hp = 0;
    float Exp = 0;
    float AttackRange = 0;

    // The columns in file order, for the table reader and for the layout check of the tests.
    template <class Reader>
    void Fields(Reader& r) {
        r.Int("ID", ID);
        r.String("Name", Name);
        r.String("ModelRes", ModelRes);
        r.String("BehaviourRes", BehaviourRes);
        r.Int("MoveType", MoveType);
        r.Float("MoveHeight", MoveHeight);
        r.Float("MoveSpeed", MoveSpeed);
        r.List("PreviewColor", "float", PreviewColor);
        r.Int("BossType", BossType);
        r.Int("StrategyType", StrategyType);
        r.Int("Attack", Attack);
        r.Int("Hp", Hp);
        r.Float("Exp", Exp);
        r.Float("AttackRange", AttackRange);
    }
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex);
};

// Defined once the record is complete, so that its nested records are complete types for the JSON reader.
inline bool MonsterDef::Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
    return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
}

}  // namespace Hotfix
