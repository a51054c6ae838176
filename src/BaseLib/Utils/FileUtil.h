// File access under the application's persistent directory (the data root followed by
// "/Documents/") and general file helpers. Paths are UTF-8 text; all calls run on the caller's
// thread.
//
// Failures are answered with false / std::nullopt and a log line, never an exception. Names given
// to the *Persistent* calls must stay inside the persistent directory: an absolute name or one with
// a ".." part is refused (logged, failure).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "BaseLib/Utils/BinaryReader.h"
#include "BaseLib/Utils/BinaryWriter.h"

namespace BaseLib {

class FileUtil {
public:
    using Bytes = std::vector<uint8_t>;
    using ReadAction = std::function<void(BinaryReader&)>;
    using WriteAction = std::function<void(BinaryWriter&)>;

    // `path` with "/" appended unless it already ends with "/".
    static std::string FormatPath(std::string_view path);

    // The persistent directory, created when missing. A creation error is logged as
    // "FileUtil.GetLocalPersistentDataPath() => ex:" followed by its message; the path is still returned.
    static std::string GetLocalPersistentDataPath();
    // Persistent directory + name (text concatenation, no checks).
    static std::string GetPersistentFilePath(std::string_view name);
    // True when `name` is a relative path that stays inside the folder it is joined to.
    static bool IsSafeRelativeName(std::string_view name);

    static bool IsPersistentFileExit(std::string_view name);
    static bool IsLocalFileExit(std::string_view path);
    // True when the file is gone afterwards (also when it was not there).
    static bool DeletePersistentFile(std::string_view name);
    static bool DeleteLocalFile(std::string_view path);

    // The whole file; nullopt when it does not exist (or cannot be read, which is logged).
    static std::optional<Bytes> LoadLocalFile(std::string_view path);
    // False when the file does not exist. Otherwise reads it whole, calls `onRead` (when given) with a
    // reader over the bytes and returns true. An exception thrown by `onRead`, or a read past the end
    // of the data, is logged at error level with its message and gives false.
    static bool LoadLocalFile(std::string_view path, const ReadAction& onRead);
    static std::optional<Bytes> LoadPersistentFile(std::string_view name);
    static bool LoadPersistentFile(std::string_view name, const ReadAction& onRead);

    // Writes the file whole, creating its folder when missing. The bytes go to a temporary file in
    // the same folder that is then renamed over the target, so the target is never half written.
    // False (logged at error level) when it could not be written.
    static bool SaveLocalFile(std::string_view fullPath, std::span<const uint8_t> bytes);
    // Calls `onWrite` (when given) with a writer over an in-memory buffer, then saves the buffer as
    // above (an empty file without `onWrite`). An exception thrown by `onWrite` is logged at error
    // level with its message; the file is then not touched and false is returned.
    static bool SaveLocalFile(std::string_view fullPath, const WriteAction& onWrite);
    // SaveLocalFile(path + fileName, ...).
    static bool SaveLocalFile(std::string_view path, std::string_view fileName, std::span<const uint8_t> bytes);
    static bool SaveLocalFile(std::string_view path, std::string_view fileName, const WriteAction& onWrite);
    static bool SavePersistentFile(std::string_view name, std::span<const uint8_t> bytes);
    static bool SavePersistentFile(std::string_view name, const WriteAction& onWrite);

    // Appends to `files` every file of `path` (with "\" turned into "/") whose extension does not end
    // with one of `ignoreExtensions`; then, when `recursive`, does the same for each sub-directory. A
    // directory's files come before its sub-directories, each in the order the file system lists
    // them. Extensions include the dot (".meta"). Symbolic links to directories are not followed.
    // False (logged) when `path` cannot be listed.
    static bool RecursiveDirectory(std::string_view path, std::vector<std::string>& files, bool recursive,
                                   const std::vector<std::string>& ignoreExtensions);
    // The same, keeping only files whose extension ends with one of `keepExtensions`.
    static bool RecursiveDirectory2(std::string_view path, std::vector<std::string>& files, bool recursive,
                                    const std::vector<std::string>& keepExtensions);
    // Replaces each entry of `files`, in place, by the entry without the leading `fullPath` and, when
    // `ignoreExtension`, without its extension at the end.
    static void SetPathToRelative(std::string_view fullPath, std::vector<std::string>& files, bool ignoreExtension);

    // Size in bytes; 0 when the file does not exist.
    static int64_t GetFileSize(std::string_view fullPath);
    // Creates `destination` when missing, copies every file of `source` into it (overwriting), then
    // each sub-directory the same way (linked folders are skipped and logged). Refused (false, logged) when `destination` is `source` or lies
    // inside it; false (logged) at the first error.
    static bool CopyFolder(std::string_view source, std::string_view destination);
    // False when either file is missing; true when both names are the same text (nothing is read);
    // otherwise true exactly when both have the same length and bytes.
    static bool CompareFile(std::string_view first, std::string_view second);

    // The extension of the last part of `path`, with its dot: ".txt" for "a/b.txt", ".gitignore" for
    // ".gitignore", "" for "a/b" and for "a/b.".
    static std::string GetExtension(std::string_view path);
};

}  // namespace BaseLib
