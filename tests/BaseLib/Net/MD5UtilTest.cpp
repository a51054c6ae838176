/*
 * Checks string digests against published values, and that hashing a file gives the same digest as
 * hashing its contents in memory. An unreadable path must give an empty result and one logged
 * error.
 */
#include "BaseLib/Net/MD5Util.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/LogCapture.h"

namespace {

using BaseLib::MD5Util;

TEST(MD5Util, MatchesTheReferenceDigests) {
    struct Case {
        std::string text;
        const char* md5;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {"中文", "a7bac2239fcdcb3a067903d8077c4a07"},  // hashed as its UTF-8 bytes
    };
    for (const Case& c : cases) EXPECT_EQ(MD5Util::MD5(c.text), c.md5) << c.text;
}

TEST(MD5Util, FileDigestAndReadErrors) {
    // The process id keeps test processes that run at the same time from sharing a file.
    const auto path = std::filesystem::temp_directory_path() / ("lb_md5_" + std::to_string(::getpid()) + ".txt");
    {
        // The inner scope closes the stream, so all 200,000 bytes are written out before the file
        // is hashed.
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < 20000; ++i) out << "1234567890";  // larger than one read piece
    }
    std::string whole;
    for (int i = 0; i < 20000; ++i) whole += "1234567890";
    auto got = MD5Util::MD5File(path.string());
    std::filesystem::remove(path);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, MD5Util::MD5(whole));

    // The file was removed above, so the first path is missing; the second exists but is a
    // directory.
    for (const std::string& bad : {path.string(), std::filesystem::temp_directory_path().string()}) {
        SCOPED_TRACE(bad);
        testsupport::LogCapture log;
        EXPECT_FALSE(MD5Util::MD5File(bad));
        EXPECT_EQ(log.CountErrors("md5file() fail, error:"), 1);
    }
}

}  // namespace
