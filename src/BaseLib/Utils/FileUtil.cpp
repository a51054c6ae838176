/*
 * Finds, loads, saves, lists, copies and compares files, and reports failures through the log and
 * the return value. The functions for persistent files check the name with RefuseUnsafe, turn it
 * into a full path under the Documents folder and pass it to their local counterparts. Loading and
 * saving through a callback go through a buffer in memory, so the callback does not work on the
 * file itself. Listing and folder copying each rest on a recursive helper that handles a folder's
 * files before its subfolders and does not follow linked folders.
 */
#include "BaseLib/Utils/Logger.h"
#include "BaseLib/Utils/FileUtil.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "engine/Platform/AtomicFile.h"
#include "engine/Platform/Log.h"
#include "engine/Platform/Paths.h"

namespace BaseLib {

namespace fs = std::filesystem;

namespace {

void LogMagenta(std::string_view text) { Logger::LogMagenta(text); }

fs::path P(std::string_view s) { return fs::path(std::string(s)); }

// True means refused, so callers return at once on true. It has to run on the bare name, before
// the persistent directory is put in front.
bool RefuseUnsafe(std::string_view name) {
    if (FileUtil::IsSafeRelativeName(name)) return false;
    LogMagenta(fmt::format("FileUtil: refused file name '{}' (it leaves the persistent directory)", name));
    return true;
}

bool EndsWith(std::string_view s, std::string_view end) {
    // The size test comes first because the subtraction would wrap around for a string shorter
    // than the ending.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// False for an empty list. An empty ending in the list matches any string.
bool EndsWithAny(std::string_view s, const std::vector<std::string>& ends) {
    for (const std::string& e : ends)
        if (EndsWith(s, e)) return true;
    return false;
}

std::string Slashed(std::string s) {
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}

// Appends the files that keep accepts to files, which is not cleared first; what was found before
// an error stays in it. keep receives the extension with its dot, or an empty string when there is
// none.
template <class Keep>
bool ListDirectory(const fs::path& dir, std::vector<std::string>& files, bool recursive, const Keep& keep) {
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) {
        LogMagenta(fmt::format("FileUtil: cannot list '{}': {}", dir.string(), ec.message()));
        return false;
    }
    std::vector<fs::path> subdirs;
    // On an error increment(ec) turns the iterator into the end iterator, so the loop simply
    // stops; the test of ec after it tells a failure from a normal end.
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        std::error_code e2;
        const fs::directory_entry& entry = *it;
        if (entry.is_directory(e2)) {
            // Linked folders are left out because a link to a parent folder would make the
            // recursion endless.
            if (!entry.is_symlink(e2)) subdirs.push_back(entry.path());
            continue;
        }
        std::string file = Slashed(entry.path().string());
        if (keep(FileUtil::GetExtension(file))) files.push_back(std::move(file));
    }
    if (ec) {
        LogMagenta(fmt::format("FileUtil: cannot list '{}': {}", dir.string(), ec.message()));
        return false;
    }
    bool ok = true;
    // The call stands before && ok, so the remaining subfolders are still listed after one has
    // failed, while the result stays false.
    if (recursive)
        for (const fs::path& sub : subdirs) ok = ListDirectory(sub, files, recursive, keep) && ok;
    return ok;
}

// Copies the files of one folder, then its subfolders. Unlike the listing it stops at the first
// failure, and whatever was copied by then stays in the destination.
bool CopyFolderInto(const fs::path& source, const fs::path& destination) {
    std::error_code ec;
    // A folder that already exists is no error, so a copy can be laid over an earlier one.
    fs::create_directories(destination, ec);
    if (ec) {
        LogMagenta(fmt::format("FileUtil.CopyFolder: cannot create '{}': {}", destination.string(), ec.message()));
        return false;
    }
    fs::directory_iterator it(source, ec);
    if (ec) {
        LogMagenta(fmt::format("FileUtil.CopyFolder: cannot list '{}': {}", source.string(), ec.message()));
        return false;
    }
    std::vector<fs::path> subdirs;
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        std::error_code e2;
        const fs::directory_entry& entry = *it;
        if (entry.is_directory(e2)) {
            if (entry.is_symlink(e2))
                LogMagenta(fmt::format("FileUtil.CopyFolder: skipped the linked folder '{}'", entry.path().string()));
            else
                subdirs.push_back(entry.path());
            continue;
        }
        fs::path to = destination / entry.path().filename();
        // Files of the same name in the destination are replaced; other files there are left as
        // they are.
        fs::copy_file(entry.path(), to, fs::copy_options::overwrite_existing, e2);
        if (e2) {
            LogMagenta(fmt::format("FileUtil.CopyFolder: cannot copy '{}' to '{}': {}", entry.path().string(),
                                   to.string(), e2.message()));
            return false;
        }
    }
    if (ec) {
        LogMagenta(fmt::format("FileUtil.CopyFolder: cannot list '{}': {}", source.string(), ec.message()));
        return false;
    }
    for (const fs::path& sub : subdirs)
        if (!CopyFolderInto(sub, destination / sub.filename())) return false;
    return true;
}

}  // namespace

