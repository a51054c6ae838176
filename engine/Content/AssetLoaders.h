// What each kind of asset becomes when it is loaded from a content package: a registry of loaders
// by asset kind. A loader turns the asset's bytes into a typed asset (a TextAsset, an atlas, a font
// ...); a template builder turns them into an object template (a TemplateAsset), so that screen
// layouts and other object formats plug in by registering a builder for their kind.
//
// Built in: "text", "bytes" and "data" give a TextAsset; "template" is built by ObjectTree.
// Nothing else has a loader until one is registered ("layout", "atlas", "font" ...). "scene" assets
// are not loaded as assets: SceneManager builds them (ContentScenes). "manifest" belongs to
// ContentManifest.
//
// Main thread only (loaders may make scene objects). Registrations survive Application::Reset.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Content/Asset.h"
#include "engine/Content/AssetKind.h"

namespace engine {

class GameObject;
class Transform;

// The asset a loader is given.
struct AssetData {
    std::string path;     // lower case, no extension
    AssetKind kind = AssetKind::Bytes;
    std::string package;  // the package it comes from, for log lines
    std::vector<uint8_t> bytes;
};

class AssetLoaders {
public:
    // The typed asset, or nullptr (with a logged error) when the bytes do not make one. May take
    // the bytes.
    using Loader = std::function<std::shared_ptr<Asset>(AssetData& data)>;
    // Makes the template's root object under `parent` (an inactive holder: nothing made there wakes);
    // nullptr (with a logged error) when the bytes do not make one.
    using TemplateBuilder = std::function<GameObject*(const AssetData& data, Transform* parent)>;

    // Replaces the loader of the kind; an empty function removes it (a built-in kind goes back to
    // its built-in loader).
    static void Register(AssetKind kind, Loader loader);
    // Registers a loader that builds a TemplateAsset with `builder`.
    static void RegisterTemplate(AssetKind kind, TemplateBuilder builder);
    static bool IsRegistered(AssetKind kind);

    // Runs the loader of data.kind. nullptr, with an error naming the asset and its package, when the
    // kind has no loader, or the loader fails or throws.
    static std::shared_ptr<Asset> Load(AssetData data);

    // The inactive object, kept across scene loads, under which templates live (made on first use,
    // and again after a world reset).
    static Transform* TemplateHolder();
    static constexpr const char* kTemplateHolderName = "[Templates]";

    // Back to the built-in loaders (tests).
    static void ResetForTests();
};

}  // namespace engine
