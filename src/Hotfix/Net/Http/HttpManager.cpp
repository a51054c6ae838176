/*
 * Keeps the server clock as a pair, the last reply's time and the device time when it was stored,
 * and derives seconds, day numbers and dates from it.
 */
#include "Hotfix/Net/Http/HttpManager.h"

#include "BaseLib/Utils/TimeUtil.h"
#include "Hotfix/Stage/StageManager.h"

namespace Hotfix {

void HttpManager::GotoLoginStage() { StageManager::Instance().EnterStage(StageType::LoginStage, {}); }

void HttpManager::UpdateServerTime(int64_t serverTime) {
    _serverTime = serverTime;
    _localTime = BaseLib::TimeUtil::Now();
}

int64_t HttpManager::GetServerTime() const {
    if (_serverTime == 0) return 0;
    return _serverTime + (BaseLib::TimeUtil::Now() - _localTime) + kZoneOffsetMs;
}

int64_t HttpManager::GetServerSec() const { return GetServerTime() / 1000; }

int32_t HttpManager::GetServerDay() const {
    if (_serverTime == 0) return _dayOffSet;
    // A reply at 16:00 UTC on 1 January 1970 gives 57600000 + 28800000 = 86400000, hence day 1
    // plus the offset.
    return static_cast<int32_t>(GetServerTime() / kDayMs) + _dayOffSet;
}

int32_t HttpManager::ServerDayLocal() const {
    const BaseLib::TimeUtil::DateTime d = BaseLib::TimeUtil::TimestampToLocal(GetServerTime());
    return d.year * 10000 + d.month * 100 + d.day;
}

}  // namespace Hotfix
