#include "Game/Data/DamageReport.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Game/Common/FifoQueue.h"

namespace Game {

namespace {

struct ReportPool {
    std::vector<std::unique_ptr<DamageReport>> all;  // every report that exists
    FifoQueue<DamageReport*> free;                    // the pool, oldest first (no allocation per step)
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
    if (!p.free.Empty()) {
        r = p.free.Pop();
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
    Pool().free.Push(report);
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
    p.free.Clear();
}

size_t DamageReport::PoolCount() { return Pool().free.Size(); }

size_t DamageReport::TotalCount() { return Pool().all.size(); }

}  // namespace Game
