#include "Game/Data/DamageReport.h"

#include <gtest/gtest.h>

using Game::DamageReport;

class DamageReportTest : public ::testing::Test {
protected:
    void SetUp() override { DamageReport::Dispose(); }
    void TearDown() override { DamageReport::Dispose(); }
};

TEST_F(DamageReportTest, PoolIsFirstInFirstOutAndAReportGoesInOnce) {
    DamageReport* a = DamageReport::GetDamageReport(5, DamageReport::ReportType::Critical, "gold");
    DamageReport* b = DamageReport::GetDamageReport();
    a->Claim();
    b->Claim();
    DamageReport::CollectReport(a);
    DamageReport::CollectReport(a);
    DamageReport::CollectReport(b);
    EXPECT_EQ(DamageReport::PoolCount(), 2u);
    DamageReport* first = DamageReport::GetDamageReport();
    EXPECT_EQ(first, a);
    EXPECT_EQ(first->Damage, 5);  // the fields keep what the reused report held
    EXPECT_EQ(first->DamageSkin, "gold");
    EXPECT_EQ(DamageReport::GetDamageReport(), b);
}

// Reports that nobody claimed (hero hits, zero damage) come back by themselves at the next step, so
// a long battle does not grow the pool; claimed ones stay with their receiver.
TEST_F(DamageReportTest, UnclaimedReportsComeBackAtTheNextRecycle) {
    DamageReport* loose = DamageReport::GetDamageReport(3, DamageReport::ReportType::Normal, "");
    DamageReport* claimed = DamageReport::GetDamageReport(4, DamageReport::ReportType::Normal, "");
    claimed->Claim();
    DamageReport::RecycleLoose();
    EXPECT_EQ(DamageReport::PoolCount(), 1u);
    EXPECT_EQ(DamageReport::GetDamageReport(), loose);
    DamageReport::CollectReport(claimed);
    DamageReport::RecycleLoose();
    EXPECT_EQ(DamageReport::TotalCount(), 2u);
    EXPECT_EQ(DamageReport::PoolCount(), 2u);
}
