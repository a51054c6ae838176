// The result of one hit or heal: it travels from the unit that took it through the battle
// manager's damage slot to whoever shows the number, who gives it back with CollectReport.
//
// Reports are pooled and never freed during a battle. A report handed out by GetDamageReport is
// "loose" until the battle manager passes it to its damage slot (Claim): the receiver then owns it
// until CollectReport. Loose reports nobody claimed (a zero damage, a hero hit, an empty slot) go
// back to the pool by themselves at the start of the next battle step (RecycleLoose), so whoever
// got one back from a hit may read it until then; the pool does not grow with unclaimed reports.
// Whoever holds a report must not use it after giving it back.
//
// The pool is a first-in first-out queue: reports come out in the order they went in; giving one
// back twice has no effect. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Game {

class DamageReport {
public:
    enum class ReportType : int32_t { Normal = 0, Critical = 1, RecoverHp = 2, RecoverShield = 3, WallHit = 4 };

    int32_t Damage = 0;  // positive for damage; for the recover types the amount restored
    ReportType Type = ReportType::Normal;
    std::string DamageSkin;  // colour key of the attacker's numbers; may be empty

    // The oldest pooled report, or a new one; its fields keep what the reused report held.
    static DamageReport* GetDamageReport();
    static DamageReport* GetDamageReport(int32_t damage, ReportType type, const std::string& damageSkin);
    void SetData(int32_t damage, ReportType type, const std::string& damageSkin);
    // Back into the pool unless it is there already; nullptr is ignored.
    static void CollectReport(DamageReport* report);
    // The receiver of the report takes it over; it no longer goes back on its own.
    void Claim() { m_claimed = true; }
    // Every loose report handed out since the last call goes back to the pool.
    static void RecycleLoose();
    // Frees the pooled reports (reports held elsewhere stay valid until given back, and are then
    // pooled again).
    static void Dispose();

    static size_t PoolCount();
    // Reports that exist (pooled, loose or held).
    static size_t TotalCount();

    DamageReport() = default;
    DamageReport(const DamageReport&) = delete;
    DamageReport& operator=(const DamageReport&) = delete;

private:
    bool m_inPool = false;
    bool m_claimed = false;
};

}  // namespace Game
