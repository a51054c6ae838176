/*
 * Compares two content builds and packs what differs between them into one encrypted zip, then
 * rewrites the remote version file to list it. Build reads the version files and indexes of both
 * sides, lets IsNewer decide whether the step is allowed, and gathers the archive's contents in
 * memory as Entry values. Only when those are all read and checked does WriteArchive touch the
 * output folder, and the version file follows last, so it is not rewritten for an archive that
 * failed. Problems go to the BuildReport and end the run with nullopt.
 */
#include "tools/contentbuild/lib/UpdateArchive.h"

#include <zip.h>

#include <charconv>
#include <fstream>
#include <vector>

#include <fmt/format.h>

#include "BaseLib/AssetBundle/AssetBundleConst.h"
#include "BaseLib/AssetBundle/AssetBundleUtils.h"
#include "engine/Content/ContentPath.h"
#include "engine/Platform/Log.h"
#include "tools/contentbuild/lib/FileHash.h"

namespace contentbuild {

namespace fs = std::filesystem;
using BaseLib::AssetBundleConst;
using BaseLib::AssetBundleUtils;

namespace {

// An empty file is a success with no bytes; false means the file could not be opened or the stream
// broke while reading.
bool ReadFile(const fs::path& p, std::vector<uint8_t>& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Splits a version at its dots into numbers. A piece that is not wholly a decimal number, or does
// not fit, counts as 0: "1.x.3" gives {1, 0, 3}, and "3b" gives {0}. The result has at least one
// field, since an empty text gives {0}.
std::vector<long long> Fields(const std::string& v) {
    std::vector<long long> out;
    size_t start = 0;
    for (;;) {
        size_t dot = v.find('.', start);
        std::string_view f(v.data() + start, (dot == std::string::npos ? v.size() : dot) - start);
        long long n = 0;
        auto [p, ec] = std::from_chars(f.data(), f.data() + f.size(), n);
        out.push_back(ec == std::errc() && p == f.data() + f.size() ? n : 0);
        if (dot == std::string::npos) return out;
        start = dot + 1;
    }
}

struct Entry {
    std::string name;  // inside the archive
    std::vector<uint8_t> bytes;
};

// Adding entries only registers them; libzip reads, compresses and encrypts the bytes in
// zip_close. Two entries of the same name make the second zip_file_add fail, as no overwrite flag
// is given.
bool WriteArchive(const fs::path& file, const std::vector<Entry>& entries, BuildReport& report) {
    if (!zip_encryption_method_supported(ZIP_EM_AES_256, 1)) {
        report.Error("this libzip cannot write AES-256 encrypted archives");
        return false;
    }
    std::error_code ec;
    // The error code is not looked at here: a folder that could not be made shows up as a failure
    // of zip_open or zip_close.
    fs::create_directories(file.parent_path(), ec);
    int code = 0;
    zip_t* za = zip_open(file.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za) {
        report.Error(fmt::format("cannot create {}", file.string()));
        return false;
    }
    const std::string password = AssetBundleConst::ArchivePassword();
    for (const auto& e : entries) {
        // The last argument 0 leaves the buffer with the caller, without a copy, so `entries` must
        // stay alive and unchanged until zip_close returns.
        zip_source_t* src = zip_source_buffer(za, e.bytes.empty() ? nullptr : e.bytes.data(), e.bytes.size(), 0);
        zip_int64_t idx = src ? zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (idx < 0) {
            // A successful zip_file_add takes over the source; after a failed one it is still ours
            // to free.
            if (src) zip_source_free(src);
            report.Error(fmt::format("cannot add {} to {}: {}", e.name, file.string(), zip_strerror(za)));
            zip_discard(za);
            return false;
        }
        if (zip_file_set_encryption(za, static_cast<zip_uint64_t>(idx), ZIP_EM_AES_256, password.c_str()) != 0) {
            report.Error(fmt::format("cannot encrypt {} in {}", e.name, file.string()));
            zip_discard(za);
            return false;
        }
    }
    if (zip_close(za) != 0) {
        report.Error(fmt::format("cannot write {}: {}", file.string(), zip_strerror(za)));
        // A failed zip_close leaves the handle open, so it still has to be released.
        zip_discard(za);
        return false;
    }
    return true;
}

}  // namespace

// Fields compare as numbers, so "1.10" is newer than "1.9", and "1.2.0" is newer than "1.2". Equal
// versions are not newer, two empty ones included; a non-empty version is newer than an empty one.
bool UpdateArchive::IsNewer(const std::string& a, const std::string& b) {
    if (a.empty()) return false;
    if (b.empty()) return true;
    auto fa = Fields(a), fb = Fields(b);
    for (size_t i = 0; i < fa.size() && i < fb.size(); ++i)
        if (fa[i] != fb[i]) return fa[i] > fb[i];
    return fa.size() > fb.size();
}

std::optional<fs::path> UpdateArchive::Build(const Options& options, BuildReport& report) {
    const std::string platform(AssetBundleConst::Platform);
    const fs::path fromRoot = options.from / platform, toRoot = options.to / platform;
    auto fromVer = AssetBundleUtils::GetFileResVersion(fromRoot / std::string(AssetBundleConst::VersionFile));
    auto toVer = AssetBundleUtils::GetFileResVersion(toRoot / std::string(AssetBundleConst::VersionFile));
    std::vector<uint8_t> fromIndexBytes, toIndexBytes, toVerBytes;
    if (!fromVer || !toVer || !ReadFile(fromRoot / std::string(AssetBundleConst::AbAssetsInfoFile), fromIndexBytes) ||
        !ReadFile(toRoot / std::string(AssetBundleConst::AbAssetsInfoFile), toIndexBytes) ||
        !ReadFile(toRoot / std::string(AssetBundleConst::VersionFile), toVerBytes)) {
        report.Error(fmt::format("{} and {} must both be content builds (version file and index)", fromRoot.string(),
                                 toRoot.string()));
        return std::nullopt;
    }
    // Equal content versions are refused too, so a rebuild needs a higher version before it can be
    // offered as an update.
    if (!IsNewer(toVer->ResVer, fromVer->ResVer)) {
        report.Error(fmt::format("content {} is not newer than {}", toVer->ResVer, fromVer->ResVer));
        return std::nullopt;
    }
    // The archive is named after the application version the new content was built for.
    AssetBundleConst::SetApplication(options.productName.empty() ? AssetBundleConst::ProductName() : options.productName,
                                     toVer->AppVer);
    const std::string zipName = AssetBundleUtils::GetBundleZipName(AssetBundleUtils::AndroidTargetName,
                                                                   fromVer->ResVer, toVer->ResVer);
    // The application version becomes a single folder name below the remote root, hence no slash
    // in it.
    if (zipName.empty() || !engine::ContentPath::IsSafeRelative(toVer->AppVer) ||
        toVer->AppVer.find('/') != std::string::npos) {
        report.Error("the product name or a version makes an unusable archive name");
        return std::nullopt;
    }

    // Both indexes are decoded before toIndexBytes is moved into its entry below. The version file
    // and index go into the archive byte for byte as the new build has them.
    auto fromIndex = AssetBundleUtils::DecodeStringPair(fromIndexBytes);
    auto toIndex = AssetBundleUtils::DecodeStringPair(toIndexBytes);
    const std::string gameRes(AssetBundleConst::AssetsDirectory);
    std::vector<Entry> entries;
    entries.push_back({std::string(AssetBundleConst::VersionFile), std::move(toVerBytes)});
    entries.push_back({std::string(AssetBundleConst::AbAssetsInfoFile), std::move(toIndexBytes)});
    for (const auto& info : toIndex) {
        const auto* old = fromIndex.Find(info.AbName);
        // The manifest goes in even when its hash is unchanged. With old packages a:1, b:2 and new
        // ones a:1, b:3, c:4, the archive gets b, c and the manifest. A package found only in the
        // old index is passed over.
        bool manifest = info.AbName == gameRes;
        if (!manifest && old && old->AbMd5 == info.AbMd5) continue;
        Entry e{gameRes + "/" + info.AbName, {}};
        fs::path file = toRoot / gameRes / info.AbName;
        // The hash check keeps a package that was altered or half copied after the build out of
        // the archive. Packages skipped as unchanged are not read.
        if (!ReadFile(file, e.bytes) || FileHash::Md5Hex(e.bytes) != info.AbMd5) {
            report.Error(fmt::format("package file {} is missing or does not match its index entry", file.string()));
            return std::nullopt;
        }
        entries.push_back(std::move(e));
    }
    // The loop adds the manifest only if the new index lists it, so without this check an archive
    // could go out lacking it.
    if (!toIndex.Contains(gameRes)) {
        report.Error(fmt::format("the index of {} does not list the manifest package", toRoot.string()));
        return std::nullopt;
    }

    const fs::path remoteRoot = options.output / platform;
    const fs::path archive = remoteRoot / toVer->AppVer / zipName;
    if (!WriteArchive(archive, entries, report)) return std::nullopt;
    std::error_code ec;
    auto size = fs::file_size(archive, ec);

    // The remote version file: the new record, offering this archive next to those already listed
    // for the same content and application version.
    BaseLib::ResVersion remote = *toVer;
    // The list starts empty and takes over the remote entries only when both versions match.
    // Building 1 to 3 and then 2 to 3 leaves both archives listed; a later 3 to 4 lists only its
    // own. An entry with this archive's name is dropped first, so repeating a run does not list it
    // twice.
    remote.Zips.clear();
    fs::path remoteVer = remoteRoot / std::string(AssetBundleConst::VersionFile);
    if (fs::is_regular_file(remoteVer, ec))
        if (auto existing = AssetBundleUtils::GetFileResVersion(remoteVer);
            existing && existing->ResVer == remote.ResVer && existing->AppVer == remote.AppVer)
            for (const auto& z : existing->Zips)
                if (z.Name != zipName) remote.Zips.push_back(z);
    remote.AddZipInfo(zipName, static_cast<int64_t>(size));
    std::string text = remote.SerializeObject();
    std::ofstream out(remoteVer, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the test because buffered text may only reach the disk here, and a failed
    // flush then shows in the stream state.
    out.close();
    if (!out) {
        report.Error(fmt::format("cannot write {}", remoteVer.string()));
        return std::nullopt;
    }
    engine::Log::Info(fmt::format("contentbuild: update archive {} ({} bytes, {} entries)", archive.string(), size,
                                  entries.size()));
    return archive;
}

}  // namespace contentbuild
