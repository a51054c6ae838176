// Plugs screen layouts into content loading: assets of the kind "layout" in a content package are
// layout documents (engine/UI/LAYOUT_FORMAT.md) and load as object templates (TemplateAsset), so that
// "UI/Main/AddDialog.prefab" loads like any other template.
//
// Naming: a layout folder is packed under "ui/" (asset "ui/main/adddialog"), while Layouts names a
// layout relative to its folder ("Main/AddDialog"). A packed layout is parsed under its asset path
// without the leading "ui/" ("main/adddialog"; the whole path when it has no such prefix). Copies of
// other layouts inside it ({"layout": "Common/ItemIcon"}) come from Layouts::Load, i.e. from the
// layout source in use.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Registers the template builder of AssetKind::Layout with AssetLoaders (replacing any earlier one).
// Harmless to repeat; AssetLoaders::ResetForTests removes it.
void InstallLayoutContentLoader();

// The layout resource name of a packed layout's asset path (see above).
std::string LayoutNameOfAssetPath(std::string_view assetPath);

}  // namespace engine
