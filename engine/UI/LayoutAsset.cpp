/*
 * Turns a JSON text into a checked LayoutAsset, or gives null after reporting what is wrong.
 * LayoutParser first fills LayoutNode trees from the document, noting each node's JSON path for
 * messages; only when that went without errors does it check copies, template rings and finally
 * the references and changes of copies. Those last checks work on Shape trees, a light model of
 * the objects that the nodes would make. Errors are counted, not thrown, and Parse looks at the
 * count after each stage because the next one relies on what the last one established.
 */
#include "engine/UI/LayoutAsset.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <fmt/format.h>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/LayerMask.h"
#include "engine/Platform/Log.h"
#include "engine/UI/Layouts.h"
#include "engine/UI/UIComponents.h"

namespace engine {

namespace {
using Json = nlohmann::ordered_json;
constexpr int kMaxDepth = 64;

// Escapes a key as JSON Pointer does, so that a slash inside a key cannot be taken for a step of
// the path: "a/b~c" becomes "a~1b~0c".
std::string Escape(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

std::string Join(const std::string& path, std::string_view key) { return path + "/" + Escape(key); }

// A throw-away instance per component type, to check what a reference may point at.
const Component* Probe(const std::string& type) {
    // One instance per type is kept for the life of the program, since acceptsComponent needs a
    // real component to test. Keyed by type name, so the second question about a type costs a
    // lookup and no new component.
    static std::map<std::string, std::unique_ptr<Component>> probes;
    auto it = probes.find(type);
    if (it == probes.end()) it = probes.emplace(type, ComponentRegistry::Create(type)).first;
    return it->second.get();
}
}  // namespace

const LayoutNode* LayoutAsset::Template(std::string_view name) const {
    auto it = m_templates.find(name);
    return it == m_templates.end() ? nullptr : &it->second;
}

std::vector<std::string> LayoutAsset::TemplateNames() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : m_templates) out.push_back(k);
    return out;
}

// State of one Parse call. It holds references to the asset, the loader and the options, so it
// must not outlive them. The parse methods write into the nodes they are handed and carry on after
// an error, which lets one run report many mistakes; whatever they leave half filled is thrown
// away with the asset, as Parse returns null once errors is above 0.
struct LayoutParser {
    LayoutAsset& a;
    std::string_view name;
    const LayoutAsset::NestedLoader& loader;
    const LayoutAsset::ParseOptions& options;
    int errors = 0;

    void Report(std::string line) {
        ++errors;
        // Logged before the line is moved into the caller's list, as its content is gone after the
        // move.
        Log::Error(line);
        if (options.errors) options.errors->push_back(std::move(line));
    }
    void Fail(const std::string& path, std::string_view message) {
        Report(fmt::format("Layout \"{}\" refused: {} (at {})", name, message, path.empty() ? "/" : path));
    }

