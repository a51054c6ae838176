/*
 * Opening gives either a fully checked package or nullptr. Open and OpenMemory only differ in how
 * they get a zip handle; both hand it to FromArchive, which takes ownership and runs ReadIndex to
 * fill the asset list, the path map and the entry numbers. ReadBytes and ReadText then go through
 * Find to an entry number and let ReadEntry pull the data. The tables do not change after opening,
 * so look-ups need no lock, while reads share one zip handle and take the mutex.
 */
#include "engine/Content/ContentPackage.h"

#include <zip.h>

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Content/ContentPath.h"
#include "engine/Platform/Log.h"

namespace engine {

namespace {

// The text behind the error's pointer belongs to err, so it is copied into a string before
// zip_error_fini releases it.
std::string ZipErrorText(int code) {
    zip_error_t err;
    zip_error_init_with_code(&err, code);
    std::string text = zip_error_strerror(&err);
    zip_error_fini(&err);
    return text;
}

void Fail(std::string_view label, std::string_view why) {
    Log::Error(fmt::format("ContentPackage: {}: {}", label, why));
}

}  // namespace

std::unique_ptr<ContentPackage> ContentPackage::Open(const std::filesystem::path& file) {
    std::string label = file.string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Fail(label, "no such package file");
        return nullptr;
    }
    // ZIP_CHECKCONS makes libzip compare the archive's headers with each other and refuse an
    // inconsistent file here, before any entry is read.
    int code = 0;
    zip_t* za = zip_open(label.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!za) {
        Fail(label, fmt::format("not a readable package ({})", ZipErrorText(code)));
        return nullptr;
    }
    return FromArchive(za, std::move(label), {});
}

std::unique_ptr<ContentPackage> ContentPackage::OpenMemory(std::vector<uint8_t> bytes, std::string_view label) {
    zip_error_t err;
    zip_error_init(&err);
    // The source reads the vector's storage; the vector moves into the package, which keeps its
    // storage (a moved vector keeps its buffer) for as long as the archive is open.
    zip_source_t* src = zip_source_buffer_create(bytes.empty() ? nullptr : bytes.data(), bytes.size(), 0, &err);
    if (!src) {
        Fail(label, fmt::format("cannot read from memory ({})", zip_error_strerror(&err)));
        zip_error_fini(&err);
        return nullptr;
    }
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!za) {
        Fail(label, fmt::format("not a readable package ({})", zip_error_strerror(&err)));
        zip_error_fini(&err);
        // A failed zip_open_from_source leaves the source with the caller. After success the
        // archive owns it, and the source must not be freed here.
        zip_source_free(src);
        return nullptr;
    }
    zip_error_fini(&err);
    return FromArchive(za, std::string(label), std::move(bytes));
}

// The archive is stored in the package before anything can fail, so a failing ReadIndex closes it
// through the destructor.
std::unique_ptr<ContentPackage> ContentPackage::FromArchive(zip_t* archive, std::string label,
                                                            std::vector<uint8_t> memory) {
    std::unique_ptr<ContentPackage> pkg(new ContentPackage());
    pkg->m_zip = archive;
    pkg->m_memory = std::move(memory);
    pkg->m_label = std::move(label);
    if (!pkg->ReadIndex()) return nullptr;
    return pkg;
}

ContentPackage::~ContentPackage() {
    // The destructor body runs before the members are destroyed, so the archive is closed while
    // m_memory, which it may read from, still exists. zip_discard closes without writing.
    if (m_zip) zip_discard(m_zip);
}

// The buffer grows with the bytes that really come out of the entry, so a size that the archive
// merely declares (up to kMaxAssetSize) never reserves memory the data does not fill.
template <class Buffer>
bool ContentPackage::ReadEntry(uint64_t entryIndex, uint64_t size, std::string_view what, Buffer& out) const {
    // Blocks of at most 256 KiB: an entry of 600 KiB is read as 256, 256 and 88 when each read is
    // filled. A size of 0 skips the loop but still makes the read at the end.
    constexpr uint64_t kBlock = 256 * 1024;
    out.clear();
    zip_file_t* f = zip_fopen_index(m_zip, entryIndex, 0);
    if (!f) {
        Fail(m_label, fmt::format("cannot open {} ({})", what, zip_strerror(m_zip)));
        return false;
    }
    bool ok = true;
    while (out.size() < size) {
        const size_t done = out.size();
        // The minimum keeps the request within the declared size, so the loop can never produce
        // more than `size` bytes.
        out.resize(done + static_cast<size_t>(std::min(kBlock, size - done)));
        zip_int64_t n = zip_fread(f, out.data() + done, out.size() - done);
        if (n <= 0) {
            Fail(m_label, n < 0 ? fmt::format("damaged data in {} ({})", what, zip_file_strerror(f))
                                : fmt::format("{} is shorter than declared", what));
            ok = false;
            break;
        }
        // zip_fread may deliver fewer bytes than asked; the unfilled tail is cut off so that the
        // next round appends directly behind the real data.
        out.resize(done + static_cast<size_t>(n));
    }
    if (ok) {
        // Reading at the end makes the archive layer compare the checksum.
        uint8_t extra = 0;
        zip_int64_t n = zip_fread(f, &extra, 1);
        if (n != 0) {
            Fail(m_label, n < 0 ? fmt::format("damaged data in {} ({})", what, zip_file_strerror(f))
                                : fmt::format("{} is longer than declared", what));
            ok = false;
        }
    }
    zip_fclose(f);
    return ok;
}