// Gives a path exactly one added slash when it does not end in one: "a" becomes "a/", "a/" stays,
// and an empty path becomes "/".
std::string FileUtil::FormatPath(std::string_view path) {
    std::string s(path);
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}

std::string FileUtil::GetLocalPersistentDataPath() {
    std::string dir = engine::Paths::PersistentDataPath() + "/Documents/";
    std::error_code ec;
    // Done on each call, so callers can write into the folder straight away. A failure is only
    // logged and the path is returned all the same.
    fs::create_directories(P(dir), ec);
    if (ec) LogMagenta("FileUtil.GetLocalPersistentDataPath() => ex:" + ec.message());
    return dir;
}

std::string FileUtil::GetPersistentFilePath(std::string_view name) {
    return GetLocalPersistentDataPath() + std::string(name);
}

// Splits the name at both kinds of slash and refuses a part that is exactly "..". "a/../b" is
// refused, "a..b/c" is accepted; an empty name or one with a leading slash is refused beforehand.
bool FileUtil::IsSafeRelativeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        // When the last part ends at name.size(), this moves start past the size and ends the
        // loop.
        start = end + 1;
    }
    return true;
}

bool FileUtil::IsPersistentFileExit(std::string_view name) {
    if (RefuseUnsafe(name)) return false;
    return IsLocalFileExit(GetPersistentFilePath(name));
}

bool FileUtil::IsLocalFileExit(std::string_view path) {
    std::error_code ec;
    fs::file_status st = fs::status(P(path), ec);
    // A folder, a missing path and a failed query all answer false.
    return !ec && fs::exists(st) && !fs::is_directory(st);
}

bool FileUtil::DeletePersistentFile(std::string_view name) {
    if (RefuseUnsafe(name)) return false;
    return DeleteLocalFile(GetPersistentFilePath(name));
}

bool FileUtil::DeleteLocalFile(std::string_view path) {
    // A missing file counts as deleted, so deleting twice succeeds. A folder at this path is left
    // alone and also answered with true.
    if (!IsLocalFileExit(path)) return true;
    std::error_code ec;
    fs::remove(P(path), ec);
    if (ec) {
        LogMagenta(fmt::format("FileUtil: cannot delete '{}': {}", path, ec.message()));
        return false;
    }
    return true;
}

// A missing file gives nullopt without a log entry, while an empty file gives an empty vector.
std::optional<FileUtil::Bytes> FileUtil::LoadLocalFile(std::string_view path) {
    if (!IsLocalFileExit(path)) return std::nullopt;
    std::ifstream in(P(path), std::ios::binary);
    if (!in) {
        LogMagenta(fmt::format("FileUtil: cannot open '{}'", path));
        return std::nullopt;
    }
    Bytes bytes;
    char buf[16384];
    while (in) {
        in.read(buf, sizeof buf);
        // gcount() covers the short last read: 20000 bytes arrive as 16384 and 3616, and the
        // second read also ends the loop.
        bytes.insert(bytes.end(), buf, buf + in.gcount());
    }
    if (in.bad()) {
        LogMagenta(fmt::format("FileUtil: cannot read '{}'", path));
        return std::nullopt;
    }
    return bytes;
}

