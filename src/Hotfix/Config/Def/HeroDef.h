// Row of the table "Hero". One hero; its ID is also the item id of its shards (2001 is the player's own role hero).
// Columns in file order; a compound column with an empty cell stays unset.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "BaseLib/ConfigHelper/ConfigRowReader.h"

namespace Hotfix {

struct HeroDef {
    int32_t ID = 0;
    std::string Name;
    std::string Desc;
    int32_t UnLock = 0;
    int32_t Quality = 0;
    int32_t Weight = 0;
    int32_t UnLockType = 0;
    std::string RogueIcon;
    std::string ModelRes;
    std::string BehaviourRes;
    int32_t Skill = 0;
    float CriticalRate = 0;
    float CriticalDamage = 0;
    int32_t AdFragNum = 0;

    // The columns in file order, for the table reader and for the layout check of the tests.
    template <class Reader>
    void Fields(Reader& r) {
        r.Int("ID", ID);
        r.String("Name", Name);
        r.String("Desc", Desc);
        r.Int("UnLock", UnLock);
        r.Int("Quality", Quality);
        r.Int("Weight", Weight);
        r.Int("UnLockType", UnLockType);
        r.String("RogueIcon", RogueIcon);
        r.String("ModelRes", ModelRes);
        r.String("BehaviourRes", BehaviourRes);
        r.Int("Skill", Skill);
        r.Float("CriticalRate", CriticalRate);
        r.Float("CriticalDamage", CriticalDamage);
        r.Int("AdFragNum", AdFragNum);
    }
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex);
};

// Defined once the record is complete, so that its nested records are complete types for the JSON reader.
inline bool HeroDef::Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
    return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
}

}  // namespace Hotfix
