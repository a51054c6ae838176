// The package manifest: for every content package its direct dependencies and its full
// (transitive) dependency list. It is stored as the asset "AssetBundleManifest" of the package
// "GameRes" (FORMAT.md in this folder gives the layout).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class ContentPackage;

class ContentManifest {
public:
    static constexpr std::string_view kPackageName = "GameRes";
    static constexpr std::string_view kAssetName = "AssetBundleManifest";  // stored as "assetbundlemanifest"
    static constexpr int kFormat = 1;

    using DirectList = std::vector<std::pair<std::string, std::vector<std::string>>>;

    // Builds the manifest from each package's direct dependencies (packages in the given order).
    // nullopt (and a logged error) for an unsafe name, a package listed twice, a dependency that is
    // not listed, a package depending on itself, or a cycle.
    static std::optional<ContentManifest> FromDirect(const DirectList& direct);
    // Reads the manifest text; the same checks, and the stored full lists must be those that the
    // direct lists give.
    static std::optional<ContentManifest> Parse(std::string_view text);
    // Reads the manifest asset from the opened manifest package.
    static std::optional<ContentManifest> Load(const ContentPackage& package);

    std::string Serialize() const;

    // Every package, in manifest order.
    const std::vector<std::string>& GetAllAssetBundles() const { return m_names; }
    bool Contains(std::string_view package) const;
    // Empty for a package that the manifest does not list.
    const std::vector<std::string>& GetDirectDependencies(std::string_view package) const;
    // Every package that `package` needs, directly or through others, each once; a package's own
    // dependencies come before it (depth first, in the order of the direct lists).
    const std::vector<std::string>& GetAllDependencies(std::string_view package) const;

private:
    struct Entry {
        std::vector<std::string> direct, all;
    };
    bool Resolve();

    std::vector<std::string> m_names;
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, size_t> m_index;
};

}  // namespace engine
