#include "Game/Data/DamageReport.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

namespace Game {

namespace {

struct ReportPool {
    std::vector<std::unique_ptr<DamageReport>> all;  // every report that exists
    std::deque<DamageReport*> free;                   // the pool, oldest first
    std::vector<DamageReport*> loose;                 // handed out since the last RecycleLoose
};

ReportPool& Pool() {
    static ReportPool pool;
    return pool;
}

}  // namespace

DamageReport* DamageReport::GetDamageReport() {
    ReportPool& p = Pool();
    DamageReport* r = nullptr;
    if (!p.free.empty()) {
        r = p.free.front();
        p.free.pop_front();
    } else {
        p.all.push_back(std::make_unique<DamageReport>());
        r = p.all.back().get();
    }
    r->m_inPool = false;
    r->m_claimed = false;
    p.loose.push_back(r);
    return r;
}

DamageReport* DamageReport::GetDamageReport(int32_t damage, ReportType type, const std::string& damageSkin) {
    DamageReport* r = GetDamageReport();
    r->SetData(damage, type, damageSkin);
    return r;
}

void DamageReport::SetData(int32_t damage, ReportType type, const std::string& damageSkin) {
    Damage = damage;
    Type = type;
    DamageSkin = damageSkin;
}

void DamageReport::CollectReport(DamageReport* report) {
    if (!report || report->m_inPool) return;
    report->m_inPool = true;
    Pool().free.push_back(report);
}

void DamageReport::RecycleLoose() {
    ReportPool& p = Pool();
    for (DamageReport* r : p.loose)
        if (!r->m_claimed) CollectReport(r);
    p.loose.clear();
}

void DamageReport::Dispose() {
    RecycleLoose();
    ReportPool& p = Pool();
    std::erase_if(p.all, [](const std::unique_ptr<DamageReport>& r) { return r->m_inPool; });
    p.free.clear();
}

size_t DamageReport::PoolCount() { return Pool().free.size(); }

size_t DamageReport::TotalCount() { return Pool().all.size(); }

}  // namespace Game
