// The screens' figure templates, made from the skeletal figure data instead of written by hand: for
// every "<name><suffix>.json" file directly inside a folder, a layout asset "<path>/<name><suffix>"
// (lower case) whose root element carries a SkeletonAnimation naming the data by its file name
// ("<name><suffix>", the name the client's skeleton-data source answers), started on "idle", looped,
// when the data has that animation. A figure put under a screen element shows as a labelled stand-in
// of its current animation until real art replaces the asset.
//
// Each data file is parsed as the client parses it (engine::SkeletonData::Parse); one the client
// would refuse fails the build, naming the file. A folder without such files makes no assets.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/contentbuild/lib/BuildReport.h"

namespace contentbuild {

class FigureLayouts {
public:
    struct Made {
        std::string path;  // the asset path, lower case
        std::vector<uint8_t> bytes;  // the layout JSON
    };

    // The side of the square element each figure occupies in its holder.
    static constexpr float kSize = 240;

    // nullopt when a data file is refused (reported); otherwise one entry per data file, in file
    // name order.
    static std::optional<std::vector<Made>> FromFolder(const std::filesystem::path& folder, std::string_view suffix,
                                                       const std::string& pathPrefix, BuildReport& report);
    // The layout of one figure whose data is `dataName`; `startsIdle` when the data has "idle".
    static std::string LayoutText(const std::string& dataName, bool startsIdle);
};

}  // namespace contentbuild
