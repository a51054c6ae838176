/*
 * Both loads follow one path: look in m_loaded, find the asset in the package, read its bytes,
 * then let Make run the loader and store the result. The asynchronous form moves only the read to
 * a worker and must look at the object's state again afterwards, since Unload or another load may
 * have run in between. m_loaded is touched on the main thread only and has no lock.
 */
#include "engine/Content/LoadedPackage.h"

#include <fmt/format.h>

#include "engine/Content/AssetLoaders.h"
#include "engine/Content/ContentPath.h"
#include "engine/Platform/Log.h"
#include "engine/Routines/Routines.h"

namespace engine {

// m_name is declared before m_package and so initialized first; the name is read before the
// pointer is moved away.
LoadedPackage::LoadedPackage(std::shared_ptr<ContentPackage> package)
    : m_name(package->Name()), m_package(std::move(package)) {}

std::shared_ptr<LoadedPackage> LoadedPackage::From(std::unique_ptr<ContentPackage> package) {
    // Passes on the nullptr of a failed open, so Open and OpenAsync need no check of their own.
    if (!package) return nullptr;
    return std::shared_ptr<LoadedPackage>(new LoadedPackage(std::shared_ptr<ContentPackage>(std::move(package))));
}

std::shared_ptr<LoadedPackage> LoadedPackage::Open(const std::filesystem::path& file) {
    return From(ContentPackage::Open(file));
}

// The path is taken by value because the routine outlives the call expression; a reference could
// dangle once it is suspended.
Task<std::shared_ptr<LoadedPackage>> LoadedPackage::OpenAsync(std::filesystem::path file) {
    co_await SwitchToWorker();
    std::unique_ptr<ContentPackage> package = ContentPackage::Open(file);
    co_await SwitchToMainThread();
    co_return From(std::move(package));
}

bool LoadedPackage::Contains(std::string_view assetPath) const { return m_package && m_package->Contains(assetPath); }

std::optional<AssetKind> LoadedPackage::KindOf(std::string_view assetPath) const {
    if (!m_package) return std::nullopt;
    const auto* info = m_package->Find(assetPath);
    if (!info) return std::nullopt;
    return info->kind;
}

std::optional<std::vector<uint8_t>> LoadedPackage::ReadBytes(std::string_view assetPath) const {
    if (!m_package) {
        Log::Error(fmt::format("LoadedPackage: {} is unloaded; {} cannot be read", m_name, assetPath));
        return std::nullopt;
    }
    return m_package->ReadBytes(assetPath);
}

std::shared_ptr<Asset> LoadedPackage::FindLoaded(std::string_view assetPath) const {
    // Keys are the package's own paths, which are lower case, so lowering the request is enough to
    // match any spelling.
    auto it = m_loaded.find(ContentPath::ToLower(assetPath));
    return it == m_loaded.end() ? nullptr : it->second;
}

std::shared_ptr<Asset> LoadedPackage::Make(const ContentPackage::AssetInfo& info, std::vector<uint8_t> bytes) {
    AssetData data{info.path, info.kind, m_name, std::move(bytes)};
    std::shared_ptr<Asset> asset = AssetLoaders::Load(std::move(data));
    // A failed load is not recorded, so the next request for the path reads and tries again.
    if (asset) m_loaded[info.path] = asset;
    return asset;
}

std::shared_ptr<Asset> LoadedPackage::LoadAsset(std::string_view assetPath) {
    if (auto a = FindLoaded(assetPath)) return a;
    if (!m_package) {
        Log::Error(fmt::format("LoadedPackage: {} is unloaded; {} cannot be loaded", m_name, assetPath));
        return nullptr;
    }
    const auto* info = m_package->Find(assetPath);
    if (!info) {
        Log::Error(fmt::format("LoadedPackage: package {} holds no asset {}", m_name, assetPath));
        return nullptr;
    }
    auto bytes = m_package->ReadBytes(info->path);
    if (!bytes) return nullptr;
    return Make(*info, std::move(*bytes));
}

Task<std::shared_ptr<Asset>> LoadedPackage::LoadAssetAsync(std::string assetPath) {
    auto self = shared_from_this();  // lives while this routine runs
    if (auto a = FindLoaded(assetPath)) co_return a;
    if (!m_package) {
        Log::Error(fmt::format("LoadedPackage: {} is unloaded; {} cannot be loaded", m_name, assetPath));
        co_return nullptr;
    }
    const auto* found = m_package->Find(assetPath);
    if (!found) {
        Log::Error(fmt::format("LoadedPackage: package {} holds no asset {}", m_name, assetPath));
        co_return nullptr;
    }
    ContentPackage::AssetInfo info = *found;
    // If Unload runs during the read, m_package is reset but this reference keeps the archive open
    // until the routine lets go of it.
    std::shared_ptr<ContentPackage> package = m_package;  // stays open while read on the worker
    co_await SwitchToWorker();
    std::optional<std::vector<uint8_t>> bytes = package->ReadBytes(info.path);
    co_await SwitchToMainThread();
    if (!bytes) co_return nullptr;
    // Without this check an asset would enter m_loaded after Unload had emptied it, and no earlier
    // Unload(true) would have reached it.
    if (!m_package) {
        Log::Warning(fmt::format("LoadedPackage: {} was unloaded while {} was read; not loaded", m_name, info.path));
        co_return nullptr;
    }
    // Another load of the same path may have finished meanwhile.
    if (auto a = FindLoaded(info.path)) co_return a;
    co_return Make(info, std::move(*bytes));
}

void LoadedPackage::Unload(bool unloadAllLoadedObjects) {
    // The map is taken out and the package closed first, so code run by an asset's Unload already
    // sees this object as unloaded and cannot disturb the loop. With false, only the references
    // held here are dropped when `loaded` goes out of scope.
    auto loaded = std::move(m_loaded);
    m_loaded.clear();
    m_package.reset();
    if (unloadAllLoadedObjects)
        for (auto& [path, asset] : loaded) asset->Unload();
}

}  // namespace engine
