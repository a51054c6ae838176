/*
 * Builds, counts, sends and recycles analytics events. Build takes a report from the free list or
 * makes one, the sender fills it, and Track adds the common properties, sends it and ends in
 * Dispose, which puts it back on the list. AllReports owns the objects, while Caches holds plain
 * pointers to the free ones.
 */
#include "Hotfix/Data/Analytics/Report.h"

#include <algorithm>
#include <utility>

#include "BaseLib/SDK/DeviceUtil.h"
#include "BaseLib/SDK/MiniGameSDK.h"
#include "BaseLib/Utils/Logger.h"
#include "Hotfix/LocalData/LocalDataManager.h"

namespace Hotfix {

Report::Report(std::string name) : _name(std::move(name)) {}

std::vector<Report*>& Report::Caches() {
    static std::vector<Report*> caches;
    return caches;
}

// Every report ever made: the pool holds free ones, senders hold the others.
std::vector<std::unique_ptr<Report>>& Report::AllReports() {
    static std::vector<std::unique_ptr<Report>> all;
    return all;
}

Report& Report::Build(const std::string& name, const BaseLib::AnalyticsProperties* properties) {
    Report* report = nullptr;
    if (!Caches().empty()) {
        report = Caches().back();
        Caches().pop_back();
        // Only the name needs setting, because Dispose has already emptied the properties and the
        // sub-reports.
        report->_name = name;
    } else {
        // The list may grow and move its unique_ptrs, but the reports stay put, so references
        // handed out earlier remain valid.
        AllReports().push_back(std::make_unique<Report>(name));
        report = AllReports().back().get();
    }
    if (properties) report->AddProperties(*properties);
    return *report;
}

Report& Report::AddProperties(const std::string& key, std::any value) {
    if (!_properties.emplace(key, std::move(value)).second)
        BaseLib::Logger::LogError("Report.AddProperties() => the event \"" + _name + "\" already holds \"" + key + "\"");
    return *this;
}

Report& Report::AddProperties(const BaseLib::AnalyticsProperties& properties) {
    for (const auto& [key, value] : properties) AddProperties(key, value);
    return *this;
}

void Report::AddReport(Report& report) {
    // The empty map reserves the key, so a clash with an existing property is logged here; Track
    // later overwrites it with the sub-report's map.
    AddProperties(report._name, BaseLib::AnalyticsProperties{});
    _subList.push_back(&report);
}

void Report::Track() {
    const int32_t triggerNum = GetEventTriggerNum(_name);
    // A sub-report's map is taken as it stands now, as if the parent held the map itself.
    for (Report* sub : _subList) _properties[sub->_name] = sub->_properties;
    AddProperties("trigger_num", triggerNum);
    const UserData* user = LocalDataManager::Instance().UserData;
    AddProperties("reach_level", user ? user->maxLevel : -1);
    AddProperties("user_id", BaseLib::DeviceUtil::GetDeviceId());
    // Must come before Dispose, which clears the map being sent.
    BaseLib::MiniGameSDK::Instance().TrackEvent(_name, _properties);
    Dispose();
}

void Report::Dispose() {
    for (Report* sub : _subList) sub->Dispose();
    _subList.clear();
    _properties.clear();
    Caches().push_back(this);
}

// The first tracking stores {name, 1} and returns 1; the second raises the stored count and
// returns 2.
int32_t Report::GetEventTriggerNum(const std::string& name) {
    GuideData* guide = LocalDataManager::Instance().GuideData;
    if (!guide) return 0;
    int32_t times = 1;
    auto it = std::find_if(guide->eventTrigger.begin(), guide->eventTrigger.end(),
                           [&](const GuideData::EventTriggerData& e) { return e.name == name; });
    if (it != guide->eventTrigger.end())
        times = ++it->times;
    else
        guide->eventTrigger.push_back({name, 1});
    guide->Save();
    return times;
}

}  // namespace Hotfix
