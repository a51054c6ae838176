// One analytics event: a pooled object with an event name and a map of properties.
//
//     Report::Build("item_get").AddProperties("item_id", 3).AddProperties("num", 10).Track();
//
// Track adds the three properties every event carries - "trigger_num" (how often this event has
// been tracked, counted in the saved record's guide record, 0 before log-in), "reach_level" (the
// highest chapter reached, -1 before log-in) and "user_id" (the device id) - hands the event to
// MiniGameSDK::TrackEvent and returns the report, with its sub-reports, to the pool.
//
// Ownership: a report from Build belongs to its sender until Track; afterwards the sender must not
// touch it (the next Build may hand it out again). A report that is never tracked stays out of the
// pool (it is kept, unused, until the program ends). A key is added once per report: adding a key
// again is a sender's fault, logged as an error, and the first value stays.
//
// Counting an event after log-in changes the guide record and so pushes the saved record (Save).
// Main thread only; the pool has no lock.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BaseLib/SDK/IAnalyticsProvider.h"

namespace Hotfix {

class Report {
public:
    explicit Report(std::string name);
    virtual ~Report() = default;
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // The report on top of the pool, or a new one; with `properties`, a copy of each pair.
    static Report& Build(const std::string& name, const BaseLib::AnalyticsProperties* properties = nullptr);
    Report& AddProperties(const std::string& key, std::any value);
    Report& AddProperties(const BaseLib::AnalyticsProperties& properties);
    // `report` becomes one property of this one: its name, and its property map as it stands when
    // this report is tracked. It goes back to the pool with this report.
    void AddReport(Report& report);
    void Track();
    // Back to the pool: the sub-reports first, then this one, with no properties left.
    virtual void Dispose();

    // One more tracking of `name` in the saved record; the new count (0, nothing stored, before log-in).
    static int32_t GetEventTriggerNum(const std::string& name);

    const std::string& Name() const { return _name; }
    const BaseLib::AnalyticsProperties& Properties() const { return _properties; }
    // Free reports in the pool (tests).
    static size_t PoolSize() { return Caches().size(); }

private:
    static std::vector<Report*>& Caches();
    static std::vector<std::unique_ptr<Report>>& AllReports();

    std::string _name;
    BaseLib::AnalyticsProperties _properties;
    std::vector<Report*> _subList;
};

}  // namespace Hotfix
