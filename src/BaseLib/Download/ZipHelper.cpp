/*
 * Merges an update archive with the present content in a sibling folder, then exchanges the two by
 * renaming. UnZipSync drives the run: it repairs leftovers, has CloneInto mirror the present
 * files, has Unpack list and write the entries, calls the caller's check and ends with Swap. Each
 * step reports through Fail and returns false, which stops the steps after it and leads to the
 * removal of the staging folder. The working folders' names derive from the content folder alone,
 * so two runs for the same folder must not overlap. The size limits are the only state kept
 * between runs, and a mutex guards them.
 */
#include "BaseLib/Download/ZipHelper.h"

#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include <fmt/format.h>

#include "BaseLib/AssetBundle/AssetBundleConst.h"
#include "BaseLib/Utils/Logger.h"
#include "engine/Content/ContentPath.h"
#include "engine/Net/Utf8.h"

namespace BaseLib {

namespace fs = std::filesystem;

namespace {

constexpr size_t kBlockBytes = 64 * 1024;
constexpr uint32_t kDosReparsePoint = 0x400;  // FILE_ATTRIBUTE_REPARSE_POINT (links on Windows)

// Guards g_limits; GetLimits and SetLimits copy the whole struct under it, so a reader cannot see
// half of a change.
std::mutex g_limitsMutex;
ZipHelper::Limits g_limits;

// Only logs; the caller still has to return false itself.
void Fail(const std::string& text) { Logger::LogError("ZipHelper.UnZip() => " + text); }

// An entry name as it may appear in the log.
std::string Printable(std::string_view name) { return engine::Utf8::Printable(name); }

// The folder without trailing slashes.
fs::path RootOf(const std::string& zipFolder) {
    // "/data/content//" becomes "/data/content", so that an appended ".unpack" names a sibling and
    // not an entry inside the folder. The size test keeps a lone "/" from being emptied.
    std::string s = zipFolder;
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return fs::path(s);
}

// zip_discard closes the archive without writing anything back, which suits the read-only use here
// and covers every early return of Unpack.
struct ArchiveCloser {
    zip_t* za = nullptr;
    ~ArchiveCloser() {
        if (za) zip_discard(za);
    }
};

// Closes the entry on the early returns of WriteEntry. It lives inside that call, so the entry is
// closed before ArchiveCloser lets go of the archive.
struct EntryCloser {
    zip_file_t* f = nullptr;
    ~EntryCloser() {
        if (f) zip_fclose(f);
    }
};

// What ListEntries has accepted and WriteEntry needs: the index opens the entry, and size is the
// exact number of bytes it must deliver.
struct Entry {
    zip_uint64_t index = 0;
    std::string name;  // without a trailing "/" for folders
    bool folder = false;
    uint64_t size = 0;
};

// Links (or, where links are not possible, copies) the folder's regular files into the staging
// folder; symbolic links and special files are not carried over, nor the archive itself.
bool CloneInto(const fs::path& root, const fs::path& staging, const fs::path& archive) {
    std::error_code ec;
    auto st = fs::symlink_status(root, ec);
    // With no content folder yet, as on a first install, there is nothing to carry over and the
    // staging folder starts empty.
    if (ec || st.type() == fs::file_type::not_found) return true;
    if (st.type() != fs::file_type::directory) {
        Fail("the content folder is not a plain folder");
        return false;
    }
    fs::recursive_directory_iterator it(root, fs::directory_options::none, ec), end;
    if (ec) {
        Fail("cannot read the content folder: " + ec.message());
        return false;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) {
            Fail("cannot read the content folder: " + ec.message());
            return false;
        }
        // The path below root is reused below staging: "/data/content/a/b.bin" gives "a/b.bin".
        // The walk reaches a folder before its contents, so the parent exists by the time a file
        // is linked.
        const fs::path rel = it->path().lexically_relative(root);
        auto type = it->symlink_status(ec).type();
        if (ec) continue;
        if (type == fs::file_type::directory) {
            fs::create_directories(staging / rel, ec);
        } else if (type == fs::file_type::regular) {
            // The archive may lie inside the content folder. It is recognised as the same file on
            // disk, not by comparing path text, so a different spelling of its path still matches.
            if (fs::equivalent(it->path(), archive, ec)) continue;
            ec.clear();
            // A hard link costs no file data, but both names then share one file: writing through
            // the staged name would change the content in use. WriteEntry therefore removes a
            // target before it creates it anew.
            fs::create_hard_link(it->path(), staging / rel, ec);
            if (ec) {
                ec.clear();
                fs::copy_file(it->path(), staging / rel, fs::copy_options::overwrite_existing, ec);
            }
        } else {
            continue;
        }
        if (ec) {
            Fail("cannot prepare the staging folder: " + ec.message());
            return false;
        }
    }
    return true;
}

// Checks every entry before anything is written. With a password set, every file entry must be
// encrypted: an entry in the clear would be taken without the password ever being asked.
bool ListEntries(zip_t* za, const ZipHelper::Limits& limits, bool encrypted, std::vector<Entry>& out) {
    zip_int64_t count = zip_get_num_entries(za, 0);
    if (count < 0) {
        Fail("cannot read the archive's entry list");
        return false;
    }
    // Checked before the loop, so the entry count also bounds how far the list can grow.
    if (static_cast<uint64_t>(count) > limits.maxEntries) {
        Fail(fmt::format("the archive holds {} entries, more than the {} allowed", count, limits.maxEntries));
        return false;
    }
    uint64_t total = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // libzip marks in st.valid which fields it filled in, so a field is read only after its
        // bit has been tested.
        if (zip_stat_index(za, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !st.name) {
            Fail(fmt::format("entry {} cannot be read", i));
            return false;
        }
        std::string name = st.name;
        if (name.empty()) continue;
        const std::string shown = Printable(name);
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(za, i, 0, &opsys, &attributes) != 0) {
            Fail("the attributes of entry " + shown + " cannot be read");
            return false;
        }
        bool folder = name.back() == '/';
        if (opsys == ZIP_OPSYS_UNIX) {
            // Archives made on Unix keep the file mode in the upper 16 bits. Attributes 0x81A40000
            // give mode 0x81A4, whose type bits 0x8000 mean a regular file; 0xA1FF gives 0xA000, a
            // symbolic link. A type of 0 means none was recorded, and the trailing slash alone
            // then decides between file and folder.
            const uint32_t type = (attributes >> 16) & S_IFMT;
            if (type == S_IFDIR) {
                folder = true;
            } else if (type != 0 && type != S_IFREG) {
                Fail("entry " + shown + (type == S_IFLNK ? " is a symbolic link" : " is not a plain file or folder"));
                return false;
            }
        } else if ((opsys == ZIP_OPSYS_DOS || opsys == ZIP_OPSYS_WINDOWS_NTFS || opsys == ZIP_OPSYS_VFAT) &&
                   (attributes & kDosReparsePoint)) {
            Fail("entry " + shown + " is a link");
            return false;
        }
        while (!name.empty() && name.back() == '/') name.pop_back();
        // Tested after the trailing slashes are gone, so folder and file names go through the same
        // rule, and the name that passes is the one stored.
        if (!engine::ContentPath::IsSafeRelative(name)) {
            Fail("entry " + shown + " would leave the content folder");
            return false;
        }
        Entry e;
        e.index = i;
        e.name = std::move(name);
        e.folder = folder;
        if (!folder) {
            if (encrypted && (!(st.valid & ZIP_STAT_ENCRYPTION_METHOD) || st.encryption_method == ZIP_EM_NONE)) {
                Fail("entry " + shown + " is not encrypted with the archive password");
                return false;
            }
            // Refused before it is opened: the archive library leaks what it set up for an entry
            // whose encryption it cannot read, and each such archive would leak anew.
            if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE &&
                !zip_encryption_method_supported(st.encryption_method, 0)) {
                Fail("entry " + shown + " is encrypted with a method this client cannot read");
                return false;
            }
            if (!(st.valid & ZIP_STAT_SIZE)) {
                Fail("entry " + shown + " does not declare its size");
                return false;
            }
            if (st.size > limits.maxEntryBytes) {
                Fail(fmt::format("entry {} declares {} bytes, more than the {} allowed", shown, st.size,
                                 limits.maxEntryBytes));
                return false;
            }
            // Added up as the entries are listed, so an oversized archive is refused before any
            // byte is unpacked. With the default limits, five entries of 450 MiB fail at the
            // fifth: 1800 MiB still passes, 2250 MiB exceeds 2048. A sum exactly at the limit is
            // accepted.
            total += st.size;
            if (total > limits.maxTotalBytes) {
                Fail(fmt::format("the archive's entries declare more than the {} bytes allowed", limits.maxTotalBytes));
                return false;
            }
            e.size = st.size;
        }
        out.push_back(std::move(e));
    }
    return true;
}

