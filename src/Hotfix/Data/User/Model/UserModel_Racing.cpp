// The race: one hour of the server clock, the player against four rivals. The player advances one
// level with every battle won while the race runs; a rival advances one level every `time` seconds
// of the race. The race is decided when the player reaches the last level, when three rivals have,
// or when its hour is over; the first two are stamped into endTime by the queries that find them.
#include <algorithm>
#include <set>
#include <vector>

#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Config/RobotNameConfig.h"
#include "Hotfix/Data/Analytics/Report.h"
#include "Hotfix/Data/User/Event/UserEvent.h"
#include "Hotfix/Data/User/Model/UserModel.h"
#include "Hotfix/LocalData/Data/UserData.h"
#include "Hotfix/Net/Http/HttpManager.h"
#include "HotfixFramework/Extensions/StructExtensions.h"

namespace Hotfix {

namespace {

int64_t Now() { return HttpManager::Instance().GetServerSec(); }

bool DecidedEarly(const RacingData& r) { return r.endTime > r.openTime; }

}  // namespace

RacingData& UserModel::GetRacingData() { return *_userData->racingData; }

int32_t UserModel::RacingLength(const RacingData& r) const {
    return DecidedEarly(r) ? static_cast<int32_t>(r.endTime - r.openTime) : RacingTime;
}

bool UserModel::OpenRacing() {
    std::vector<const RobotNameDef*> rows;
    for (const RobotNameDef& row : RobotNameConfig::GetDefDic()) rows.push_back(&row);
    StructExtensions::Shuffle(rows);
    std::vector<const RobotNameDef*> kept;
    std::set<int32_t> types;
    for (const RobotNameDef* row : rows)
        if (types.insert(row->Type).second) kept.push_back(row);
    if (kept.size() < static_cast<size_t>(kRivals)) {
        // A race needs a rival of each of four types; the content build refuses such a table.
        BaseLib::Logger::LogError("UserModel.OpenRacing() => the rival table holds " + std::to_string(kept.size()) +
                                  " types of the 4 a race needs; no race is started");
        return false;
    }
    RacingData& r = GetRacingData();
    r.openTime = Now();
    r.level = 0;
    r.players.clear();
    for (int32_t k = 0; k < kRivals; ++k) {
        const RobotNameDef& row = *kept[static_cast<size_t>(k)];
        r.players.push_back(RacingPlayer{row.Name, row.Time, k});
    }
    DispatchEvent(UserEvent::UpdateRacingRed);
    StructExtensions::Shuffle(r.players);
    _userData->Save();
    return true;
}

int32_t UserModel::GetRacingPlayerLevel(const RacingPlayer& player) {
    RacingData& r = GetRacingData();
    const int64_t now = Now();
    if (player.spine == kPlayerSpine) {
        if (r.level >= kRacingLevels && !DecidedEarly(r)) {
            r.endTime = now;
            _userData->Save();
        }
        return r.level;
    }
    // A rival without a time per level never advances (a time below 0 is bad table data).
    if (player.time <= 0) return 0;
    const int64_t elapsed = std::clamp<int64_t>(now - r.openTime, 0, RacingLength(r));
    return static_cast<int32_t>(std::min<int64_t>(elapsed / player.time, kRacingLevels));
}

bool UserModel::HasOpenRacing() {
    RacingData& r = GetRacingData();
    // Before the first server answer the clock reads 0: no race may seem open then.
    if (r.openTime == 0) return false;
    const int64_t now = Now();
    if (now >= r.openTime + RacingTime) return false;
    if (r.level >= kRacingLevels) return false;
    int32_t finished = 0;
    for (const RacingPlayer& rival : r.players)
        if (GetRacingPlayerLevel(rival) >= kRacingLevels) ++finished;
    if (finished < 3) return true;
    r.endTime = std::min<int64_t>(r.openTime + RacingTime, now);
    _userData->Save();
    return false;
}

void UserModel::AddRacingLevel() {
    if (!HasOpenRacing()) return;
    RacingData& r = GetRacingData();
    if (r.level < kRacingLevels) {
        ++r.level;
        HasAddRacing = true;
    }
    _userData->Save();
}

bool UserModel::HasSettleRacing() {
    const RacingData& r = GetRacingData();
    if (r.openTime == 0) return false;
    if (DecidedEarly(r)) return true;
    return !HasOpenRacing();
}

void UserModel::SettleRacing(int32_t myRank) {
    RacingData& r = GetRacingData();
    const int64_t totalTime = RacingLength(r);
    const int32_t level = r.level;
    r.openTime = 0;
    r.endTime = 0;
    r.players.clear();
    r.level = 0;
    _userData->Save();
    DispatchEvent(UserEvent::UpdateRacingRed);
    Report::Build("race_end")
        .AddProperties("rank", myRank)
        .AddProperties("total_time", totalTime)
        .AddProperties("level_num", level)
        .Track();
}

int32_t UserModel::GetRacingRemTime() const {
    const RacingData& r = *_userData->racingData;
    return static_cast<int32_t>(std::max<int64_t>(0, r.openTime + RacingTime - Now()));
}

}  // namespace Hotfix