bool FileUtil::LoadLocalFile(std::string_view path, const ReadAction& onRead) {
    if (!IsLocalFileExit(path)) return false;
    std::optional<Bytes> bytes = LoadLocalFile(path);
    if (!bytes) return false;
    // Without a callback the result just says whether the file could be read.
    if (!onRead) return true;
    BinaryReader reader(*bytes);
    // Whatever the callback throws is logged and turned into false, so callers see no exception
    // from it.
    try {
        onRead(reader);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return false;
    } catch (...) {
        engine::Log::Error(fmt::format("FileUtil.LoadLocalFile: unknown error while reading '{}'", path));
        return false;
    }
    // The reader can record a failure without throwing, so it has to be asked even after the
    // callback returned normally.
    if (reader.Failed()) {
        engine::Log::Error(fmt::format("FileUtil.LoadLocalFile: '{}': {}", path, reader.Error()));
        return false;
    }
    return true;
}

std::optional<FileUtil::Bytes> FileUtil::LoadPersistentFile(std::string_view name) {
    if (RefuseUnsafe(name)) return std::nullopt;
    return LoadLocalFile(GetPersistentFilePath(name));
}

bool FileUtil::LoadPersistentFile(std::string_view name, const ReadAction& onRead) {
    if (RefuseUnsafe(name)) return false;
    return LoadLocalFile(GetPersistentFilePath(name), onRead);
}

bool FileUtil::SaveLocalFile(std::string_view fullPath, std::span<const uint8_t> bytes) {
    std::string why;
    if (!engine::AtomicFile::Write(std::string(fullPath), bytes, &why)) {
        engine::Log::Error(fmt::format("FileUtil.SaveLocalFile: {}", why));
        return false;
    }
    return true;
}

// The callback fills a writer in memory and the file is written only after it has returned, so an
// exception leaves an existing file untouched.
bool FileUtil::SaveLocalFile(std::string_view fullPath, const WriteAction& onWrite) {
    BinaryWriter writer;
    if (onWrite) {
        try {
            onWrite(writer);
        } catch (const std::exception& e) {
            engine::Log::Error(e.what());
            return false;
        } catch (...) {
            engine::Log::Error(fmt::format("FileUtil.SaveLocalFile: unknown error while writing '{}'", fullPath));
            return false;
        }
    }
    return SaveLocalFile(fullPath, std::span<const uint8_t>(writer.Bytes()));
}

bool FileUtil::SaveLocalFile(std::string_view path, std::string_view fileName, std::span<const uint8_t> bytes) {
    // The two parts are joined as they stand: "save" and "a.bin" give "savea.bin". FormatPath
    // supplies the missing slash.
    return SaveLocalFile(std::string(path) + std::string(fileName), bytes);
}

bool FileUtil::SaveLocalFile(std::string_view path, std::string_view fileName, const WriteAction& onWrite) {
    return SaveLocalFile(std::string(path) + std::string(fileName), onWrite);
}

bool FileUtil::SavePersistentFile(std::string_view name, std::span<const uint8_t> bytes) {
    if (RefuseUnsafe(name)) return false;
    return SaveLocalFile(GetPersistentFilePath(name), bytes);
}

bool FileUtil::SavePersistentFile(std::string_view name, const WriteAction& onWrite) {
    if (RefuseUnsafe(name)) return false;
    return SaveLocalFile(GetPersistentFilePath(name), onWrite);
}

// Lists the files whose extension does not end in one of the given strings; an empty list keeps
// them all, including files without an extension. Only the last extension is compared, so
// ".tar.gz" never matches while ".gz" does.
bool FileUtil::RecursiveDirectory(std::string_view path, std::vector<std::string>& files, bool recursive,
                                  const std::vector<std::string>& ignoreExtensions) {
    return ListDirectory(P(path), files, recursive,
                         [&](const std::string& ext) { return !EndsWithAny(ext, ignoreExtensions); });
}

// The reverse filter: only files with a listed ending are kept, so an empty list finds nothing.
bool FileUtil::RecursiveDirectory2(std::string_view path, std::vector<std::string>& files, bool recursive,
                                   const std::vector<std::string>& keepExtensions) {
    return ListDirectory(P(path), files, recursive,
                         [&](const std::string& ext) { return EndsWithAny(ext, keepExtensions); });
}

