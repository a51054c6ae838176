// Unpacks a password-protected update archive into a content folder.
//
// The archive is untrusted input, so:
//   - every entry name must be a relative path that stays inside the folder ("../", absolute names,
//     backslashes, drive letters and control characters are refused), and entries whose attributes
//     mark them as symbolic links or other special files are refused;
//   - every entry must declare its uncompressed size, no entry may exceed Limits::maxEntryBytes and
//     the sizes together may not exceed Limits::maxTotalBytes; entries are streamed in small blocks,
//     never held whole in memory, and an entry that gives more or fewer bytes than it declared fails;
//   - nothing is written into the folder itself while unpacking: the folder's present files are
//     linked (or copied) into the staging folder <folder>.unpack, the entries are written over
//     them, an optional check looks at the result, and only then is the staging folder swapped in
//     (<folder> -> <folder>.old, <folder>.unpack -> <folder>, <folder>.old removed). Any failure
//     removes the staging folder and leaves the folder as it was, so a half-written update is
//     never taken for the new content. RecoverInterruptedSwap repairs a swap cut off by a crash.
//   - with an archive password set (AssetBundleConst's setting, never logged), every file entry must
//     be encrypted and open with it: an archive with an entry in the clear is refused.
// Any refused entry fails the whole archive. Runs synchronously on the calling thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Routines/Task.h"

namespace BaseLib {

class ZipHelper {
public:
    struct Limits {
        uint64_t maxEntryBytes = 512ull * 1024 * 1024;
        uint64_t maxTotalBytes = 2048ull * 1024 * 1024;
        uint64_t maxEntries = 100000;
    };
    static Limits GetLimits();
    static void SetLimits(const Limits& limits);
    static void ResetLimits();

    // Looks at the unpacked staging folder before it is swapped in; false fails the unpack.
    using StagedCheck = std::function<bool(const std::string& stagingFolder)>;

    // The password of the update archives (AssetBundleConst::ArchivePassword()).
    static std::string ZipPwd();

    // Unpacks `fileToUnZip` into `zipFolder` as described above. True when it was unpacked, and
    // also when there is no file at `fileToUnZip` (nothing to do); false (logged) on any failure.
    static engine::Task<bool> UnZip(std::string fileToUnZip, std::string zipFolder, StagedCheck check = {});
    static bool UnZipSync(const std::string& fileToUnZip, const std::string& zipFolder, const StagedCheck& check = {});

    // The staging and set-aside folders of a content folder (given with or without trailing "/").
    static std::string StagingFolder(const std::string& zipFolder);
    static std::string SetAsideFolder(const std::string& zipFolder);
    // After a crash: puts a set-aside folder back when the folder itself is missing, removes it
    // when the folder is there, and removes a leftover staging folder.
    static void RecoverInterruptedSwap(const std::string& zipFolder);
};

}  // namespace BaseLib
