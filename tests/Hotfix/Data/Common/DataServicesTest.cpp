/*
 * Calls two DataServices pop-ups with no dialog installed and expects one logged error per call,
 * with the caller's close callback still run.
 */
#include "Hotfix/Data/Common/DataServices.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

using namespace Hotfix;

TEST(DataServicesTest, AMissingDialogIsSaidInTheLogAndAPopUpChainGoesOn) {
    DataServices::ResetForTests();
    testsupport::LogCapture log;
    int closed = 0;
    // A lost callback would leave `closed` at 0 and stop the chain here.
    DataServices::HeroUnlock(203, true, [&] { ++closed; });
    DataServices::Rewards({ItemData(1, 5)}, RewardType::Item);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(log.CountErrors("the hero-unlock dialog is not installed"), 1);
    EXPECT_EQ(log.CountErrors("the rewards dialog is not installed"), 1);
    EXPECT_FALSE(DataServices::IsSummonGuideRunning());
}

}  // namespace
