/*
 * Turns raw asset bytes into typed assets through one loader slot per kind. Load picks the slot,
 * runs the loader and turns an exception or an empty result into a logged nullptr. Template
 * builders are wrapped as ordinary loaders that build under a shared inactive holder, so Load
 * treats both alike. Slots and holder share one State, made on first use with the built-in loaders
 * in place.
 */
#include "engine/Content/AssetLoaders.h"

#include <array>
#include <exception>
#include <string_view>

#include <fmt/format.h>

#include "engine/Content/ObjectTree.h"
#include "engine/Content/TemplateAsset.h"
#include "engine/Content/TextAsset.h"
#include "engine/Core/GameObject.h"
#include "engine/Platform/Log.h"

namespace engine {

namespace {

// Relies on Manifest being the last enumerator; a kind added after it would be rejected as out of
// range.
constexpr size_t kKinds = static_cast<size_t>(AssetKind::Manifest) + 1;

std::shared_ptr<Asset> LoadText(AssetData& data) {
    // Moves path and bytes out, so data is spent after this call.
    return std::make_shared<TextAsset>(std::move(data.path), data.kind, std::move(data.bytes));
}

AssetLoaders::Loader TemplateLoader(AssetLoaders::TemplateBuilder builder) {
    return [builder = std::move(builder)](AssetData& data) -> std::shared_ptr<Asset> {
        Transform* holder = AssetLoaders::TemplateHolder();
        GameObject* root = builder(data, holder);
        // An empty result is enough here: Load logs the failure with the asset's name.
        if (!root || root->IsDestroyed()) return nullptr;
        // For builders that ignored the parent they were given: the root still has to end up under
        // the inactive holder.
        if (root->transform()->Parent() != holder) root->transform()->SetParent(holder, false);
        return std::make_shared<TemplateAsset>(data.path, data.kind, root);
    };
}

AssetLoaders::Loader BuiltIn(AssetKind kind) {
    switch (kind) {
        case AssetKind::Text:
        case AssetKind::Bytes:
        case AssetKind::Data:
            return LoadText;
        case AssetKind::Template:
            return TemplateLoader([](const AssetData& data, Transform* parent) {
                // A view into data.bytes, not a copy; it is good only while the loader runs.
                std::string_view text(reinterpret_cast<const char*>(data.bytes.data()), data.bytes.size());
                return ObjectTree::Build(text, parent, fmt::format("template {} in package {}", data.path, data.package));
            });
        default:
            return {};
    }
}

struct State {
    std::array<AssetLoaders::Loader, kKinds> loaders;
    Ref<GameObject> holder;
    State() { Reset(); }
    // Restores the loaders only. The holder stays, so templates already built keep their parent.
    void Reset() {
        for (size_t i = 0; i < kKinds; ++i) loaders[i] = BuiltIn(static_cast<AssetKind>(i));
    }
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void AssetLoaders::Register(AssetKind kind, Loader loader) {
    auto i = static_cast<size_t>(kind);
    if (i >= kKinds) return;
    // For a kind with no built-in loader, such as Layout, BuiltIn gives an empty function, which
    // leaves the kind unregistered.
    S().loaders[i] = loader ? std::move(loader) : BuiltIn(kind);
}

void AssetLoaders::RegisterTemplate(AssetKind kind, TemplateBuilder builder) {
    // An empty builder must not be wrapped: the wrapper would count as a registered loader and
    // throw when called.
    if (!builder) {
        Register(kind, {});
        return;
    }
    Register(kind, TemplateLoader(std::move(builder)));
}

bool AssetLoaders::IsRegistered(AssetKind kind) {
    auto i = static_cast<size_t>(kind);
    return i < kKinds && static_cast<bool>(S().loaders[i]);
}

std::shared_ptr<Asset> AssetLoaders::Load(AssetData data) {
    auto i = static_cast<size_t>(data.kind);
    // Composed before the loader runs, because the loader may move the path out of data and the
    // later messages still need it.
    const std::string what = fmt::format("asset {} ({}) of package {}", data.path, AssetKindName(data.kind), data.package);
    if (i >= kKinds || !S().loaders[i]) {
        Log::Error(fmt::format("AssetLoaders: {} cannot be loaded: no loader for its kind", what));
        return nullptr;
    }
    // A copy: a loader may register loaders.
    Loader loader = S().loaders[i];
    std::shared_ptr<Asset> asset;
    try {
        asset = loader(data);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("AssetLoaders: loading {} threw: {}", what, e.what()));
        return nullptr;
    } catch (...) {
        Log::Error(fmt::format("AssetLoaders: loading {} threw an unknown exception", what));
        return nullptr;
    }
    if (!asset) Log::Error(fmt::format("AssetLoaders: {} could not be loaded", what));
    return asset;
}

Transform* AssetLoaders::TemplateHolder() {
    auto& s = S();
    // A holder that is gone or on its way out is replaced, so new templates are not attached to a
    // dying object.
    if (GameObject* h = s.holder.Get(); h && !h->IsBeingDestroyed()) return h->transform();
    GameObject* h = GameObject::Create(kTemplateHolderName);
    // Switched off before it is returned, so it is inactive by the time a template is built under
    // it.
    h->SetActive(false);
    DontDestroyOnLoad(h);
    s.holder = h;
    return h->transform();
}

void AssetLoaders::ResetForTests() { S().Reset(); }

}  // namespace engine