// Runs once, from FromArchive, before another thread can know the package, which is why it calls
// ReadEntry without the lock. On failure the tables may be half filled; the caller then drops the
// whole package.
bool ContentPackage::ReadIndex() {
    std::string indexName(kIndexEntry);
    zip_int64_t idx = zip_name_locate(m_zip, indexName.c_str(), 0);
    // libzip marks in `valid` which fields it filled in. The size is used only when its bit is
    // set, since both the limit check and ReadEntry depend on it.
    zip_stat_t st;
    zip_stat_init(&st);
    if (idx < 0 || zip_stat_index(m_zip, static_cast<zip_uint64_t>(idx), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_SIZE)) {
        Fail(m_label, "no package index");
        return false;
    }
    if (st.size > kMaxAssetSize) {
        Fail(m_label, "package index too large");
        return false;
    }
    std::string text;
    if (!ReadEntry(static_cast<uint64_t>(idx), st.size, "the package index", text)) return false;

    // With exceptions turned off, a syntax error gives a discarded value instead of a throw. The
    // type checks below serve the same end, as get would throw on a value of another type.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Fail(m_label, "package index is not a JSON object");
        return false;
    }
    auto format = j.find("format");
    if (format == j.end() || !format->is_number_integer() || format->get<int64_t>() != kFormat) {
        Fail(m_label, "unknown package format");
        return false;
    }
    auto name = j.find("package");
    auto assets = j.find("assets");
    if (name == j.end() || !name->is_string() || assets == j.end() || !assets->is_array()) {
        Fail(m_label, "package index lacks \"package\" or \"assets\"");
        return false;
    }
    m_name = name->get<std::string>();
    m_assets.reserve(assets->size());
    m_entryIndex.reserve(assets->size());
    for (const auto& a : *assets) {
        // For an entry that is not an object both iterators are just placeholders; the condition
        // tests is_object first, so they are not dereferenced.
        auto path = a.is_object() ? a.find("path") : a.end();
        auto kind = a.is_object() ? a.find("kind") : a.end();
        if (!a.is_object() || path == a.end() || !path->is_string() || kind == a.end() || !kind->is_string()) {
            Fail(m_label, "malformed asset entry in the package index");
            return false;
        }
        const std::string& p = path->get_ref<const std::string&>();
        // Find lowers the path it is asked for, so an index path such as "UI/Main" could never
        // match the request "ui/main". It is refused instead of being stored unreachable.
        if (!ContentPath::IsSafeRelative(p) || !ContentPath::IsLowerCase(p)) {
            Fail(m_label, fmt::format("refused asset path \"{}\"", p));
            return false;
        }
        auto k = AssetKindFromName(kind->get_ref<const std::string&>());
        if (!k) {
            Fail(m_label, fmt::format("unknown asset kind \"{}\" of {}", kind->get_ref<const std::string&>(), p));
            return false;
        }
        if (m_byPath.count(p)) {
            Fail(m_label, fmt::format("asset {} listed twice", p));
            return false;
        }
        // The index holds paths without the folder: "ui/main/adddialog" is looked up as the entry
        // "assets/ui/main/adddialog".
        std::string entry = std::string(kAssetFolder) + p;
        zip_int64_t e = zip_name_locate(m_zip, entry.c_str(), 0);
        zip_stat_t es;
        zip_stat_init(&es);
        if (e < 0 || zip_stat_index(m_zip, static_cast<zip_uint64_t>(e), 0, &es) != 0 ||
            !(es.valid & ZIP_STAT_SIZE)) {
            Fail(m_label, fmt::format("asset {} is listed but missing", p));
            return false;
        }
        if (es.size > kMaxAssetSize) {
            Fail(m_label, fmt::format("asset {} declares an implausible size", p));
            return false;
        }
        // The map takes the position the asset is about to get, so this must come before the
        // push_back. m_assets and m_entryIndex grow together, and one position addresses both.
        m_byPath.emplace(p, m_assets.size());
        m_assets.push_back({p, *k, es.size});
        m_entryIndex.push_back(static_cast<uint64_t>(e));
    }
    return true;
}

// The pointer leads into m_assets, which is not changed after opening, so it stays valid as long
// as the package lives.
const ContentPackage::AssetInfo* ContentPackage::Find(std::string_view assetPath) const {
    auto it = m_byPath.find(ContentPath::IsLowerCase(assetPath) ? std::string(assetPath) : ContentPath::ToLower(assetPath));
    return it == m_byPath.end() ? nullptr : &m_assets[it->second];
}

bool ContentPackage::Contains(std::string_view assetPath) const { return Find(assetPath) != nullptr; }

std::optional<std::vector<uint8_t>> ContentPackage::ReadBytes(std::string_view assetPath) const {
    const AssetInfo* info = Find(assetPath);
    if (!info) {
        Fail(m_label, fmt::format("no asset {}", assetPath));
        return std::nullopt;
    }
    // The distance from the start of m_assets is the asset's position, which also selects its zip
    // entry: the third asset gives 2 and so m_entryIndex[2].
    size_t i = static_cast<size_t>(info - m_assets.data());
    std::vector<uint8_t> out;
    // Held for the whole read, because opening, reading and closing an entry, and the error text,
    // all use the shared archive handle.
    std::lock_guard lk(m_mutex);
    if (!ReadEntry(m_entryIndex[i], info->size, info->path, out)) return std::nullopt;
    return out;
}

std::optional<std::string> ContentPackage::ReadText(std::string_view assetPath) const {
    const AssetInfo* info = Find(assetPath);
    if (!info) {
        Fail(m_label, fmt::format("no asset {}", assetPath));
        return std::nullopt;
    }
    // Same steps as ReadBytes; the text is the stored bytes as they are, with no check or
    // conversion of their encoding.
    size_t i = static_cast<size_t>(info - m_assets.data());
    std::string out;
    std::lock_guard lk(m_mutex);
    if (!ReadEntry(m_entryIndex[i], info->size, info->path, out)) return std::nullopt;
    return out;
}

}  // namespace engine
