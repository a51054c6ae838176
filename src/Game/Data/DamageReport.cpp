#include "Game/Data/DamageReport.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Game {

namespace {

// A first-in, first-out queue on one ring of slots: taking and giving back cycle through the ring
// without allocating (a deque would free and allocate a block every so many reports, and reports
// are taken and given back every battle step). The ring grows only when more reports wait at once.
class ReportQueue {
public:
    bool empty() const { return m_count == 0; }
    size_t size() const { return m_count; }
    DamageReport* front() const { return m_ring[m_head]; }
    void pop_front() {
        m_head = (m_head + 1) % m_ring.size();
        --m_count;
    }
    void push_back(DamageReport* report) {
        if (m_count == m_ring.size()) Grow();
        m_ring[(m_head + m_count) % m_ring.size()] = report;
        ++m_count;
    }
    void clear() {
        m_head = 0;
        m_count = 0;
    }

private:
    void Grow() {
        std::vector<DamageReport*> ring(std::max<size_t>(64, m_ring.size() * 2));
        for (size_t i = 0; i < m_count; ++i) ring[i] = m_ring[(m_head + i) % m_ring.size()];
        m_ring.swap(ring);
        m_head = 0;
    }
    std::vector<DamageReport*> m_ring;
    size_t m_head = 0;
    size_t m_count = 0;
};

struct ReportPool {
    std::vector<std::unique_ptr<DamageReport>> all;  // every report that exists
    ReportQueue free;                                 // the pool, oldest first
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
