// The decisions of the content update that need no server: version comparison and checks, size
// texts and the progress line.
#include "BaseLib/Download/DownloadMgr.h"

#include <cmath>

#include <gtest/gtest.h>

#include "BaseLib/AssetBundle/AssetBundleConst.h"

namespace {

using BaseLib::DownloadMgr;

// Fields are compared as numbers from the left, and the first difference decides: 1.2.0 against
// 1.3 is older because 2 < 3, and 1.9 is older than 1.10. Against 1.2.1, 1.2 counts as 1.2.0.
TEST(DownloadMgrVersionTest, ApplicationVersionsCompareFieldByFieldWithMissingFieldsZero) {
    struct Case {
        const char* app;
        const char* record;
        bool older;
    };
    // If either text is malformed the answer is false, so an unreadable version does not demand a
    // new application. An empty field is malformed, not zero: 1..2 read as 1.0.2 would be older
    // than 1.0.3.
    const Case cases[] = {
        {"1.2.0", "1.3", true},   {"1.2", "1.2.0", false}, {"1.2.0", "1.2", false},  {"1.2", "1.2.1", true},
        {"1.10", "1.9", false},   {"1.9", "1.10", true},   {"1.2", "1.3", true},     {"1.3", "1.2", false},
        {"1.x", "1.3", false},    {"1.2", "1.y", false},   {"1.2.0", "1.2.0", false}, {"01.2", "1.2", false},
        {"1.2", "1.02.1", true},  {"", "1.0", false},      {"1..2", "1.0.3", false}, {"1.0", "99999999999", false},
        {"-1", "1", false},       {"1.0.0", "2", true},
    };
    for (const auto& c : cases) EXPECT_EQ(DownloadMgr::IsAppOlder(c.app, c.record), c.older) << c.app << " vs " << c.record;
}

TEST(DownloadMgrVersionTest, NeedUpdateAppVersionUsesTheGivenOrTheRemoteRecord) {
    // The application version is static state that the check reads, so it is set here and reset at
    // the end to keep it from other tests.
    BaseLib::AssetBundleConst::SetApplication("P", "1.2.0");
    DownloadMgr::ResetForTests();
    EXPECT_FALSE(DownloadMgr::Instance().NeedUpdateAppVersion());  // no record at all
    BaseLib::ResVersion record;
    record.AppVer = "1.3";
    EXPECT_TRUE(DownloadMgr::Instance().NeedUpdateAppVersion(&record));
    record.AppVer = "1.2";
    EXPECT_FALSE(DownloadMgr::Instance().NeedUpdateAppVersion(&record));
    DownloadMgr::ResetForTests();
    BaseLib::AssetBundleConst::Reset();
}

TEST(DownloadMgrVersionTest, ContentVersionsAreDigitsAndDotsOnly) {
    for (const char* ok : {"1", "1.0.3", "10.20.30.40"}) EXPECT_TRUE(DownloadMgr::IsVersionText(ok)) << ok;
    // Stricter than the application comparison: each dot needs digits on both sides, and even a
    // closing line break is refused.
    for (const char* bad : {"", ".", "1.", ".1", "1..2", "1.0/../x", "../1", "1.0a", "1 .0", "1,0", "-1", "1.0\n",
                            "%2e%2e", "1.0.3?x=1"})
        EXPECT_FALSE(DownloadMgr::IsVersionText(bad)) << bad;
    EXPECT_FALSE(DownloadMgr::IsVersionText(std::string(65, '1')));
}

// The division drops the remainder: 1536 / 1024 gives 1KB, 1048575 is one byte short of 1MB and
// stays at 1023KB, and 5500000 / 1048576 = 5.2 gives 5MB.
TEST(DownloadMgrVersionTest, FileSizesAreWholeUnits) {
    struct Case {
        int64_t size;
        const char* text;
    };
    for (const Case& c : {Case{0, "0B"}, Case{1023, "1023B"}, Case{1024, "1KB"}, Case{1536, "1KB"},
                          Case{1048575, "1023KB"}, Case{1048576, "1MB"}, Case{5500000, "5MB"}})
        EXPECT_EQ(DownloadMgr::FormatFileSize(c.size), c.text) << c.size;
}

TEST(DownloadMgrVersionTest, ProgressWithATotalOfZeroShowsTheRequestsOwnFigures) {
    auto p = DownloadMgr::DownloadProgress(500, 1000, 500, 0.5f, "a.zip");
    EXPECT_EQ(p.text, "update files total:500B/1000B\na.zip");
    EXPECT_FLOAT_EQ(p.progress, 0.5f);
    p = DownloadMgr::DownloadProgress(2048, 4096, 0, 0, "a.zip");
    EXPECT_EQ(p.text, "update files total:2KB/4KB\na.zip");
    // The record declared no size: no division by the total.
    p = DownloadMgr::DownloadProgress(0, 0, 3000, 0.25f, "a.zip");
    // With both totals 0 the request's own 3000 bytes are shown, 3000 / 1024 = 2.9 cut to 2KB, and
    // its fraction 0.25 is used as it is.
    EXPECT_EQ(p.text, "update files total:2KB\na.zip");
    EXPECT_FLOAT_EQ(p.progress, 0.25f);
    // With all figures 0, dividing would give 0 / 0, which is not a number; the progress must be
    // 0.
    p = DownloadMgr::DownloadProgress(0, 0, 0, 0, "a.zip");
    EXPECT_TRUE(std::isfinite(p.progress));
    EXPECT_EQ(p.progress, 0.0f);
    // A fraction never leaves 0..1.
    EXPECT_FLOAT_EQ(DownloadMgr::DownloadProgress(2000, 1000, 0, 0, "a").progress, 1.0f);
}

}  // namespace