// Expects an entry accepted by ListEntries and an existing staging folder. Block is scratch space
// lent by the caller, and its size sets the most that one read can return.
bool WriteEntry(zip_t* za, const Entry& e, const fs::path& staging, std::vector<char>& block) {
    // Checked when listed; kept here too, next to the write.
    const fs::path rel = fs::path(e.name).lexically_normal();
    // Normalising folds inner steps, so "a/../../b" becomes "../b" and an escape shows in the
    // first component. The empty test must come first, because an empty path has no first
    // component to look at.
    if (rel.empty() || rel.is_absolute() || *rel.begin() == "..") {
        Fail("entry " + Printable(e.name) + " would leave the content folder");
        return false;
    }
    const fs::path target = staging / rel;
    std::error_code ec;
    if (e.folder) {
        fs::create_directories(target, ec);
        if (ec || !fs::is_directory(fs::symlink_status(target, ec))) {
            Fail("cannot create the folder of entry " + Printable(e.name));
            return false;
        }
        return true;
    }
    // An archive need not carry entries for its folders, so the parents of a file are created here
    // as well.
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        Fail("cannot create the folder of entry " + Printable(e.name) + ": " + ec.message());
        return false;
    }
    // A file linked in from the present content is unlinked first: it is shared with the folder
    // in use and must not be written through.
    auto type = fs::symlink_status(target, ec).type();
    if (type == fs::file_type::directory) {
        Fail("entry " + Printable(e.name) + " names a folder");
        return false;
    }
    // The type was read without following links, so it is the name itself that gets removed. Of
    // two file entries with the same name, the later one stays.
    if (type != fs::file_type::not_found) fs::remove(target, ec);
    EntryCloser entry;
    entry.f = zip_fopen_index(za, e.index, 0);
    if (!entry.f) {
        Fail("entry " + Printable(e.name) + " cannot be opened: " + zip_strerror(za));
        return false;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) {
        Fail("cannot write entry " + Printable(e.name));
        return false;
    }
    uint64_t written = 0;
    for (;;) {
        zip_int64_t n = zip_fread(entry.f, block.data(), block.size());
        if (n < 0) {
            Fail("entry " + Printable(e.name) + " cannot be read: " + zip_file_strerror(entry.f));
            return false;
        }
        if (n == 0) break;
        written += static_cast<uint64_t>(n);
        // Compared before the block is written, so the file on disk cannot grow beyond the
        // declared size. With 100000 bytes declared and full reads, the blocks are 65536 and 34464
        // bytes, and the next read returns 0 and ends the loop.
        if (written > e.size) {
            Fail("entry " + Printable(e.name) + " holds more than its declared size");
            return false;
        }
        out.write(block.data(), static_cast<std::streamsize>(n));
        if (!out) {
            Fail("cannot write entry " + Printable(e.name));
            return false;
        }
    }
    if (written != e.size) {
        Fail("entry " + Printable(e.name) + " holds less than its declared size");
        return false;
    }
    // Closed by hand because the result matters here; clearing the pointer keeps EntryCloser from
    // closing it a second time.
    int closed = zip_fclose(entry.f);
    entry.f = nullptr;
    if (closed != 0) {
        Fail("entry " + Printable(e.name) + " is damaged");
        return false;
    }
    // Closing flushes what is still buffered, so a full disk may show up only now. The stream has
    // to be tested again before the entry counts as written.
    out.close();
    if (!out) {
        Fail("cannot write entry " + Printable(e.name));
        return false;
    }
    return true;
}

