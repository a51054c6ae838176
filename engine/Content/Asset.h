// Base of every asset loaded from a content package: a text, a table file, an object template, an
// atlas ... Assets are shared: whoever loads one holds a std::shared_ptr, and the package that it
// came from keeps one too while it is loaded (a second load of the same path gives the same object).
//
// Unloading a package "with its objects" calls Unload on every asset loaded from it: the asset drops
// what it holds and IsDestroyed() turns true, while the memory of the object stays valid for those who
// still hold it. Unloading "without its objects" leaves the assets as they are.
#pragma once

#include <string>

#include "engine/Content/AssetKind.h"
#include "engine/Core/Object.h"

namespace engine {

class Asset : public Object {
public:
    Asset(std::string path, AssetKind kind) : m_path(std::move(path)), m_kind(kind) {}
    ~Asset() override = default;

    // The asset path inside its package (lower case, no extension).
    const std::string& Path() const { return m_path; }
    AssetKind Kind() const { return m_kind; }

    // Releases what the asset holds and marks it destroyed. Main thread. A second call does nothing.
    void Unload() {
        if (IsDestroyed()) return;
        OnUnload();
        MarkDestroyed();
    }

protected:
    virtual void OnUnload() {}

private:
    std::string m_path;
    AssetKind m_kind;
};

}  // namespace engine
