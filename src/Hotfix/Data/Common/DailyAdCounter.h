// The daily advertisement counters of the saved record (advertisement draws, shards per
// advertisement by quality), on the server day: a counter counts for the day stored beside it, and
// a stored day other than today, earlier or later, is a new day. Nothing is reset until the next
// counted advertisement (the counters roll lazily, never at midnight).
//
// Counters by quality are indexed within bounds: a list shorter than the qualities (a record that
// lost it) is read as 0 and grown when counted; an index outside the qualities is counted nowhere.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Hotfix {

class DailyAdCounter {
public:
    DailyAdCounter() = delete;

    // Entry `idx` of a constants list; 0 when the list is missing or has no such entry.
    static int32_t LimitAt(const std::optional<std::vector<int32_t>>& limits, int32_t idx);

    // What is left today of `perDay` for one counter.
    static int32_t Remaining(int32_t perDay, int32_t day, int32_t times);
    // Counts one advertisement today.
    static void Count(int32_t& day, int32_t& times);

    // What is left today of `perDay` for the counter `idx` of a list.
    static int32_t Remaining(int32_t perDay, int32_t day, const std::vector<int32_t>& counted, int32_t idx);
    // Counts one advertisement today under `idx`; on a new day the list starts as `qualities` zeros.
    // False, counting nothing, when `idx` is outside the qualities.
    static bool Count(int32_t& day, std::vector<int32_t>& counted, size_t qualities, int32_t idx);
};

}  // namespace Hotfix
