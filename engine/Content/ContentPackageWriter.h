// Writes a content package (FORMAT.md in this folder). Assets are added with their path, which is
// stored in lower case, and their kind; Write produces the file in one step (the archive is written
// to a temporary file and renamed), with fixed entry times so that equal input gives an equal file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/Content/AssetKind.h"

namespace engine {

class ContentPackageWriter {
public:
    explicit ContentPackageWriter(std::string packageName);

    // False (and a logged error) when the path is not a safe relative path or is already added
    // (paths are compared in lower case).
    bool Add(std::string_view assetPath, AssetKind kind, std::vector<uint8_t> bytes);
    bool Add(std::string_view assetPath, AssetKind kind, std::string_view text);

    size_t Count() const { return m_assets.size(); }
    const std::string& Name() const { return m_name; }

    // Writes the package file, creating its folder; false (and a logged error) on failure, in which
    // case an earlier file at that path is left as it was.
    bool Write(const std::filesystem::path& file) const;

private:
    struct Asset {
        std::string path;
        AssetKind kind;
        std::vector<uint8_t> bytes;
    };
    std::string m_name;
    std::vector<Asset> m_assets;
    std::unordered_set<std::string> m_paths;
};

}  // namespace engine
