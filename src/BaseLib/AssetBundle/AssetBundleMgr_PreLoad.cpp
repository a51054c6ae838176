// AssetBundleMgr: preloading packages and the queue of load reports.
#include "BaseLib/AssetBundle/AssetBundleMgr.h"

#include <nlohmann/json.hpp>

#include "BaseLib/Utils/TimeUtil.h"
#include "engine/Routines/Routines.h"

namespace BaseLib {

// Queues the dependencies before the package itself: if A needs B and B needs C, the order is C,
// B, A. _cacheDict mirrors the queue and keeps a shared dependency from being queued twice.
void AssetBundleMgr::GetBundleDependencies(const std::string& bundle) {
    const std::vector<std::string> deps = DirectDependencies(bundle);
    for (const std::string& dep : deps) GetBundleDependencies(dep);
    if (_cacheDict.insert(bundle).second) _cacheList.push_back(bundle);
}

void AssetBundleMgr::TryStartPreLoad() {
    if (_parallelCnt > kMaxParallelPreload) return;
    // Raised before the routine starts, because RunPreload lowers it when it ends.
    ++_parallelCnt;
    m_scope.Run(RunPreload());
}

engine::Task<> AssetBundleMgr::RunPreload() {
    std::weak_ptr<int> alive = m_alive;
    if (_cacheList.empty()) {
        --_parallelCnt;
        co_return;
    }
    // Name and mark leave the queue together before the wait, so no other routine takes the same
    // entry and the package may be queued again later.
    const std::string bundle = _cacheList.front();
    _cacheList.pop_front();
    _cacheDict.erase(bundle);
    (void)co_await LoadAssetBundleAsync(bundle);
    if (alive.expired()) co_return;
    // The place is given back first, as TryStartPreLoad takes one for the successor.
    --_parallelCnt;
    if (!_cacheList.empty()) TryStartPreLoad();
}

engine::Task<> AssetBundleMgr::AllPreLoadFileReady() {
    if (_cacheList.empty()) co_return;
    if (_parallelCnt == 0) TryStartPreLoad();
    std::weak_ptr<int> alive = m_alive;
    const int64_t start = TimeUtil::Now();
    // Waits until the queue is empty, which means the last package has been taken up; it may still
    // be opening.
    while (!_cacheList.empty()) {
        if (TimeUtil::Now() - start > kPreloadTimeoutMs) {
            nlohmann::json list = nlohmann::json::array();
            // On a timeout the names still queued are reported and the wait ends, while the
            // loading goes on.
            for (const std::string& name : _cacheList) list.push_back(name);
            AddReport("ab_preload_fail", {{"ab_list", std::any(list.dump())}});
            co_return;
        }
        co_await engine::NextFrame();
        if (alive.expired()) co_return;
    }
}

void AssetBundleMgr::AddReport(std::string name, ReportProperties properties) {
    if (_enableReport) {
        SendReport(name, properties);
        return;
    }
    _reports.emplace_back(std::move(name), std::move(properties));
}

void AssetBundleMgr::EnableReport() { m_scope.Run(SendQueuedReports()); }

engine::Task<> AssetBundleMgr::SendQueuedReports() {
    std::weak_ptr<int> alive = m_alive;
    // Set before the queue is drained: new reports are now sent directly, so the queue can only
    // shrink.
    _enableReport = true;
    while (!_reports.empty()) {
        auto report = std::move(_reports.front());
        _reports.pop_front();
        SendReport(report.first, report.second);
        // Spreads the queued reports over frames, one in each.
        co_await engine::NextFrame();
        if (alive.expired()) co_return;
    }
}

void AssetBundleMgr::SendReport(const std::string& name, const ReportProperties& properties) {
    if (m_reportSink) m_reportSink(name, properties);
}

}  // namespace BaseLib
