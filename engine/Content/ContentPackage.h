// A content package opened for reading: one file holding assets addressed by their full lower-case
// path without extension ("ui/main/adddialog"). The file is a zip archive laid out as FORMAT.md in
// this folder describes. Opening checks the package index and that every asset it lists is there;
// a corrupt or truncated file gives nullptr and an error in the log, never a crash. Reads check the
// entry's size and checksum. Reads may come from any thread (the archive handle is locked).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Content/AssetKind.h"

struct zip;
struct zip_source;

namespace engine {

class ContentPackage {
public:
    struct AssetInfo {
        std::string path;  // lower case, no extension
        AssetKind kind = AssetKind::Bytes;
        uint64_t size = 0;  // bytes
    };

    // The index entry and the folder of the asset entries inside the archive, and the index format
    // this reader understands.
    static constexpr std::string_view kIndexEntry = "index.json";
    static constexpr std::string_view kAssetFolder = "assets/";
    static constexpr int kFormat = 1;
    // Largest asset (and index) a package may declare; larger declarations count as corruption.
    static constexpr uint64_t kMaxAssetSize = uint64_t{512} << 20;

    // nullptr (and a logged error) when the file is missing, not a package, or damaged.
    static std::unique_ptr<ContentPackage> Open(const std::filesystem::path& file);
    // The same over bytes already in memory; `label` names the package in log lines.
    static std::unique_ptr<ContentPackage> OpenMemory(std::vector<uint8_t> bytes, std::string_view label);

    ~ContentPackage();
    ContentPackage(const ContentPackage&) = delete;
    ContentPackage& operator=(const ContentPackage&) = delete;

    // The package name recorded in the package.
    const std::string& Name() const { return m_name; }
    // Assets in the order they were written.
    const std::vector<AssetInfo>& Assets() const { return m_assets; }
    // Look-ups take the path in any case; it is compared in lower case.
    bool Contains(std::string_view assetPath) const;
    const AssetInfo* Find(std::string_view assetPath) const;

    // The asset's bytes; nullopt (and a logged error) when it is missing or its data is damaged.
    std::optional<std::vector<uint8_t>> ReadBytes(std::string_view assetPath) const;
    std::optional<std::string> ReadText(std::string_view assetPath) const;

private:
    ContentPackage() = default;
    static std::unique_ptr<ContentPackage> FromArchive(struct zip* archive, std::string label,
                                                       std::vector<uint8_t> memory);
    bool ReadIndex();
    // Reads exactly `size` bytes of the entry into `out` (a std::string or byte vector) and checks
    // the checksum; caller holds the lock.
    template <class Buffer>
    bool ReadEntry(uint64_t entryIndex, uint64_t size, std::string_view what, Buffer& out) const;

    struct zip* m_zip = nullptr;
    std::vector<uint8_t> m_memory;  // backing bytes of OpenMemory
    std::string m_label;            // file path or label, for log lines
    std::string m_name;
    std::vector<AssetInfo> m_assets;
    std::vector<uint64_t> m_entryIndex;  // zip entry of each asset
    std::unordered_map<std::string, size_t> m_byPath;
    mutable std::mutex m_mutex;
};

}  // namespace engine
