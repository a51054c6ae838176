// The daily and weekly tasks of the saved record (task model).
#pragma once

#include <cstdint>
#include <vector>

#include "Hotfix/LocalData/Data/TaskCeil.h"

namespace Hotfix {

struct TaskData {
    int64_t dailyServerDay = 0;  // server day of the current daily tasks
    std::vector<TaskCeil> dailyTask;
    std::vector<int32_t> dailyRewards;  // daily progress rewards already claimed
    int64_t weeklyServerWeek = 0;  // server week of the current weekly tasks
    std::vector<TaskCeil> weeklyTask;
    std::vector<int32_t> weeklyRewards;

    template <class V>
    void Fields(V& v) {
        v("dailyServerDay", dailyServerDay);
        v("dailyTask", dailyTask);
        v("dailyRewards", dailyRewards);
        v("weeklyServerWeek", weeklyServerWeek);
        v("weeklyTask", weeklyTask);
        v("weeklyRewards", weeklyRewards);
    }
};

}  // namespace Hotfix
