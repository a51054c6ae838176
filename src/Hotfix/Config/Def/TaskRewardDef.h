// Row of the table "TaskReward". The tasks and point rewards of a period: row 1 daily, row 2 weekly.
// Columns in file order; a compound column with an empty cell stays unset.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BaseLib/ConfigHelper/ConfigRowReader.h"

namespace Hotfix {

struct TaskRewardDef {
    // Nested records start with zeros and empty texts; the JSON reader fills them by name. Their
    // constructors (not member initialisers) keep them default-constructible while this record is
    // being defined, where its optional members ask.
    struct TasksClass {
        int32_t Task;
        int32_t Count;
        int32_t Id;
        int32_t Num;
        TasksClass() : Task(0), Count(0), Id(0), Num(0) {}
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(TasksClass, Task, Count, Id, Num)
    };
    struct RewardsClass {
        int32_t Score;
        int32_t Id;
        int32_t Num;
        RewardsClass() : Score(0), Id(0), Num(0) {}
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(RewardsClass, Score, Id, Num)
    };

    int32_t ID = 0;
    std::optional<std::vector<TasksClass>> Tasks;
    std::optional<std::vector<RewardsClass>> Rewards;

    // The columns in file order, for the table reader and for the layout check of the tests.
    template <class Reader>
    void Fields(Reader& r) {
        r.Int("ID", ID);
        r.Map("Tasks", "Task,Count,Id,Num", "int,int,int,int", Tasks);
        r.Map("Rewards", "Score,Id,Num", "int,int,int", Rewards);
    }
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex);
};

// Defined once the record is complete, so that its nested records are complete types for the JSON reader.
inline bool TaskRewardDef::Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
    return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
}

}  // namespace Hotfix