bool Unpack(const fs::path& archive, const fs::path& staging) {
    // A copy taken once, so a SetLimits call during the run does not change the rules halfway
    // through.
    const ZipHelper::Limits limits = ZipHelper::GetLimits();
    int code = 0;
    ArchiveCloser za;
    za.za = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!za.za) {
        // A failed open leaves no archive handle to ask, so the message is built from the returned
        // code.
        zip_error_t err;
        zip_error_init_with_code(&err, code);
        Fail(std::string("the archive cannot be opened: ") + zip_error_strerror(&err));
        zip_error_fini(&err);
        return false;
    }
    const std::string password = ZipHelper::ZipPwd();
    // Set before any entry is opened, since zip_fopen_index in WriteEntry relies on this default
    // password.
    if (zip_set_default_password(za.za, password.c_str()) != 0) {
        Fail("the archive password cannot be set");
        return false;
    }
    std::vector<Entry> entries;
    // The complete list is accepted before the first write; a bad last entry therefore stops the
    // run before any entry is unpacked.
    if (!ListEntries(za.za, limits, !password.empty(), entries)) return false;
    std::vector<char> block(kBlockBytes);
    for (const Entry& e : entries)
        if (!WriteEntry(za.za, e, staging, block)) return false;
    return true;
}

bool Swap(const fs::path& root, const fs::path& staging, const fs::path& aside) {
    std::error_code ec;
    // A set-aside folder left from before would block the rename below, because a folder cannot be
    // renamed onto one that is not empty.
    fs::remove_all(aside, ec);
    bool hadRoot = fs::symlink_status(root, ec).type() != fs::file_type::not_found;
    ec.clear();
    if (hadRoot) {
        fs::rename(root, aside, ec);
        if (ec) {
            Fail("cannot set the present content aside: " + ec.message());
            return false;
        }
    }
    // Between the two renames the content folder does not exist under its name. A crash in that
    // gap leaves only the set-aside copy, which is the state RecoverInterruptedSwap looks for.
    fs::rename(staging, root, ec);
    if (ec) {
        Fail("cannot move the new content into place: " + ec.message());
        std::error_code back;
        // Without an earlier content folder there is nothing to put back.
        if (hadRoot) fs::rename(aside, root, back);
        return false;
    }
    // The new content is already in place, so a failure to delete the old one is only a warning
    // and the swap still counts as done.
    fs::remove_all(aside, ec);
    if (ec) Logger::LogWarning("ZipHelper.UnZip() => the old content could not be removed: " + ec.message());
    return true;
}

}  // namespace

