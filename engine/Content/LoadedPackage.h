// A content package opened for loading assets, with the assets loaded from it so far: a second load
// of a path gives the same asset. Shared: the package manager holds it while the package is loaded,
// a routine holds it while it loads from it.
//
// Unload(true) unloads every asset loaded from the package (Asset::Unload: templates are destroyed,
// bytes dropped); Unload(false) leaves them to whoever holds them. Either way the package is closed
// and loads from it give nullptr.
//
// Main thread, except that the file work of OpenAsync and LoadAssetAsync runs on a worker thread;
// both resume on the main thread.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Content/Asset.h"
#include "engine/Content/ContentPackage.h"
#include "engine/Routines/Task.h"

namespace engine {

class LoadedPackage : public std::enable_shared_from_this<LoadedPackage> {
public:
    // nullptr (with the package reader's logged error) when the file is missing or damaged.
    static std::shared_ptr<LoadedPackage> Open(const std::filesystem::path& file);
    // The same, with the file read on a worker thread.
    static Task<std::shared_ptr<LoadedPackage>> OpenAsync(std::filesystem::path file);
    // Over a package already open (tests, packages in memory).
    static std::shared_ptr<LoadedPackage> From(std::unique_ptr<ContentPackage> package);

    LoadedPackage(const LoadedPackage&) = delete;
    LoadedPackage& operator=(const LoadedPackage&) = delete;

    const std::string& Name() const { return m_name; }
    bool IsUnloaded() const { return !m_package; }
    // The open package; nullptr once unloaded.
    const ContentPackage* Package() const { return m_package.get(); }
    bool Contains(std::string_view assetPath) const;
    std::optional<AssetKind> KindOf(std::string_view assetPath) const;
    // The raw bytes of an asset (not cached); nullopt (logged) when missing or damaged or unloaded.
    std::optional<std::vector<uint8_t>> ReadBytes(std::string_view assetPath) const;

    // The asset at the path (any case), loaded by AssetLoaders on first use and kept; nullptr
    // (logged) when the package does not hold it, its data is damaged or its loader fails.
    std::shared_ptr<Asset> LoadAsset(std::string_view assetPath);
    // The same, with the bytes read on a worker thread. Concurrent loads of one path make one asset.
    Task<std::shared_ptr<Asset>> LoadAssetAsync(std::string assetPath);
    // The loaded asset of the path, without loading; nullptr when it is not loaded.
    std::shared_ptr<Asset> FindLoaded(std::string_view assetPath) const;
    size_t LoadedAssetCount() const { return m_loaded.size(); }

    void Unload(bool unloadAllLoadedObjects);

private:
    explicit LoadedPackage(std::shared_ptr<ContentPackage> package);
    std::shared_ptr<Asset> Make(const ContentPackage::AssetInfo& info, std::vector<uint8_t> bytes);

    std::string m_name;
    std::shared_ptr<ContentPackage> m_package;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> m_loaded;
};

}  // namespace engine
