/*
 * Assets are collected in memory by Add, which checks and lowers each path, and nothing touches
 * the disk until Write. Write builds the index from the collected list, queues it and then every
 * asset through AddEntry, and lets zip_close do the compressing and the output. The queued entries
 * only point at the caller's buffers, so those must stay unchanged until zip_close returns.
 */
#include "engine/Content/ContentPackageWriter.h"

#include <zip.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Content/ContentPackage.h"
#include "engine/Content/ContentPath.h"
#include "engine/Platform/Log.h"

namespace engine {

namespace {

// 1980-01-01 00:00:00, the earliest time an entry can carry; fixed so that builds are repeatable.
constexpr zip_uint16_t kDosTime = 0;
// Packed DOS date: years since 1980 from bit 9, month from bit 5, day in the low bits. Here that
// is 0 + 32 + 1 = 33.
constexpr zip_uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;

// The last argument 0 of zip_source_buffer means that libzip neither copies nor frees the data. In
// Write, indexText and m_assets outlive the archive handle.
bool AddEntry(zip_t* za, const std::string& name, const void* data, size_t size, const std::string& label) {
    zip_source_t* src = zip_source_buffer(za, size ? data : nullptr, size, 0);
    if (!src) {
        Log::Error(fmt::format("ContentPackageWriter: {}: {}", label, zip_strerror(za)));
        return false;
    }
    zip_int64_t idx = zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8);
    if (idx < 0) {
        // zip_file_add takes over the source only when it succeeds, so it is freed here but not on
        // the later failure below.
        zip_source_free(src);
        Log::Error(fmt::format("ContentPackageWriter: {}: cannot add {} ({})", label, name, zip_strerror(za)));
        return false;
    }
    auto i = static_cast<zip_uint64_t>(idx);
    if (zip_file_set_dostime(za, i, kDosTime, kDosDate, 0) != 0 ||
        zip_set_file_compression(za, i, ZIP_CM_DEFLATE, 9) != 0) {
        Log::Error(fmt::format("ContentPackageWriter: {}: cannot set up {} ({})", label, name, zip_strerror(za)));
        return false;
    }
    return true;
}

}  // namespace

ContentPackageWriter::ContentPackageWriter(std::string packageName) : m_name(std::move(packageName)) {}

bool ContentPackageWriter::Add(std::string_view assetPath, AssetKind kind, std::vector<uint8_t> bytes) {
    if (!ContentPath::IsSafeRelative(assetPath)) {
        Log::Error(fmt::format("ContentPackageWriter: {}: refused asset path \"{}\"", m_name, assetPath));
        return false;
    }
    std::string path = ContentPath::ToLower(assetPath);
    if (bytes.size() > ContentPackage::kMaxAssetSize) {
        Log::Error(fmt::format("ContentPackageWriter: {}: asset {} is too large", m_name, path));
        return false;
    }
    // The insert both tests for a duplicate and reserves the path. It comes after the other
    // checks, so a refused asset does not block its path for a later Add.
    if (!m_paths.insert(path).second) {
        Log::Error(fmt::format("ContentPackageWriter: {}: asset {} added twice", m_name, path));
        return false;
    }
    m_assets.push_back({std::move(path), kind, std::move(bytes)});
    return true;
}

bool ContentPackageWriter::Add(std::string_view assetPath, AssetKind kind, std::string_view text) {
    return Add(assetPath, kind, std::vector<uint8_t>(text.begin(), text.end()));
}

bool ContentPackageWriter::Write(const std::filesystem::path& file) const {
    std::string label = file.string();
    std::error_code ec;
    // A bare file name has no parent to create. An existing folder is no error, which is why ec is
    // tested and not the returned bool.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        Log::Error(fmt::format("ContentPackageWriter: {}: cannot create the folder ({})", label, ec.message()));
        return false;
    }

    // The ordered form keeps keys in insertion order, so the index text depends only on the
    // package name and the order of the Add calls.
    nlohmann::ordered_json index;
    index["format"] = ContentPackage::kFormat;
    index["package"] = m_name;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& a : m_assets) list.push_back({{"path", a.path}, {"kind", AssetKindName(a.kind)}});
    index["assets"] = std::move(list);
    const std::string indexText = index.dump(1, '\t', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

    int code = 0;
    // ZIP_TRUNCATE ignores the contents of an existing file, so the new archive starts without its
    // entries.
    zip_t* za = zip_open(label.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za) {
        zip_error_t err;
        zip_error_init_with_code(&err, code);
        Log::Error(fmt::format("ContentPackageWriter: {}: cannot create ({})", label, zip_error_strerror(&err)));
        zip_error_fini(&err);
        return false;
    }
    bool ok = AddEntry(za, std::string(ContentPackage::kIndexEntry), indexText.data(), indexText.size(), label);
    for (size_t i = 0; ok && i < m_assets.size(); ++i) {
        const Asset& a = m_assets[i];
        ok = AddEntry(za, std::string(ContentPackage::kAssetFolder) + a.path, a.bytes.data(), a.bytes.size(), label);
    }
    if (!ok) {
        zip_discard(za);
        return false;
    }
    if (zip_close(za) != 0) {
        Log::Error(fmt::format("ContentPackageWriter: {}: cannot write ({})", label, zip_strerror(za)));
        // A failed zip_close leaves the handle open, so it still has to be discarded, after its
        // error text has been read.
        zip_discard(za);
        return false;
    }
    return true;
}

}  // namespace engine
