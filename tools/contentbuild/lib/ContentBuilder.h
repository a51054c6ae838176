// Builds the built-in content folder from the text sources in content/:
//
//   <out>/Android/Ver.dis             the version file (application and content version)
//   <out>/Android/ABAssetsInfo.dis    the package index
//   <out>/Android/GameRes/<package>   one content package per package of content.json
//   <out>/Android/GameRes/GameRes     the manifest package
//
// content/content.json describes the packages:
//   {"resVersion": "1.0.0",
//    "tables": {"package": "config", "path": "config/config0"},
//    "packages": [
//      {"name": "common", "assets": [
//          {"path": "text/welcome", "kind": "text", "file": "text/welcome.txt"},
//          {"folder": "layouts", "path": "ui", "kind": "layout"}]},
//      {"name": "config", "dependencies": ["common"]}]}
// A "file" asset is one source file; a "folder" asset adds every file below the folder as
// path + "/" + its relative path without extension. "tables" puts every compiled table of
// content/tables (TableCompiler) into that package as path + "/" + lower-case table name, kind
// "bytes". A "figures" entry ({"figures": "battle/Spine", "suffix": "_spine", "path": "hero"}) adds a
// figure template, a "layout" asset, per skeletal figure data file of that folder whose name ends
// with the suffix (FigureLayouts). Asset paths are stored in lower case. Assets of the kinds "atlas" and "font" are checked
// as the client reads them (engine::SpriteAtlas, engine::FontAsset); one it would refuse fails the
// build. An "atlas" entry may name a "pictures" folder: the sprites' PNG pictures found there are
// embedded into the atlas assets (AtlasPictures). Layouts (the "layout" assets of each package and the
// files of content/ui) are checked as the client reads them, sprites included (LayoutChecks).
//
// The folder is built next to its final place and swapped in when complete, so a failed build
// leaves the previous one as it was.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/contentbuild/lib/BuildReport.h"

namespace contentbuild {

class ContentBuilder {
public:
    struct Options {
        std::filesystem::path source;  // the content/ folder
        std::filesystem::path output;  // the built-in content folder
        // An earlier build: packages whose hash is unchanged keep its FileVer.
        std::optional<std::filesystem::path> previous;
        std::string productName;  // empty: AssetBundleConst's
        std::string appVersion;   // empty: AssetBundleConst's
    };

    static bool Build(const Options& options, BuildReport& report);
};

}  // namespace contentbuild