void FileUtil::SetPathToRelative(std::string_view fullPath, std::vector<std::string>& files, bool ignoreExtension) {
    for (std::string& f : files) {
        // A plain, case-sensitive text prefix. With "/data/" the entry "/data/a/b.txt" becomes
        // "a/b.txt"; with "/data" a leading slash would remain. Entries without the prefix stay
        // whole.
        if (!fullPath.empty() && f.compare(0, fullPath.size(), fullPath) == 0) f.erase(0, fullPath.size());
        if (ignoreExtension) {
            std::string ext = GetExtension(f);
            if (!ext.empty()) f.erase(f.size() - ext.size());
        }
    }
}

// 0 stands for an empty file, a missing one and a failed query alike.
int64_t FileUtil::GetFileSize(std::string_view fullPath) {
    if (!IsLocalFileExit(fullPath)) return 0;
    std::error_code ec;
    uintmax_t n = fs::file_size(P(fullPath), ec);
    return ec ? 0 : static_cast<int64_t>(n);
}

bool FileUtil::CopyFolder(std::string_view source, std::string_view destination) {
    std::error_code ec;
    fs::path src = P(source), dst = P(destination);
    if (!fs::is_directory(src, ec)) {
        LogMagenta(fmt::format("FileUtil.CopyFolder: '{}' is not a folder", source));
        return false;
    }
    // A destination inside the source would be copied into itself again and again.
    std::error_code ec1, ec2;
    // The weak form also resolves a destination that does not exist yet, as far as its existing
    // part goes.
    fs::path s = fs::weakly_canonical(src, ec1);
    fs::path d = fs::weakly_canonical(dst, ec2);
    // A trailing slash leaves an empty last element that would spoil the comparison below: "/a/b/"
    // would not be recognised as the start of "/a/b/c". The first condition keeps a bare root as
    // it is.
    if (s.has_relative_path() && s.filename().empty()) s = s.parent_path();
    if (d.has_relative_path() && d.filename().empty()) d = d.parent_path();
    if (!ec1 && !ec2) {
        // Compares whole path elements, not text. For the source "/a/b" the destinations "/a/b"
        // and "/a/b/c" are refused, while "/a/bc" is allowed.
        auto mismatch = std::mismatch(s.begin(), s.end(), d.begin(), d.end());
        if (mismatch.first == s.end()) {
            LogMagenta(fmt::format("FileUtil.CopyFolder: refused to copy '{}' into itself ('{}')", source, destination));
            return false;
        }
    }
    return CopyFolderInto(src, dst);
}

bool FileUtil::CompareFile(std::string_view first, std::string_view second) {
    // Comes before the test for equal paths, so a missing file is not even equal to itself.
    if (!IsLocalFileExit(first) || !IsLocalFileExit(second)) return false;
    if (first == second) return true;
    // Spares reading files that cannot be equal.
    if (GetFileSize(first) != GetFileSize(second)) return false;
    std::ifstream a(P(first), std::ios::binary), b(P(second), std::ios::binary);
    if (!a || !b) return false;
    char ba[16384], bb[16384];
    for (;;) {
        a.read(ba, sizeof ba);
        b.read(bb, sizeof bb);
        std::streamsize na = a.gcount(), nb = b.gcount();
        if (na != nb || std::memcmp(ba, bb, static_cast<size_t>(na)) != 0) return false;
        // Reached with equal pieces; a short or empty read ends the comparison, and it succeeds
        // only if both files ended without a read error. Two equal files of exactly 16384 bytes
        // need a second, empty read to get here.
        if (na == 0 || !a || !b) return !a.bad() && !b.bad() && a.eof() == b.eof();
    }
}

// Returns the extension with its dot: "a/b.txt" gives ".txt". A dot in a folder name does not
// count, so "a.b/c" gives nothing, and neither does "a." with its dot at the end. A name that
// begins with its only dot, such as ".cfg", is returned whole.
std::string FileUtil::GetExtension(std::string_view path) {
    size_t slash = path.find_last_of("/\\");
    size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || dot < start || dot + 1 == path.size()) return {};
    return std::string(path.substr(dot));
}

}  // namespace BaseLib
