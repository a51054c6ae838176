/*
 * Builds layout JSON for the skeleton data files of one folder. FromFolder picks the files by
 * suffix, sorts them, parses each one to learn whether it has "idle", and has LayoutText write the
 * layout. A refused file or path does not end the loop, so one run reports them all, but the
 * result is then empty as a whole.
 */
#include "tools/contentbuild/lib/FigureLayouts.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Animation/SkeletonData.h"
#include "engine/Content/ContentPath.h"

namespace contentbuild {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

std::string FigureLayouts::LayoutText(const std::string& dataName, bool startsIdle) {
    json fields = {{"skeletonDataName", dataName}};
    if (startsIdle) {
        fields["startingAnimation"] = "idle";
        fields["loop"] = true;
    }
    // nlohmann makes an object of a braced list only if each element is a pair starting with a
    // string, so the size becomes the array [240.0,240.0]. The ordered json type keeps the keys in
    // the order written here.
    json layout = {{"root",
                    {{"name", dataName},
                     {"rect", {{"size", {kSize, kSize}}}},
                     {"components", json::array({{{"type", "SkeletonAnimation"}, {"fields", fields}}})}}}};
    return layout.dump();
}

std::optional<std::vector<FigureLayouts::Made>> FigureLayouts::FromFolder(const fs::path& folder, std::string_view suffix,
                                                                          const std::string& pathPrefix,
                                                                          BuildReport& report) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        report.Error(fmt::format("figures: no folder {}", folder.string()));
        return std::nullopt;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const fs::path& p = entry.path();
        const std::string stem = p.stem().string();
        // The stem must be longer than the suffix, so a file named by the suffix alone is skipped.
        if (entry.is_regular_file() && p.extension() == ".json" && stem.size() > suffix.size() &&
            stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0)
            files.push_back(p);
    }
    // Directory order is unspecified; sorting makes the output repeatable.
    std::sort(files.begin(), files.end());

    std::vector<Made> made;
    bool ok = true;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto data = in.bad() ? nullptr : engine::SkeletonData::Parse(text);
        if (!data) {
            report.Error(fmt::format("figures: {} is not skeleton data the client reads", f.string()));
            ok = false;
            continue;
        }
        const std::string name = f.stem().string();
        // Only the asset path is lowered; the layout names the data with the case of the file
        // name.
        const std::string path = engine::ContentPath::ToLower(pathPrefix.empty() ? name : pathPrefix + "/" + name);
        if (!engine::ContentPath::IsSafeRelative(path)) {
            report.Error(fmt::format("figures: refused asset path \"{}\"", path));
            ok = false;
            continue;
        }
        const std::string layout = LayoutText(name, data->FindAnimation("idle") != nullptr);
        made.push_back({path, std::vector<uint8_t>(layout.begin(), layout.end())});
    }
    if (!ok) return std::nullopt;
    return made;
}

}  // namespace contentbuild