    // Expects an object, as only objects have keys, so callers test is_object first. Unknown keys
    // are errors rather than being skipped, which brings a misspelt key to light.
    bool CheckKeys(const Json& j, const std::string& path, std::initializer_list<std::string_view> allowed) {
        bool ok = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (std::string_view k : allowed) known = known || it.key() == k;
            if (!known) {
                Fail(Join(path, it.key()), fmt::format("unknown key \"{}\"", it.key()));
                ok = false;
            }
        }
        return ok;
    }

    template <size_t N, class V>
    void Floats(const Json& obj, const std::string& path, const char* key, std::optional<V>& out) {
        // An absent key leaves `out` as it was, which is how values from a named shape survive.
        // The same holds for a bad array: `out` is written only once all N numbers have been read,
        // never in part.
        auto it = obj.find(key);
        if (it == obj.end()) return;
        float v[N];
        bool ok = it->is_array() && it->size() == N;
        for (size_t i = 0; ok && i < N; ++i) {
            ok = (*it)[i].is_number() && std::isfinite((*it)[i].template get<double>());
            if (ok) v[i] = (*it)[i].template get<float>();
        }
        if (!ok) {
            Fail(Join(path, key), fmt::format("\"{}\" must be an array of {} numbers", key, N));
            return;
        }
        if constexpr (N == 2)
            out = V{v[0], v[1]};
        else if constexpr (N == 3)
            out = V{v[0], v[1], v[2]};
        else
            out = V{v[0], v[1], v[2], v[3]};
    }

    // The named rectangles fill in values first; the explicit keys written beside them win.
    void ParseRect(const Json& j, const std::string& path, LayoutNode& n) {
        if (j.is_string() && j.get_ref<const std::string&>() == "stretch") {
            n.anchorMin = Vector2{0, 0};
            n.anchorMax = Vector2{1, 1};
            n.sizeDelta = Vector2{0, 0};
            return;
        }
        if (!j.is_object()) {
            Fail(path, "\"rect\" must be an object or \"stretch\"");
            return;
        }
        CheckKeys(j, path, {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta", "offsetMin", "offsetMax",
                            "localScale", "localEulerAngles", "size", "at", "stretch", "center", "top", "bottom", "left",
                            "right", "corner", "anchor"});
        // At most one shape may be given, because each sets the anchors and a second would
        // overwrite part of the first.
        const char* shapes[] = {"stretch", "center", "top", "bottom", "left", "right", "corner", "anchor"};
        const char* shape = nullptr;
        for (const char* k : shapes) {
            if (!j.contains(k)) continue;
            if (shape) {
                Fail(Join(path, k), fmt::format("a rectangle is one named shape; \"{}\" and \"{}\" are both given", shape, k));
                return;
            }
            shape = k;
        }
        // Both names of such a pair fill the same field, so with both present the one read later
        // would win unseen.
        auto same = [&](const char* a, const char* b) {
            if (j.contains(a) && j.contains(b)) Fail(Join(path, a), fmt::format("\"{}\" and \"{}\" set the same value", a, b));
        };
        same("size", "sizeDelta");
        same("at", "anchoredPosition");
        if (shape) ParseShape(j, path, shape, n);
        Floats<2>(j, path, "anchorMin", n.anchorMin);
        Floats<2>(j, path, "anchorMax", n.anchorMax);
        Floats<2>(j, path, "pivot", n.pivot);
        Floats<2>(j, path, "anchoredPosition", n.anchoredPosition);
        Floats<2>(j, path, "at", n.anchoredPosition);
        Floats<2>(j, path, "sizeDelta", n.sizeDelta);
        Floats<2>(j, path, "size", n.sizeDelta);
        Floats<2>(j, path, "offsetMin", n.offsetMin);
        Floats<2>(j, path, "offsetMax", n.offsetMax);
        Floats<3>(j, path, "localScale", n.localScale);
        Floats<3>(j, path, "localEulerAngles", n.localEulerAngles);
    }

    // Called before the explicit keys are read, so whatever it sets is a default that "pivot" or
    // "sizeDelta" beside it may replace. A shape with a bad value sets nothing.
    void ParseShape(const Json& j, const std::string& path, std::string_view shape, LayoutNode& n) {
        const Json& v = j.at(std::string(shape));
        const std::string p = Join(path, shape);
        auto number = [&](float& out) {
            if (!v.is_number() || !std::isfinite(v.get<double>())) {
                Fail(p, fmt::format("\"{}\" must be a number", shape));
                return false;
            }
            out = v.get<float>();
            return true;
        };
        if (shape == "stretch") {
            // Insets from the parent's edges: [left, bottom, right, top].
            std::optional<Vector4> in;
            Floats<4>(j, path, "stretch", in);
            if (!in) return;
            if (j.contains("size") || j.contains("at"))
                Fail(path, "a stretched rectangle is set by its insets; \"size\" and \"at\" do not apply");
            // Offsets are measured from the anchors, with right and top inwards as negative
            // values. [10, 20, 30, 40] in a parent of 200 x 100 gives offsetMin (10, 20) and
            // offsetMax (-30, -40), a rectangle from (10, 20) to (170, 60).
            n.anchorMin = Vector2{0, 0};
            n.anchorMax = Vector2{1, 1};
            n.offsetMin = Vector2{in->x, in->y};
            n.offsetMax = Vector2{-in->z, -in->w};
        } else if (shape == "center") {
            std::optional<Vector2> size;
            Floats<2>(j, path, "center", size);
            if (!size) return;
            if (j.contains("size") || j.contains("sizeDelta"))
                Fail(p, "\"center\" gives the size; \"size\" does not apply");
            n.anchorMin = n.anchorMax = Vector2{0.5f, 0.5f};
            n.sizeDelta = size;
        } else if (shape == "anchor") {
            std::optional<Vector2> at;
            Floats<2>(j, path, "anchor", at);
            if (!at) return;
            n.anchorMin = n.anchorMax = at;
        } else if (shape == "corner") {
            static const std::pair<const char*, Vector2> corners[] = {
                {"topLeft", {0, 1}}, {"topRight", {1, 1}}, {"bottomLeft", {0, 0}}, {"bottomRight", {1, 0}}};
            for (const auto& [name, point] : corners)
                if (v.is_string() && v.get_ref<const std::string&>() == name) {
                    // The pivot goes to the corner as well, so "at" counts from corner to corner:
                    // topRight with "at" [-10, -10] leaves a gap of 10 to both edges.
                    n.anchorMin = n.anchorMax = n.pivot = point;
                    return;
                }
            Fail(p, "\"corner\" must be one of topLeft, topRight, bottomLeft, bottomRight");
        } else {
            // Pinned to an edge and stretched along it; the number is the thickness.
            float t;
            if (!number(t)) return;
            if (shape == "top") {
                // A zero size delta along the edge keeps the full length of the parent, and the
                // pivot on the edge makes the thickness grow inwards: "top" 40 fills the parent's
                // width and the upper 40 units.
                n.anchorMin = Vector2{0, 1}, n.anchorMax = Vector2{1, 1}, n.pivot = Vector2{0.5f, 1}, n.sizeDelta = Vector2{0, t};
            } else if (shape == "bottom") {
                n.anchorMin = Vector2{0, 0}, n.anchorMax = Vector2{1, 0}, n.pivot = Vector2{0.5f, 0}, n.sizeDelta = Vector2{0, t};
            } else if (shape == "left") {
                n.anchorMin = Vector2{0, 0}, n.anchorMax = Vector2{0, 1}, n.pivot = Vector2{0, 0.5f}, n.sizeDelta = Vector2{t, 0};
            } else {
                n.anchorMin = Vector2{1, 0}, n.anchorMax = Vector2{1, 1}, n.pivot = Vector2{1, 0.5f}, n.sizeDelta = Vector2{t, 0};
            }
        }
    }

    void ParseTransform(const Json& j, const std::string& path, LayoutNode& n) {
        if (!j.is_object()) {
            Fail(path, "\"transform\" must be an object");
            return;
        }
        CheckKeys(j, path, {"localPosition", "localEulerAngles", "localScale"});
        Floats<3>(j, path, "localPosition", n.localPosition);
        Floats<3>(j, path, "localEulerAngles", n.localEulerAngles);
        Floats<3>(j, path, "localScale", n.localScale);
    }

    void ParseComponent(const Json& j, const std::string& path, LayoutComponent& c) {
        if (!j.is_object()) {
            Fail(path, "a component must be an object");
            return;
        }
        CheckKeys(j, path, {"type", "enabled", "fields", "comment"});
        c.path = path;
        auto t = j.find("type");
        if (t == j.end() || !t->is_string()) {
            Fail(path, "a component needs a \"type\" string");
            return;
        }
        c.type = t->get<std::string>();
        const FieldTable* table = ComponentFields::Find(c.type);
        // Both tables must know the type: the field table to read its fields, the registry to
        // create it.
        if (!table || !ComponentRegistry::IsRegistered(c.type)) {
            Fail(Join(path, "type"), fmt::format("unknown component type \"{}\"", c.type));
            return;
        }
        if (auto e = j.find("enabled"); e != j.end()) {
            if (!e->is_boolean())
                Fail(Join(path, "enabled"), "\"enabled\" must be a bool");
            else
                c.enabled = e->get<bool>();
        }
        c.fieldsPath = Join(path, "fields");
        if (auto f = j.find("fields"); f != j.end()) ParseFields(*f, c.fieldsPath, *table, c);
    }

    void ParseFields(const Json& f, const std::string& fpath, const FieldTable& table, LayoutComponent& c) {
        if (!f.is_object()) {
            Fail(fpath, "\"fields\" must be an object");
            return;
        }
        // ordered_json keeps the order of the document, so the values are stored in the order they
        // were written.
        for (auto it = f.begin(); it != f.end(); ++it) {
            const std::string p = Join(fpath, it.key());
            const FieldInfo* info = table.Find(it.key());
            if (!info) {
                Fail(p, fmt::format("unknown field \"{}\" of component type \"{}\"", it.key(), c.type));
                continue;
            }
            FieldValue v;
            std::string warning;
            std::string err = ComponentFields::Parse(*info, *it, v, &warning);
            if (!err.empty()) {
                Fail(p, fmt::format("field \"{}\" of {}: {}", it.key(), c.type, err));
                continue;
            }
            // A warning is about a value that could be read but is doubtful; it refuses the layout
            // only under refuseUnknownSprites and otherwise is logged while the value is kept.
            if (!warning.empty() && options.refuseUnknownSprites) {
                Fail(p, fmt::format("field \"{}\" of {}: {}", it.key(), c.type, warning));
                continue;
            }
            if (!warning.empty())
                Log::Warning(fmt::format("Layout \"{}\": {} (at {})", name, warning, p));
            // The pointer to the field's description is stored, not a copy, so the field tables
            // must outlive the asset.
            c.fields.emplace_back(info, std::move(v));
        }
    }

    // {"Image": {"color": ...}, "RichText": {...}}: fields to set on components the object has.
    void ParseFieldSets(const Json& j, const std::string& path, std::vector<LayoutComponent>& out) {
        if (!j.is_object()) {
            Fail(path, "\"fields\" of a copy must be an object of component types");
            return;
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string p = Join(path, it.key());
            const FieldTable* table = ComponentFields::Find(it.key());
            if (!table || !ComponentRegistry::IsRegistered(it.key())) {
                Fail(p, fmt::format("unknown component type \"{}\"", it.key()));
                continue;
            }
            LayoutComponent c;
            c.type = it.key();
            c.path = p;
            c.fieldsPath = p;
            ParseFields(*it, p, *table, c);
            out.push_back(std::move(c));
        }
    }

    void ParseComponents(const Json& j, const std::string& cpath, std::vector<LayoutComponent>& out) {
        if (!j.is_array()) {
            Fail(cpath, "\"components\" must be an array");
            return;
        }
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) ParseComponent(j[i], cpath + "/" + std::to_string(i), out[i]);
    }

    void ParseChildren(const Json& j, const std::string& cpath, std::vector<LayoutNode>& out, int depth) {
        if (!j.is_array()) {
            Fail(cpath, "\"children\" must be an array");
            return;
        }
        out.resize(j.size());
        // The depth grows by one per level of children; ParseNode turns back past kMaxDepth, which
        // bounds this recursion.
        for (size_t i = 0; i < j.size(); ++i) ParseNode(j[i], cpath + "/" + std::to_string(i), out[i], depth + 1);
    }

    static bool IsRelativePath(const std::string& p) {
        // "a/b" passes; "", "/a", "a/" and "a//b" do not. The copy's root is thus not reachable
        // here: its changes are the keys beside "set".
        return !p.empty() && p.front() != '/' && p.back() != '/' && p.find("//") == std::string::npos;
    }

    // What a copy changes: on its root ("fields", "components", "children") and on descendants ("set").
    void ParseOverrides(const Json& j, const std::string& path, LayoutNode& n, int depth) {
        LayoutOverride root;
        root.path = path;
        if (auto v = j.find("fields"); v != j.end()) ParseFieldSets(*v, Join(path, "fields"), root.fields);
        if (auto v = j.find("components"); v != j.end()) ParseComponents(*v, Join(path, "components"), root.components);
        if (auto v = j.find("children"); v != j.end()) ParseChildren(*v, Join(path, "children"), root.children, depth);
        // The changes to the root form an override with an empty target. It goes in ahead of those
        // from "set", and as ApplyOverride takes them in order, a "set" path can lead to a child
        // added here.
        if (!root.fields.empty() || !root.components.empty() || !root.children.empty()) n.overrides.push_back(std::move(root));
        auto set = j.find("set");
        if (set == j.end()) return;
        const std::string spath = Join(path, "set");
        if (!set->is_object()) {
            Fail(spath, "\"set\" must be an object of relative paths");
            return;
        }
        for (auto it = set->begin(); it != set->end(); ++it) {
            const std::string p = Join(spath, it.key());
            LayoutOverride o;
            o.target = it.key();
            o.path = p;
            if (!IsRelativePath(o.target)) {
                Fail(p, fmt::format("\"{}\" is not a path relative to the copy's root", o.target));
                continue;
            }
            const Json& e = *it;
            if (!e.is_object()) {
                Fail(p, "what a copy sets on an object must be an object");
                continue;
            }
            CheckKeys(e, p, {"active", "rect", "transform", "fields", "components", "children", "replace", "comment"});
            // A replacement is parsed as a node of its own, so the other keys would have nothing
            // left to act on; they are refused, not dropped.
            if (auto v = e.find("replace"); v != e.end()) {
                for (const char* k : {"active", "rect", "transform", "fields", "components", "children"})
                    if (e.contains(k)) Fail(Join(p, k), "an object that is replaced takes nothing else");
                o.replacement.resize(1);
                ParseNode(*v, Join(p, "replace"), o.replacement[0], depth + 1);
                n.overrides.push_back(std::move(o));
                continue;
            }
            if (auto v = e.find("active"); v != e.end()) {
                if (!v->is_boolean())
                    Fail(Join(p, "active"), "\"active\" must be a bool");
                else
                    o.active = v->get<bool>();
            }
            auto r = e.find("rect");
            auto t = e.find("transform");
            if (r != e.end() && t != e.end()) Fail(p, "an object has either \"rect\" or \"transform\", not both");
            if (r != e.end() || t != e.end()) {
                // A vector used as zero or one node: empty means that the target's placement is
                // left alone. Only the path and the placement of this node are filled.
                o.placement.resize(1);
                o.placement[0].path = p;
                if (r != e.end()) ParseRect(*r, Join(p, "rect"), o.placement[0]);
                if (t != e.end()) {
                    ParseTransform(*t, Join(p, "transform"), o.placement[0]);
                    o.placement[0].isRect = false;
                }
            }
            if (auto v = e.find("fields"); v != e.end()) ParseFieldSets(*v, Join(p, "fields"), o.fields);
            if (auto v = e.find("components"); v != e.end()) ParseComponents(*v, Join(p, "components"), o.components);
            if (auto v = e.find("children"); v != e.end()) ParseChildren(*v, Join(p, "children"), o.children, depth);
            n.overrides.push_back(std::move(o));
        }
    }

    void ParseNode(const Json& j, const std::string& path, LayoutNode& n, int depth) {
        // Stored before anything can fail, and kept in the node because the later checks have no
        // JSON left to take a path from.
        n.path = path;
        if (!j.is_object()) {
            Fail(path, "a node must be an object");
            return;
        }
        if (depth > kMaxDepth) {
            Fail(path, fmt::format("nesting deeper than {}", kMaxDepth));
            return;
        }
        // Either key makes the node a copy, and only copies may carry "fields" and "set". With
        // both keys the template is one of the named layout; with "template" alone it is one of
        // this document.
        n.isCopy = j.contains("layout") || j.contains("template");
        if (n.isCopy) {
            CheckKeys(j, path, {"name", "active", "layer", "tag", "rect", "transform", "layout", "template", "comment",
                                "components", "children", "fields", "set"});
        } else {
            CheckKeys(j, path, {"name", "active", "layer", "tag", "rect", "transform", "components", "children", "comment"});
        }

        auto nm = j.find("name");
        if (nm != j.end()) {
            // A slash is refused because FindShape splits paths at slashes, so an object with one
            // in its name could not be reached. A copy may go unnamed and then keeps the name of
            // its source.
            if (!nm->is_string() || nm->get_ref<const std::string&>().empty() ||
                nm->get_ref<const std::string&>().find('/') != std::string::npos)
                Fail(Join(path, "name"), "\"name\" must be a non-empty string without '/'");
            else
                n.name = nm->get<std::string>();
        } else if (!n.isCopy) {
            Fail(path, "a node needs a \"name\"");
        }
        if (auto v = j.find("active"); v != j.end()) {
            if (!v->is_boolean())
                Fail(Join(path, "active"), "\"active\" must be a bool");
            else
                n.active = v->get<bool>();
        }
        if (auto v = j.find("layer"); v != j.end()) {
            int layer = -1;
            if (v->is_number_integer()) {
                // Read as 64 bits and range-checked before narrowing, or 4294967296 could turn
                // into layer 0.
                int64_t l = v->get<int64_t>();
                layer = l >= 0 && l < LayerMask::kLayerCount ? static_cast<int>(l) : -1;
            } else if (v->is_string()) {
                layer = LayerMask::NameToLayer(v->get<std::string>());
            }
            if (layer < 0)
                Fail(Join(path, "layer"), "\"layer\" must be a layer number 0..31 or a known layer name");
            else
                n.layer = layer;
        }
        if (auto v = j.find("tag"); v != j.end()) {
            if (!v->is_string())
                Fail(Join(path, "tag"), "\"tag\" must be a string");
            else
                n.tag = v->get<std::string>();
        }
        auto r = j.find("rect");
        auto t = j.find("transform");
        if (r != j.end() && t != j.end()) Fail(path, "a node has either \"rect\" or \"transform\", not both");
        if (r != j.end()) ParseRect(*r, Join(path, "rect"), n);
        if (t != j.end()) {
            ParseTransform(*t, Join(path, "transform"), n);
            // A node with a "transform" has no rectangle; CheckPlacement and references that need
            // one go by this flag.
            n.isRect = false;
        }

        if (n.isCopy) {
            auto l = j.find("layout");
            auto tp = j.find("template");
            if (tp != j.end()) {
                if (!tp->is_string() || tp->get_ref<const std::string&>().empty())
                    Fail(Join(path, "template"), "\"template\" must be a template name");
                else
                    n.templateName = tp->get<std::string>();
            }
            if (l != j.end()) {
                if (!l->is_string() || !Layouts::IsValidResourceName(l->get_ref<const std::string&>())) {
                    Fail(Join(path, "layout"), "\"layout\" must be a layout resource name");
                } else {
                    std::string other = l->get<std::string>();
                    // The nested layout is loaded now, by the caller's loader if there is one, and
                    // the node keeps hold of it. A template in it can be checked at once, while
                    // one of this document cannot, as it may stand further down; CheckCopies does
                    // that.
                    n.copyOf = loader ? loader(other) : Layouts::Load(other);
                    if (!n.copyOf)
                        Fail(Join(path, "layout"), fmt::format("nested layout \"{}\" could not be loaded", other));
                    else if (!n.templateName.empty() && !n.copyOf->Template(n.templateName))
                        Fail(Join(path, "template"),
                             fmt::format("layout \"{}\" has no template \"{}\"", other, n.templateName));
                }
            }
            // A copy's "components" and "children" are taken here as additions to its source; the
            // node's own lists stay empty.
            ParseOverrides(j, path, n, depth);
            return;
        }

        if (auto c = j.find("components"); c != j.end()) ParseComponents(*c, Join(path, "components"), n.components);
        if (auto c = j.find("children"); c != j.end()) ParseChildren(*c, Join(path, "children"), n.children, depth);
    }

    // ---- checks over the whole asset ----

    // Every node written in the asset, copies and what copies add included.
    template <class F>
    void ForEachNode(const LayoutNode& n, F&& f) {
        // Goes over what is written, node before descendants, and does not enter the source of a
        // copy.
        f(n);
        for (const auto& c : n.children) ForEachNode(c, f);
        for (const auto& o : n.overrides) {
            for (const auto& c : o.children) ForEachNode(c, f);
            for (const auto& c : o.replacement) ForEachNode(c, f);
        }
    }

    void CheckCopies(const LayoutNode& n) {
        ForEachNode(n, [&](const LayoutNode& x) {
            if (!x.isCopy || x.copyOf) return;
            if (x.templateName.empty()) {
                Fail(x.path, "a copy needs a \"layout\" or a \"template\"");
            } else if (!a.Template(x.templateName)) {
                Fail(Join(x.path, "template"), fmt::format("no template \"{}\" in this layout", x.templateName));
            }
        });
    }

    // Templates of this layout that copy each other in a ring would never end.
    void CheckTemplateCycles() {
        std::map<std::string, int> state;  // 0 new, 1 on the path, 2 done
        std::vector<std::string> stack;
        // Depth-first walk over the templates. Meeting one that is still on the path closes a
        // ring: if A copies B and B copies A, visit(A) calls visit(B), which finds A in state 1
        // and reports "A -> B -> A". State 2 keeps a template used in several places from being
        // walked again.
        std::function<void(const std::string&)> visit = [&](const std::string& t) {
            state[t] = 1;
            stack.push_back(t);
            ForEachNode(a.m_templates.at(t), [&](const LayoutNode& x) {
                // Copies from another layout are left out: their templates are looked up in that
                // layout, not here.
                if (!x.isCopy || x.copyOf || !a.Template(x.templateName)) return;
                int s = state[x.templateName];
                if (s == 1) {
                    std::string ring;
                    bool on = false;
                    for (const auto& e : stack) {
                        // Starts at the first member of the ring, leaving out templates that
                        // merely lead to it.
                        on = on || e == x.templateName;
                        if (on) ring += e + " -> ";
                    }
                    Fail(Join(x.path, "template"), fmt::format("templates copy each other: {}{}", ring, x.templateName));
                } else if (s == 0) {
                    visit(x.templateName);
                }
            });
            stack.pop_back();
            state[t] = 2;
        };
        for (const auto& [t, node] : a.m_templates)
            if (state[t] == 0) visit(t);
    }

    // The object tree a node makes, as far as names, rectangles and component types go: copies are
    // followed and their changes applied the way Layouts applies them, so paths are checked against
    // what will exist.
    struct Shape {
        std::string name;
        bool isRect = true;
        std::vector<std::string> components;
        std::vector<Shape> children;
        size_t count = 1;  // objects in this subtree
    };
    static constexpr size_t kMaxObjects = 100000;
    // Finished shapes by node address. The node trees must therefore not change once Expand has
    // started. Entries are not removed while the parser works, so the references handed out stay
    // valid while more are added.
    std::map<const LayoutNode*, Shape> shapes;
    bool tooLarge = false;

    // Walks one name per step from the root; an empty path is the root itself. Among children of
    // the same name the first is taken, and null means that some step found no child.
    static const Shape* FindShape(const Shape& root, std::string_view path) {
        const Shape* cur = &root;
        size_t pos = 0;
        while (cur && pos < path.size()) {
            size_t slash = path.find('/', pos);
            std::string_view seg = path.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
            const Shape* next = nullptr;
            for (const auto& c : cur->children)
                if (c.name == seg) {
                    next = &c;
                    break;
                }
            cur = next;
            if (slash == std::string_view::npos) break;
            pos = slash + 1;
        }
        return cur;
    }
    static size_t Count(const Shape& s) {
        size_t n = 1;
        for (const auto& c : s.children) n += c.count;
        return n;
    }
    // Scale and angles are not asked for, since "rect" and "transform" both take them.
    static bool HasRectValues(const LayoutNode& x) {
        return x.anchorMin || x.anchorMax || x.pivot || x.anchoredPosition || x.sizeDelta || x.offsetMin || x.offsetMax;
    }
    void CheckPlacement(const LayoutNode& x, bool targetIsRect, const std::string& path) {
        if (!targetIsRect && HasRectValues(x))
            Fail(Join(path, "rect"), "the copied node is not a UI element; it has no rectangle to set");
        if (targetIsRect && x.localPosition)
            Fail(Join(path, "transform"), "the copied node is a UI element; set its \"rect\" instead");
    }

    // `owner` is the asset the node is written in (templates are looked up there).
    const Shape& Expand(const LayoutNode& n, const LayoutAsset& owner, int depth) {
        static const Shape kNone;
        // A template copied in many places is expanded once, and its errors are reported once.
        if (auto it = shapes.find(&n); it != shapes.end()) return it->second;
        Shape s;
        if (tooLarge || depth > kMaxDepth) return kNone;
        if (!n.isCopy) {
            s.name = n.name;
            s.isRect = n.isRect;
            for (const auto& c : n.components) s.components.push_back(c.type);
            for (const auto& c : n.children) s.children.push_back(Expand(c, owner, depth + 1));
        } else {
            // A copy's source belongs to the asset it comes from, so its own templates are looked
            // up there, while the changes are written here and use `owner`.
            const LayoutAsset* srcAsset = n.copyOf ? n.copyOf.get() : &owner;
            const LayoutNode* src = n.templateName.empty() ? &srcAsset->Root() : srcAsset->Template(n.templateName);
            if (!src) return kNone;
            // This duplicates the cached shape, so that the changes below do not reach other
            // copies of the same source.
            s = Expand(*src, *srcAsset, depth + 1);
            if (!n.name.empty()) s.name = n.name;
            // The copy keeps the kind of its source, UI element or plain object, and may only set
            // values which that kind has.
            CheckPlacement(n, s.isRect, n.path);
            for (const auto& o : n.overrides) ApplyOverride(o, owner, depth, s);
        }
        s.count = Count(s);
        // A copy of a copy of ... multiplies; past this size the layout would not be worth building.
        if (s.count > kMaxObjects && !tooLarge) {
            // From here on Expand gives an empty shape for new nodes, which ends the growth and
            // keeps the error to one report.
            tooLarge = true;
            Fail(n.path, fmt::format("the layout makes more than {} objects", kMaxObjects));
        }
        return shapes.emplace(&n, std::move(s)).first->second;
    }

    void ApplyOverride(const LayoutOverride& o, const LayoutAsset& owner, int depth, Shape& root) {
        // The path is searched in the tree as the earlier overrides left it. The cast is sound
        // because `root` is a modifiable shape that Expand is still building, not one out of the
        // cache.
        Shape* t = const_cast<Shape*>(o.target.empty() ? &root : FindShape(root, o.target));
        if (!t) {
            Fail(o.path, fmt::format("the copy has no object at \"{}\"", o.target));
            return;
        }
        // The replacement brings its own name, so a later "set" path must use that name.
        if (!o.replacement.empty()) {
            *t = Expand(o.replacement[0], owner, depth + 1);
        } else {
            if (!o.placement.empty()) CheckPlacement(o.placement[0], t->isRect, o.path);
            // Fields are checked before the added components join the list, so they can only aim
            // at components the object already had.
            for (const auto& f : o.fields)
                if (std::find(t->components.begin(), t->components.end(), f.type) == t->components.end())
                    Fail(f.path, fmt::format("\"{}\" of the copy has no {} component", o.target.empty() ? "." : o.target, f.type));
            for (const auto& c : o.components) t->components.push_back(c.type);
            for (const auto& c : o.children) t->children.push_back(Expand(c, owner, depth + 1));
        }
        t->count = Count(*t);
        root.count = Count(root);
    }

    // The components written in a node and its descendants up to the copies (each copy is its
    // own scope: its references start at its root).
    static void ScopeComponents(const LayoutNode& n, std::vector<const LayoutComponent*>& out) {
        // Stops at a copy: the components it adds resolve from the copy's root, and CheckTree
        // gathers them separately.
        if (n.isCopy) return;
        for (const auto& c : n.components) out.push_back(&c);
        for (const auto& c : n.children) ScopeComponents(c, out);
    }

    void CheckReferences(const Shape& root, const std::vector<const LayoutComponent*>& components) {
        for (const LayoutComponent* cp : components) {
            const LayoutComponent& c = *cp;
            for (const auto& [info, value] : c.fields) {
                if (info->type != FieldType::Reference) continue;
                const auto& ref = std::get<ReferencePath>(value);
                if (ref.none) continue;
                const std::string p = Join(c.fieldsPath, info->name);
                const Shape* target = FindShape(root, ref.path);
                if (!target) {
                    Fail(p, fmt::format("field \"{}\" of {}: no object at \"{}\" in the layout", info->name, c.type,
                                        ref.path));
                    continue;
                }
                // Three ways to fit: the field takes any object, it needs a rectangle and the
                // target has one, or some component on the target is accepted. The last is tried
                // with a probe, since a shape holds only type names.
                bool ok = info->referenceAnyObject || (info->referenceNeedsRect && target->isRect);
                if (!ok && info->acceptsComponent)
                    for (const auto& tc : target->components)
                        if (const Component* probe = Probe(tc); probe && info->acceptsComponent(*probe)) ok = true;
                if (!ok)
                    Fail(p, fmt::format("field \"{}\" of {}: \"{}\" has no {}", info->name, c.type,
                                        ref.path.empty() ? "." : ref.path, info->referenceType));
            }
        }
    }

    // Checks the copies' changes and every reference of a tree written in this asset.
    void CheckTree(const LayoutNode& top) {
        std::vector<const LayoutComponent*> components;
        ScopeComponents(top, components);
        // Expanding also applies and checks the changes of the copies and fills the cache. Paths
        // cannot be judged on a shape that was cut short, so an oversized layout ends here.
        const Shape& shape = Expand(top, a, 1);
        if (tooLarge) return;
        CheckReferences(shape, components);
        // Each copy is a scope of its own: the components and fields it adds or sets have their
        // references resolved from the copy's root. A path "Title" there means the copy's child,
        // even if the outer tree has a Title too.
        ForEachNode(top, [&](const LayoutNode& x) {
            if (!x.isCopy || x.overrides.empty() || tooLarge) return;
            std::vector<const LayoutComponent*> own;
            for (const auto& o : x.overrides) {
                for (const auto& f : o.fields) own.push_back(&f);
                for (const auto& c : o.components) own.push_back(&c);
                for (const auto& c : o.children) ScopeComponents(c, own);
                for (const auto& c : o.replacement) ScopeComponents(c, own);
            }
            CheckReferences(Expand(x, a, 1), own);
        });
    }
};

