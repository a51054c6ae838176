/*
 * Loads layout documents by name and turns them into trees of game objects. Load checks the name,
 * looks in the cache, reads the text from the installed source or the content folder and parses
 * it, calling itself for nested layouts. InstantiateNode then has a Builder create the tree
 * inactive, set plain fields at once and put references off until the objects they name exist, and
 * finally switches the tree on. An error while building is logged and discards the whole tree, so
 * callers get a complete object or nullptr. Source, cache and the stack of loading names are
 * static state shared by all calls.
 */
#include "engine/UI/Layouts.h"

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include <fmt/format.h>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/LayerMask.h"
#include "engine/Platform/Log.h"
#include "engine/Platform/Paths.h"
#include "engine/Core/RectTransform.h"
#include "engine/UI/UIComponents.h"

namespace engine {

namespace {

// An empty `source` means that files are read from the content folder. The cache holds shared
// pointers, so clearing it does not pull an asset away from a caller still using it.
struct State {
    Layouts::Source source;
    std::map<std::string, std::shared_ptr<const LayoutAsset>, std::less<>> cache;
    std::vector<std::string> loading;  // names being loaded, outermost first
};

State& S() {
    static State s;
    return s;
}

std::optional<std::string> ReadDefault(const std::string& name) {
    std::ifstream in(Paths::ContentRoot() + "/ui/" + name + ".json", std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    // An empty file yields an empty string and not nullopt, so it gets as far as the parser
    // instead of being reported as not found.
    if (in.bad()) return std::nullopt;
    return ss.str();
}

// ---- instantiation ----

struct PendingReference {
    // Component and root are held as Ref because overrides may destroy them before the reference
    // is resolved. `value` points into the parsed layout, which therefore has to outlive the
    // Builder.
    Ref<Component> component;
    const FieldInfo* field;
    const FieldValue* value;
    Ref<GameObject> root;  // the object the path starts from
    std::string path;      // JSON pointer, for messages
};

struct Builder {
    const std::string& resource;
    std::vector<PendingReference> refs;
    bool failed = false;

    // Only marks the build as failed and logs; most callers carry on, so one attempt can report
    // several errors. InstantiateNode later destroys the tree.
    void Fail(const std::string& path, std::string_view message) {
        failed = true;
        Log::Error(fmt::format("Layout \"{}\" could not be instantiated: {} (at {})", resource, message, path));
    }

    // Also hands back the asset the source node belongs to, because templates named further inside
    // have to be looked up there. The result is null when the template does not exist.
    static const LayoutNode* SourceOf(const LayoutNode& n, const LayoutAsset& asset, const LayoutAsset*& srcAsset) {
        srcAsset = n.copyOf ? n.copyOf.get() : &asset;
        return n.templateName.empty() ? &srcAsset->Root() : srcAsset->Template(n.templateName);
    }

    // Touches only the values the node states. That is why it can run a second time on a copied
    // root, changing just what the copy mentions and leaving the rest as the source built it.
    static void ApplyPlacement(const LayoutNode& n, GameObject* go) {
        if (n.tag) go->SetTag(*n.tag);
        Transform* t = go->transform();
        if (t->IsRect()) {
            auto* r = static_cast<RectTransform*>(t);
            if (n.anchorMin) r->SetAnchorMin(*n.anchorMin);
            if (n.anchorMax) r->SetAnchorMax(*n.anchorMax);
            if (n.pivot) r->SetPivot(*n.pivot);
            if (n.sizeDelta) r->SetSizeDelta(*n.sizeDelta);
            if (n.anchoredPosition) r->SetAnchoredPosition(*n.anchoredPosition);
            if (n.offsetMin) r->SetOffsetMin(*n.offsetMin);
            if (n.offsetMax) r->SetOffsetMax(*n.offsetMax);
        } else if (n.localPosition) {
            t->SetLocalPosition(*n.localPosition);
        }
        if (n.localEulerAngles) t->SetLocalEulerAngles(*n.localEulerAngles);
        if (n.localScale) t->SetLocalScale(*n.localScale);
    }

    void SetFields(Component* c, const LayoutComponent& entry, GameObject* refRoot) {
        for (const auto& [info, value] : entry.fields) {
            // The target may be a later sibling or child that has not been made yet, so the
            // reference is queued with the object its path starts from.
            if (info->type == FieldType::Reference) {
                refs.push_back({Ref<Component>(c), info, &value, Ref<GameObject>(refRoot),
                                entry.fieldsPath + "/" + info->name});
                continue;
            }
            info->apply(*c, value, nullptr);
        }
    }

    void AddComponents(GameObject* go, const std::vector<LayoutComponent>& entries, GameObject* refRoot) {
        for (const LayoutComponent& entry : entries) {
            std::unique_ptr<Component> made = ComponentRegistry::Create(entry.type);
            if (!made) {
                Fail(entry.path, fmt::format("component type \"{}\" is not registered", entry.type));
                continue;
            }
            Component* c = go->AddComponent(std::move(made));
            if (!c) continue;
            if (!entry.enabled) c->SetEnabled(false);
            SetFields(c, entry, refRoot);
        }
    }

    // Builds `n` under `parent`; `refRoot` is the object reference paths start from (nullptr: the
    // new object itself, for the root of a layout or template). A node without a layer of its own
    // takes `inheritedLayer`; `rootLayer` (a copy's layer) wins over the built root's own.
    GameObject* Build(const LayoutNode& n, const LayoutAsset& asset, Transform* parent, GameObject* refRoot, int depth,
                      bool top, int inheritedLayer, std::optional<int> rootLayer = std::nullopt) {
        // Depth rises by one for each level of children as well as for each copy, so levels 0 to
        // 64 are built and the next one is refused.
        if (depth > 64) {
            Fail(n.path, "copies nested deeper than 64");
            return nullptr;
        }
        if (n.isCopy) {
            const LayoutAsset* srcAsset = nullptr;
            const LayoutNode* src = SourceOf(n, asset, srcAsset);
            if (!src) {
                Fail(n.path, "the copied layout or template is missing");
                return nullptr;
            }
            // Entries before the mark belong to the surrounding tree, whose objects are still
            // incomplete, and must stay queued while the copy's own are resolved.
            const size_t mark = refs.size();
            // The null reference root makes the copied tree resolve its paths from its own top
            // object, and `*srcAsset` makes its templates come from the layout it was written in.
            GameObject* go = Build(*src, *srcAsset, parent, nullptr, depth + 1, top, inheritedLayer,
                                   n.layer ? n.layer : rootLayer);
            if (!go) return nullptr;
            if (!n.name.empty()) go->SetName(n.name);
            ApplyPlacement(n, go);
            // The copied tree's own references point into it as it was written; what the copy
            // changes next points into the changed tree.
            ResolveReferences(mark);
            if (!n.overrides.empty()) {
                ApplyOverrides(n, asset, go, depth);
                ResolveReferences(mark);
            }
            // Set after the overrides, so the copy's own flag has the last word. For the top
            // object the decision is left to InstantiateNode, which wakes the tree.
            if (n.active && !top) go->SetActive(*n.active);
            return go;
        }
        GameObject* go = n.isRect ? GameObject::CreateUI(n.name, parent) : GameObject::Create(n.name, parent);
        if (top) go->SetActive(false);  // nothing wakes up before the whole tree is made
        // The first object built becomes the starting point for paths, and its descendants receive
        // the same one.
        if (!refRoot) refRoot = go;
        // Children inherit the resulting layer but not `rootLayer`, so a child with a layer of its
        // own keeps it even when a copy changes the layer of the root.
        const int layer = rootLayer ? *rootLayer : n.layer ? *n.layer : inheritedLayer;
        go->SetLayer(layer);
        ApplyPlacement(n, go);
        AddComponents(go, n.components, refRoot);
        // A null child has already recorded its failure, so the remaining children are skipped and
        // the partial object is returned upwards, to be destroyed with the tree.
        for (const LayoutNode& child : n.children)
            if (!Build(child, asset, go->transform(), refRoot, depth + 1, false, layer)) return go;
        if (n.active && !*n.active && !top) go->SetActive(false);
        return go;
    }

    // Overrides apply in order, each finding the tree as the earlier ones left it. Their nodes
    // were written in the layout holding the copy, so they are built with that `asset`, and their
    // references start at the copy's root.
    void ApplyOverrides(const LayoutNode& n, const LayoutAsset& asset, GameObject* root, int depth) {
        for (const LayoutOverride& o : n.overrides) {
            Transform* found = o.target.empty() ? root->transform() : root->transform()->Find(o.target);
            if (!found) {
                Fail(o.path, fmt::format("the copy has no object at \"{}\"", o.target));
                continue;
            }
            GameObject* t = found->gameObject();
            // A replacement ends the handling of this override. With children A, B, C and B
            // replaced, the new object N is added last, moved to index 1 and B is then destroyed,
            // leaving A, N, C.
            if (!o.replacement.empty()) {
                Transform* parent = found->Parent();
                const int index = found->GetSiblingIndex();
                GameObject* made = Build(o.replacement[0], asset, parent, root, depth + 1, false, t->Layer());
                if (!made) continue;
                made->transform()->SetSiblingIndex(index);
                DestroyImmediate(t);
                continue;
            }
            if (!o.placement.empty()) ApplyPlacement(o.placement[0], t);
            for (const LayoutComponent& f : o.fields) {
                Component* c = nullptr;
                // Only the first component of the type is changed when the object has several.
                for (Component* x : t->GetAllComponents())
                    if (ComponentRegistry::NameOf(*x) == f.type) {
                        c = x;
                        break;
                    }
                if (!c) {
                    Fail(f.path, fmt::format("\"{}\" has no {} component", o.target, f.type));
                    continue;
                }
                SetFields(c, f, root);
            }
            AddComponents(t, o.components, root);
            for (const LayoutNode& child : o.children) Build(child, asset, t->transform(), root, depth + 1, false, t->Layer());
            // Comes last, so that fields, components and children are in place before the object's
            // state changes.
            if (o.active) t->SetActive(*o.active);
        }
    }

    // Resolves the references recorded since `from` and forgets them.
    void ResolveReferences(size_t from = 0) {
        for (size_t i = from; i < refs.size(); ++i) {
            const PendingReference& r = refs[i];
            Component* c = r.component.Get();
            GameObject* root = r.root.Get();
            // The component or the root may have been destroyed since the reference was queued,
            // for instance by a replacement; there is nothing left to set then.
            if (!c || !root) continue;
            const auto& ref = std::get<ReferencePath>(*r.value);
            GameObject* target = nullptr;
            // An explicit "none" passes a null target on to the field. Any other path must lead to
            // an object the field accepts, or the build fails.
            if (!ref.none) {
                Transform* t = root->transform()->Find(ref.path);
                target = t ? t->gameObject() : nullptr;
                if (!target || !r.field->acceptsObject(*target)) {
                    Fail(r.path, fmt::format("\"{}\" has no {}", ref.path.empty() ? "." : ref.path, r.field->referenceType));
                    continue;
                }
            }
            r.field->apply(*c, *r.value, target);
        }
        // With `from` 3 and five entries, entries 3 and 4 are dropped and 0 to 2 wait for the
        // surrounding tree.
        refs.erase(refs.begin() + static_cast<std::ptrdiff_t>(from), refs.end());
    }
};

// The order matters: the tree is built inactive, references are resolved, and only then may it
// become active, so components do not wake up with unset references. A failed build is destroyed
// before that point.
GameObject* InstantiateNode(const LayoutAsset& asset, const LayoutNode& node, Transform* parent) {
    Builder b{asset.Name(), {}, false};
    static const int kUILayer = LayerMask::NameToLayer("UI");
    GameObject* root = b.Build(node, asset, parent, nullptr, 0, true, kUILayer);
    if (!root) return nullptr;
    if (!b.failed) b.ResolveReferences();
    if (b.failed) {
        DestroyImmediate(root);
        return nullptr;
    }
    // Copies take their own active flag; the outermost node's flag wins.
    bool active = true;
    // A node's own flag is taken if it has one; otherwise a copy passes the question on to what it
    // copies. A copy without a flag of a layout whose root says false starts inactive, and with no
    // flag along the way the tree becomes active.
    for (const LayoutNode* n = &node;;) {
        if (n->active) {
            active = *n->active;
            break;
        }
        if (!n->isCopy) break;
        const LayoutAsset* src = nullptr;
        n = Builder::SourceOf(*n, asset, src);
        if (!n) break;
    }
    root->SetActive(active);
    return root;
}

}  // namespace

// Names are split at slashes and each segment is checked, so "Main/AddDialog" passes while
// "Main//AddDialog" and "../Main" are refused. The default reader builds a file path straight from
// the name, so this check must come before it.
bool Layouts::IsValidResourceName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    size_t pos = 0;
    while (pos <= name.size()) {
        size_t slash = name.find('/', pos);
        std::string_view seg = name.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
        if (seg.empty() || seg == "." || seg == "..") return false;
        for (char ch : seg) {
            // Plain char may be signed, which would make the bytes of non-ASCII UTF-8 letters
            // negative and fail the test for 0x80 and above.
            auto c = static_cast<unsigned char>(ch);
            bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '-' || c == '.' || c == ' ' || c >= 0x80;
            if (!ok) return false;
        }
        // Without this exit npos + 1 would wrap to 0 and the scan would start over from the first
        // segment.
        if (slash == std::string_view::npos) break;
        pos = slash + 1;
    }
    return true;
}

// Cached layouts came from the previous source, so they are dropped with it.
void Layouts::SetSource(Source source) {
    S().source = std::move(source);
    ClearCache();
}

void Layouts::ClearCache() { S().cache.clear(); }

std::shared_ptr<const LayoutAsset> Layouts::Load(const std::string& name) {
    // Component types have to be registered before the document is parsed and built. The call
    // stands first so that each path through Load has it behind it.
    UIComponents::RegisterAll();
    State& s = S();
    if (!IsValidResourceName(name)) {
        Log::Error(fmt::format("Layout \"{}\" refused: not a valid resource name", name));
        return nullptr;
    }
    if (auto it = s.cache.find(name); it != s.cache.end()) return it->second;
    // A name that is still loading has come back to itself through nested layouts. With A, B, C
    // loading and B asked for again, the message reads "B -> C -> B".
    for (const auto& l : s.loading) {
        if (l != name) continue;
        std::string ring;
        bool on = false;
        for (const auto& e : s.loading) {
            on = on || e == name;
            if (on) ring += e + " -> ";
        }
        Log::Error(fmt::format("Layout \"{}\" refused: nested layouts form a cycle: {}{}", name, ring, name));
        return nullptr;
    }
    // An installed source replaces the default reader entirely; when it has no text for a name,
    // the content folder is not tried.
    std::optional<std::string> text = s.source ? s.source(name) : ReadDefault(name);
    if (!text) {
        Log::Error(fmt::format("Layout \"{}\" not found", name));
        return nullptr;
    }
    // Parsing calls Load again for nested layouts, so the name has to be on the stack for exactly
    // that long, or rings would go unnoticed.
    s.loading.push_back(name);
    auto asset = LayoutAsset::Parse(*text, name, [](const std::string& n) { return Layouts::Load(n); });
    s.loading.pop_back();
    // Only successes are cached, so a layout that failed is read and parsed again on the next
    // request.
    if (asset) s.cache[name] = asset;
    return asset;
}

GameObject* Layouts::Instantiate(const std::string& resourceName, Transform* parent) {
    // The local shared pointer keeps the asset alive during the build, even if the cache is
    // cleared meanwhile.
    auto asset = Load(resourceName);
    return asset ? Instantiate(*asset, parent) : nullptr;
}

GameObject* Layouts::Instantiate(const LayoutAsset& asset, Transform* parent) {
    return InstantiateNode(asset, asset.Root(), parent);
}

GameObject* Layouts::InstantiateTemplate(const std::string& resourceName, const std::string& templateName,
                                         Transform* parent) {
    auto asset = Load(resourceName);
    return asset ? InstantiateTemplate(*asset, templateName, parent) : nullptr;
}

GameObject* Layouts::InstantiateTemplate(const LayoutAsset& asset, const std::string& templateName, Transform* parent) {
    // A template is built just like a root: it becomes the top object, and its reference paths
    // start from it.
    const LayoutNode* t = asset.Template(templateName);
    if (!t) {
        Log::Error(fmt::format("Layout \"{}\" has no template \"{}\"", asset.Name(), templateName));
        return nullptr;
    }
    return InstantiateNode(asset, *t, parent);
}

}  // namespace engine
