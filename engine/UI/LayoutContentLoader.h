// Plugs screen layouts into content loading: assets of the kind "layout" in a content package are
// layout documents (engine/UI/LAYOUT_FORMAT.md) and load as object templates (TemplateAsset), so that
// "UI/Main/AddDialog.prefab" loads like any other template.
//
// Naming: a layout folder is packed under "ui/" (asset "ui/main/adddialog"), while Layouts names a
// layout relative to its folder ("Main/AddDialog"). A packed layout is parsed under its asset path
// without the leading "ui/" ("main/adddialog"; the whole path when it has no such prefix).
//
// Copies of other layouts inside a packed layout ({"layout": "Common/ItemIcon"}) resolve through the
// same package: with a package reader installed, "Common/ItemIcon" is the asset "ui/common/itemicon"
// of the package the holding layout comes from (read with the reader, parsed once per build, nested
// layouts that hold each other in a ring refused). Without a reader they come from Layouts::Load,
// i.e. from the layout source in use.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The bytes of an asset (lower-case path) of a package, nullopt when the package does not hold it.
using LayoutPackageReader =
    std::function<std::optional<std::vector<uint8_t>>(const std::string& package, const std::string& assetPath)>;

// Registers the template builder of AssetKind::Layout with AssetLoaders (replacing any earlier one,
// and its reader). Harmless to repeat; AssetLoaders::ResetForTests removes it.
void InstallLayoutContentLoader(LayoutPackageReader reader = {});

// The layout resource name of a packed layout's asset path (see above).
std::string LayoutNameOfAssetPath(std::string_view assetPath);
// The asset path of a layout resource name ("Common/ItemIcon" -> "ui/common/itemicon").
std::string AssetPathOfLayoutName(std::string_view layoutName);

}  // namespace engine