ZipHelper::Limits ZipHelper::GetLimits() {
    std::lock_guard lk(g_limitsMutex);
    return g_limits;
}

void ZipHelper::SetLimits(const Limits& limits) {
    std::lock_guard lk(g_limitsMutex);
    g_limits = limits;
}

void ZipHelper::ResetLimits() { SetLimits(Limits{}); }

std::string ZipHelper::ZipPwd() { return AssetBundleConst::ArchivePassword(); }

std::string ZipHelper::StagingFolder(const std::string& zipFolder) { return RootOf(zipFolder).string() + ".unpack"; }

std::string ZipHelper::SetAsideFolder(const std::string& zipFolder) { return RootOf(zipFolder).string() + ".old"; }

void ZipHelper::RecoverInterruptedSwap(const std::string& zipFolder) {
    const fs::path root = RootOf(zipFolder);
    // An empty root would turn the names below into plain ".unpack" and ".old" in the working
    // directory.
    if (root.empty()) return;
    const fs::path staging = StagingFolder(zipFolder), aside = SetAsideFolder(zipFolder);
    std::error_code ec;
    if (fs::symlink_status(aside, ec).type() == fs::file_type::directory) {
        // A missing root means the crash fell between the two renames, so the old content goes
        // back. If root exists, the set-aside folder is only a leftover.
        if (fs::symlink_status(root, ec).type() == fs::file_type::not_found) {
            fs::rename(aside, root, ec);
            Logger::LogWarning("ZipHelper => an interrupted content swap was undone");
        } else {
            fs::remove_all(aside, ec);
        }
    }
    // Staged content is dropped even if it was complete, since nothing on disk tells whether the
    // check had passed; the archive has to be unpacked again.
    if (fs::symlink_status(staging, ec).type() != fs::file_type::not_found) fs::remove_all(staging, ec);
}

bool ZipHelper::UnZipSync(const std::string& fileToUnZip, const std::string& zipFolder, const StagedCheck& check) {
    std::error_code ec;
    const fs::path archive(fileToUnZip);
    if (!fs::is_regular_file(archive, ec)) return true;
    const fs::path root = RootOf(zipFolder);
    if (root.empty() || zipFolder.empty()) {
        Fail("no content folder given");
        return false;
    }
    // Must come before cloning: it brings back a set-aside content folder for CloneInto to read,
    // and clears old staged files that would otherwise mix with the new ones.
    RecoverInterruptedSwap(zipFolder);
    const fs::path staging = StagingFolder(zipFolder), aside = SetAsideFolder(zipFolder);
    fs::create_directories(staging, ec);
    if (ec) {
        Fail("cannot create the staging folder: " + ec.message());
        return false;
    }
    // The order matters: the present files go in first and the entries then replace them. An
    // update archive thus needs to hold only what changed, and files it does not name are kept.
    bool ok = CloneInto(root, staging, archive) && Unpack(archive, staging);
    // The check sees the merged folder, present files and entries together, not just what the
    // archive brought.
    if (ok && check && !check(staging.string())) {
        Fail("the unpacked content is not a complete content copy");
        ok = false;
    }
    if (ok) ok = Swap(root, staging, aside);
    // Also reached when Swap fails, since its failed rename leaves the staging folder where it
    // was.
    if (!ok) fs::remove_all(staging, ec);
    return ok;
}

// The arguments are taken by value, so the coroutine holds its own copies. The body awaits
// nothing: once started, it runs the whole unpack in one go.
engine::Task<bool> ZipHelper::UnZip(std::string fileToUnZip, std::string zipFolder, StagedCheck check) {
    co_return UnZipSync(fileToUnZip, zipFolder, check);
}

}  // namespace BaseLib
