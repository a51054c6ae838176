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
    struct TasksClass {
        int32_t Task = 0;
        int32_t Count = 0;
        int32_t Id = 0;
        int32_t Num = 0;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(TasksClass, Task, Count, Id, Num)
    };
    struct RewardsClass {
        int32_t Score = 0;
        int32_t Id = 0;
        int32_t Num = 0;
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
    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {
        return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);
    }
};

}  // namespace Hotfix
