#include "engine/UI/LayoutAsset.h"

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

struct LayoutParser {
    LayoutAsset& a;
    std::string_view name;
    const LayoutAsset::NestedLoader& loader;
    int errors = 0;

    void Fail(const std::string& path, std::string_view message) {
        ++errors;
        Log::Error(fmt::format("Layout \"{}\" refused: {} (at {})", name, message, path.empty() ? "/" : path));
    }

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
        else
            out = V{v[0], v[1], v[2]};
    }

    void ParseRect(const Json& j, const std::string& path, LayoutNode& n) {
        if (!j.is_object()) {
            Fail(path, "\"rect\" must be an object");
            return;
        }
        CheckKeys(j, path, {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta", "offsetMin", "offsetMax",
                            "localScale", "localEulerAngles"});
        Floats<2>(j, path, "anchorMin", n.anchorMin);
        Floats<2>(j, path, "anchorMax", n.anchorMax);
        Floats<2>(j, path, "pivot", n.pivot);
        Floats<2>(j, path, "anchoredPosition", n.anchoredPosition);
        Floats<2>(j, path, "sizeDelta", n.sizeDelta);
        Floats<2>(j, path, "offsetMin", n.offsetMin);
        Floats<2>(j, path, "offsetMax", n.offsetMax);
        Floats<3>(j, path, "localScale", n.localScale);
        Floats<3>(j, path, "localEulerAngles", n.localEulerAngles);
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
        auto f = j.find("fields");
        if (f == j.end()) return;
        const std::string fpath = Join(path, "fields");
        if (!f->is_object()) {
            Fail(fpath, "\"fields\" must be an object");
            return;
        }
        for (auto it = f->begin(); it != f->end(); ++it) {
            const std::string p = Join(fpath, it.key());
            const FieldInfo* info = table->Find(it.key());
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
            if (!warning.empty())
                Log::Warning(fmt::format("Layout \"{}\": {} (at {})", name, warning, p));
            c.fields.emplace_back(info, std::move(v));
        }
    }

    void ParseNode(const Json& j, const std::string& path, LayoutNode& n, int depth) {
        n.path = path;
        if (!j.is_object()) {
            Fail(path, "a node must be an object");
            return;
        }
        if (depth > kMaxDepth) {
            Fail(path, fmt::format("nesting deeper than {}", kMaxDepth));
            return;
        }
        n.isCopy = j.contains("layout") || j.contains("template");
        if (n.isCopy) {
            for (const char* k : {"components", "children"})
                if (j.contains(k))
                    Fail(Join(path, k), fmt::format("a node that copies a layout or template cannot have \"{}\"", k));
            CheckKeys(j, path, {"name", "active", "layer", "tag", "rect", "transform", "layout", "template", "comment",
                                "components", "children"});
        } else {
            CheckKeys(j, path, {"name", "active", "layer", "tag", "rect", "transform", "components", "children", "comment"});
        }

        auto nm = j.find("name");
        if (nm != j.end()) {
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
                    n.copyOf = loader ? loader(other) : Layouts::Load(other);
                    if (!n.copyOf)
                        Fail(Join(path, "layout"), fmt::format("nested layout \"{}\" could not be loaded", other));
                    else if (!n.templateName.empty() && !n.copyOf->Template(n.templateName))
                        Fail(Join(path, "template"),
                             fmt::format("layout \"{}\" has no template \"{}\"", other, n.templateName));
                }
            }
            return;
        }

        if (auto c = j.find("components"); c != j.end()) {
            const std::string cpath = Join(path, "components");
            if (!c->is_array()) {
                Fail(cpath, "\"components\" must be an array");
            } else {
                n.components.resize(c->size());
                for (size_t i = 0; i < c->size(); ++i)
                    ParseComponent((*c)[i], cpath + "/" + std::to_string(i), n.components[i]);
            }
        }
        if (auto c = j.find("children"); c != j.end()) {
            const std::string cpath = Join(path, "children");
            if (!c->is_array()) {
                Fail(cpath, "\"children\" must be an array");
            } else {
                n.children.resize(c->size());
                for (size_t i = 0; i < c->size(); ++i)
                    ParseNode((*c)[i], cpath + "/" + std::to_string(i), n.children[i], depth + 1);
            }
        }
    }

    // ---- checks over the whole asset ----

    const LayoutNode* Source(const LayoutNode& n) const {
        const LayoutAsset* src = n.copyOf ? n.copyOf.get() : &a;
        return n.templateName.empty() ? (n.copyOf ? &src->Root() : nullptr) : src->Template(n.templateName);
    }
    // The node a copy stands for (followed through copies of copies), or the node itself.
    const LayoutNode* Effective(const LayoutNode& n) const {
        const LayoutNode* cur = &n;
        for (int i = 0; cur && cur->isCopy && i < kMaxDepth; ++i) cur = Source(*cur);
        return cur && !cur->isCopy ? cur : nullptr;
    }
    std::string EffectiveName(const LayoutNode& n) const {
        if (n.isCopy && !n.name.empty()) return n.name;
        const LayoutNode* e = Effective(n);
        return e ? e->name : n.name;
    }

    template <class F>
    void ForEachNode(const LayoutNode& n, F&& f) {
        f(n);
        for (const auto& c : n.children) ForEachNode(c, f);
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
        std::function<void(const std::string&)> visit = [&](const std::string& t) {
            state[t] = 1;
            stack.push_back(t);
            ForEachNode(a.m_templates.at(t), [&](const LayoutNode& x) {
                if (!x.isCopy || x.copyOf || !a.Template(x.templateName)) return;
                int s = state[x.templateName];
                if (s == 1) {
                    std::string ring;
                    bool on = false;
                    for (const auto& e : stack) {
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

    void CheckShapes(const LayoutNode& n) {
        ForEachNode(n, [&](const LayoutNode& x) {
            if (!x.isCopy) return;
            const LayoutNode* e = Effective(x);
            if (!e) return;
            bool rectValues = x.anchorMin || x.anchorMax || x.pivot || x.anchoredPosition || x.sizeDelta || x.offsetMin ||
                              x.offsetMax;
            if (!e->isRect && rectValues)
                Fail(Join(x.path, "rect"), "the copied node is not a UI element; it has no rectangle to set");
            if (e->isRect && x.localPosition)
                Fail(Join(x.path, "transform"), "the copied node is a UI element; set its \"rect\" instead");
        });
    }

    const LayoutNode* Resolve(const LayoutNode& root, const std::string& path) const {
        const LayoutNode* cur = Effective(root);
        size_t pos = 0;
        while (cur && pos < path.size()) {
            size_t slash = path.find('/', pos);
            std::string seg = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
            const LayoutNode* next = nullptr;
            for (const auto& c : cur->children)
                if (EffectiveName(c) == seg) {
                    next = Effective(c);
                    break;
                }
            cur = next;
            if (slash == std::string::npos) break;
            pos = slash + 1;
        }
        return cur;
    }

    void CheckReferences(const LayoutNode& root) {
        ForEachNode(root, [&](const LayoutNode& x) {
            for (size_t ci = 0; ci < x.components.size(); ++ci) {
                const LayoutComponent& c = x.components[ci];
                for (const auto& [info, value] : c.fields) {
                    if (info->type != FieldType::Reference) continue;
                    const auto& ref = std::get<ReferencePath>(value);
                    if (ref.none) continue;
                    const std::string p = Join(Join(c.path, "fields"), info->name);
                    const LayoutNode* target = Resolve(root, ref.path);
                    if (!target) {
                        Fail(p, fmt::format("field \"{}\" of {}: no object at \"{}\" in the layout", info->name, c.type,
                                            ref.path));
                        continue;
                    }
                    bool ok = info->referenceAnyObject || (info->referenceNeedsRect && target->isRect);
                    if (!ok && info->acceptsComponent)
                        for (const auto& tc : target->components)
                            if (const Component* probe = Probe(tc.type); probe && info->acceptsComponent(*probe)) ok = true;
                    if (!ok)
                        Fail(p, fmt::format("field \"{}\" of {}: \"{}\" has no {}", info->name, c.type,
                                            ref.path.empty() ? "." : ref.path, info->referenceType));
                }
            }
        });
    }
};

std::shared_ptr<const LayoutAsset> LayoutAsset::Parse(std::string_view json, std::string_view name,
                                                      const NestedLoader& loader) {
    UIComponents::RegisterAll();
    Json doc = Json::parse(json, nullptr, false);
    if (doc.is_discarded()) {
        Log::Error(fmt::format("Layout \"{}\" refused: malformed JSON", name));
        return nullptr;
    }
    std::shared_ptr<LayoutAsset> asset(new LayoutAsset());
    asset->m_name = std::string(name);
    LayoutParser p{*asset, asset->m_name, loader};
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
    if (p.errors > 0) return nullptr;

    p.CheckCopies(asset->m_root);
    for (const auto& [k, v] : asset->m_templates) p.CheckCopies(v);
    if (p.errors > 0) return nullptr;
    p.CheckTemplateCycles();
    if (p.errors > 0) return nullptr;
    p.CheckShapes(asset->m_root);
    for (const auto& [k, v] : asset->m_templates) p.CheckShapes(v);
    p.CheckReferences(asset->m_root);
    for (const auto& [k, v] : asset->m_templates) p.CheckReferences(v);
    if (p.errors > 0) return nullptr;
    return asset;
}

}  // namespace engine
