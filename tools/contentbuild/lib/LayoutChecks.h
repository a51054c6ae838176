// The content build's check of the screen layouts: every layout is parsed as the client parses it
// (engine::LayoutAsset), with every reference resolved: nested layouts, templates, component
// references, and every sprite written as "atlas/name", which must be listed by an atlas index
// under <source>/atlas/sprites/*.json. Anything the client would refuse, an unknown component or
// field, and an unknown sprite (which the client only warns of) fail the build; each error names the
// layout's file and the JSON pointer of the offending value.
//
// Layout sets: the layout assets of each package (nested layouts resolve within the same package,
// as the client's package loader resolves them), and the files of <source>/ui (nested layouts
// resolve within that folder, as the client's default layout source does).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/UI/SpriteAtlas.h"
#include "tools/contentbuild/lib/BuildReport.h"

namespace contentbuild {

class LayoutChecks {
public:
    // One set of layouts: file by key, the key a nested layout's name stands for, and the resource
    // name a key is parsed under.
    struct LayoutSet {
        std::map<std::string, std::filesystem::path> files;
        std::function<std::string(const std::string& nestedName)> keyOf;
        std::function<std::string(const std::string& key)> nameOf;
    };

    explicit LayoutChecks(std::filesystem::path source) : m_source(std::move(source)) {}

    // False (with errors reported) when an atlas index cannot be read.
    bool ReadAtlases(BuildReport& report);
    // Checks one set of layouts whose nested layouts resolve among themselves; `where` names the set.
    bool CheckSet(const LayoutSet& set, const std::string& where, BuildReport& report);
    // The files of <source>/ui, named as the default layout source names them.
    LayoutSet UiFolder() const;
    // Packed layout assets (asset path -> file) of one package, named as the package loader names them.
    static LayoutSet Packed(std::map<std::string, std::filesystem::path> files);

private:
    std::filesystem::path m_source;
    std::map<std::string, std::shared_ptr<const engine::SpriteAtlas>> m_atlases;  // by atlas name
};

}  // namespace contentbuild