std::shared_ptr<const LayoutAsset> LayoutAsset::Parse(std::string_view json, std::string_view name,
                                                      const NestedLoader& loader) {
    // The loader is copied into a local that lives for the whole call, as the parser holds only a
    // reference.
    ParseOptions options;
    options.loader = loader;
    return Parse(json, name, options);
}

std::shared_ptr<const LayoutAsset> LayoutAsset::Parse(std::string_view json, std::string_view name,
                                                      const ParseOptions& options) {
    // ParseComponent looks types up by name, so they have to be registered before the first node
    // is read.
    UIComponents::RegisterAll();
    // With exceptions turned off, bad JSON gives a discarded value instead of a throw.
    Json doc = Json::parse(json, nullptr, false);
    std::shared_ptr<LayoutAsset> asset(new LayoutAsset());
    asset->m_name = std::string(name);
    // `name` in the parser is a view, so it is given the asset's own string, which lives as long
    // as the parser is used.
    LayoutParser p{*asset, asset->m_name, options.loader, options, 0, {}, false};
    if (doc.is_discarded()) {
        p.Report(fmt::format("Layout \"{}\" refused: malformed JSON", name));
        return nullptr;
    }
    if (!doc.is_object()) {
        p.Fail("", "the document must be an object");
        return nullptr;
    }
    p.CheckKeys(doc, "", {"root", "templates", "comment"});
    if (auto t = doc.find("templates"); t != doc.end()) {
        if (!t->is_object()) {
            p.Fail("/templates", "\"templates\" must be an object of named nodes");
        } else {
            for (auto it = t->begin(); it != t->end(); ++it) {
                if (it.key().empty()) {
                    p.Fail("/templates", "a template needs a name");
                    continue;
                }
                p.ParseNode(*it, Join("/templates", it.key()), asset->m_templates[it.key()], 1);
            }
        }
    }
    auto root = doc.find("root");
    if (root == doc.end())
        p.Fail("", "no \"root\" node");
    else
        p.ParseNode(*root, "/root", asset->m_root, 1);
    // Past this point the nodes are complete, so the checks need not allow for half-read ones.
    if (p.errors > 0) return nullptr;

    p.CheckCopies(asset->m_root);
    for (const auto& [k, v] : asset->m_templates) p.CheckCopies(v);
    if (p.errors > 0) return nullptr;
    // Has to come before CheckTree, since Expand follows copies into their templates, and a ring
    // would keep leading it back to where it started.
    p.CheckTemplateCycles();
    if (p.errors > 0) return nullptr;
    p.CheckTree(asset->m_root);
    // Templates are checked as trees of their own, even those that nothing copies.
    for (const auto& [k, v] : asset->m_templates) p.CheckTree(v);
    if (p.errors > 0) return nullptr;
    return asset;
}

}  // namespace engine
