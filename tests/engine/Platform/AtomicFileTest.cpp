/*
 * Writes files through AtomicFile::Write in a temporary folder and checks content, permissions and
 * what else lies in the folder afterwards. A write must either replace the whole target or fail,
 * give a reason and leave everything as it was.
 */
#include "engine/Platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/TestFiles.h"

namespace {

using engine::AtomicFile;
using testfiles::FileNames;
using testfiles::ReadText;
using testfiles::TempFolder;
using testfiles::WriteText;

TEST(AtomicFileTest, WritesCreatesFoldersReplacesAndLeavesNoTemporary) {
    TempFolder tmp;
    std::string path = tmp / "a/b/file.bin";
    ASSERT_TRUE(AtomicFile::Write(path, std::string_view("first")));
    EXPECT_EQ(ReadText(path), "first");
    ASSERT_TRUE(AtomicFile::Write(path, std::string_view("")));
    EXPECT_EQ(ReadText(path), "");
    ASSERT_TRUE(AtomicFile::Write(path, std::string_view("second, longer")));
    EXPECT_EQ(ReadText(path), "second, longer");
    // A temporary file left behind by one of the three writes would show up in this list.
    EXPECT_EQ(FileNames(tmp / "a/b"), std::vector<std::string>{"file.bin"});
}

TEST(AtomicFileTest, KeepsThePermissionsOfAnExistingFile) {
    TempFolder tmp;
    std::string path = tmp / "f";
    ASSERT_TRUE(AtomicFile::Write(path, std::string_view("x")));
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    chmod(path.c_str(), 0600);
    // The file now has a mode other than the 0644 of a new one, so a replacement that did not take
    // over the old mode would show.
    ASSERT_TRUE(AtomicFile::Write(path, std::string_view("y")));
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(AtomicFileTest, FailureLeavesTargetAndFolderAsTheyWere) {
    TempFolder tmp;
    // The target is a folder: the rename fails.
    std::filesystem::create_directories(tmp / "dir/inner");
    std::string why;
    EXPECT_FALSE(AtomicFile::Write(tmp / "dir", std::string_view("data"), &why));
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(std::filesystem::is_directory(tmp / "dir/inner"));
    EXPECT_EQ(FileNames(tmp.Path()), std::vector<std::string>{"dir"});

    // The folder cannot be made: a file is in the way.
    WriteText(tmp / "file", "keep");
    // Cleared so that the message of the first failure cannot satisfy the check on the second.
    why.clear();
    EXPECT_FALSE(AtomicFile::Write(tmp / "file/sub/x", std::string_view("data"), &why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(ReadText(tmp / "file"), "keep");
}

}  // namespace
