/*
 * Keeps the list of packages with their direct dependencies and works out the full ones.
 * FromDirect checks names and fills the index, then Resolve rejects unknown, self and circular
 * dependencies and computes each full list. Parse reads the JSON form, rebuilds the manifest
 * through FromDirect and accepts it only if the stored full lists equal the computed ones. A
 * failed check logs a reason and yields nullopt, so callers get no half-built manifest.
 */
#include "engine/Content/ContentManifest.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Content/ContentPackage.h"
#include "engine/Content/ContentPath.h"
#include "engine/Platform/Log.h"

namespace engine {

namespace {

void Fail(std::string_view why) { Log::Error(fmt::format("ContentManifest: {}", why)); }

// Gives lookups of unknown packages something to refer to that outlives the call.
const std::vector<std::string>& Empty() {
    static const std::vector<std::string> e;
    return e;
}

}  // namespace

std::optional<ContentManifest> ContentManifest::FromDirect(const DirectList& direct) {
    ContentManifest m;
    for (const auto& [name, deps] : direct) {
        if (!ContentPath::IsSafeRelative(name)) {
            Fail(fmt::format("refused package name \"{}\"", name));
            return std::nullopt;
        }
        // The size is taken before the name is appended, so it is the position the name is about
        // to get. m_names and m_entries grow together, and one index serves both.
        if (!m.m_index.emplace(name, m.m_names.size()).second) {
            Fail(fmt::format("package {} listed twice", name));
            return std::nullopt;
        }
        m.m_names.push_back(name);
        m.m_entries.push_back({deps, {}});
    }
    if (!m.Resolve()) return std::nullopt;
    return m;
}

bool ContentManifest::Resolve() {
    // Checks that dependencies are listed before the walk starts; the walk's m_index.at would
    // throw on an unknown name. This pass covers the whole list first, so packages may be listed
    // in any order.
    for (size_t i = 0; i < m_names.size(); ++i) {
        for (const auto& d : m_entries[i].direct) {
            if (!m_index.count(d)) {
                Fail(fmt::format("package {} depends on {}, which is not listed", m_names[i], d));
                return false;
            }
            if (d == m_names[i]) {
                Fail(fmt::format("package {} depends on itself", d));
                return false;
            }
        }
    }
    // Depth-first walk per package; state 1 = on the current path (a second visit is a cycle).
    for (size_t root = 0; root < m_names.size(); ++root) {
        // Fresh for each root, since each package needs its own complete list. 0 is not reached
        // yet, 2 is finished.
        std::vector<int> state(m_names.size(), 0);
        std::vector<std::string>& all = m_entries[root].all;
        all.clear();
        struct Frame {
            size_t node, next;
        };
        // An explicit stack instead of recursion, so long dependency chains do not use up the call
        // stack. next is the position of the dependency to look at when the frame is on top again.
        std::vector<Frame> stack{{root, 0}};
        state[root] = 1;
        while (!stack.empty()) {
            Frame& f = stack.back();
            const auto& deps = m_entries[f.node].direct;
            if (f.next < deps.size()) {
                // next advances before the push below, which may reallocate the stack and leave f
                // dangling; f is not used after that push.
                size_t d = m_index.at(deps[f.next++]);
                if (state[d] == 1) {
                    Fail(fmt::format("dependency cycle through {} and {}", m_names[f.node], m_names[d]));
                    return false;
                }
                // A finished package is skipped, so one reached by two routes, or named twice in a
                // direct list, appears once in the full list.
                if (state[d] == 0) {
                    state[d] = 1;
                    stack.push_back({d, 0});
                }
            } else {
                state[f.node] = 2;
                // Added on leaving, so a package comes after everything it depends on. With A
                // needing B and C, and B needing C, the walk goes A, B, C; C finishes first, then
                // B, and A's list is C, B. The root itself is left out.
                if (f.node != root) all.push_back(m_names[f.node]);
                stack.pop_back();
            }
        }
    }
    return true;
}

std::optional<ContentManifest> ContentManifest::Parse(std::string_view text) {
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // tested next.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Fail("not a JSON object");
        return std::nullopt;
    }
    auto format = j.find("format");
    if (format == j.end() || !format->is_number_integer() || format->get<int64_t>() != kFormat) {
        Fail("unknown manifest format");
        return std::nullopt;
    }
    auto packages = j.find("packages");
    if (packages == j.end() || !packages->is_array()) {
        Fail("no package list");
        return std::nullopt;
    }
    // Reads an optional list of strings. A missing key leaves out empty and succeeds; a value that
    // is not an array, or an element that is not a string, fails.
    auto names = [](const nlohmann::json& o, const char* key, std::vector<std::string>& out) {
        auto it = o.find(key);
        if (it == o.end()) return true;
        if (!it->is_array()) return false;
        for (const auto& v : *it) {
            if (!v.is_string()) return false;
            out.push_back(v.get<std::string>());
        }
        return true;
    };
    DirectList direct;
    std::vector<std::vector<std::string>> stored;
    for (const auto& p : *packages) {
        auto name = p.is_object() ? p.find("name") : p.end();
        if (!p.is_object() || name == p.end() || !name->is_string()) {
            Fail("malformed package entry");
            return std::nullopt;
        }
        std::vector<std::string> deps, all;
        if (!names(p, "dependencies", deps) || !names(p, "allDependencies", all)) {
            Fail(fmt::format("malformed dependency list of {}", name->get<std::string>()));
            return std::nullopt;
        }
        direct.emplace_back(name->get<std::string>(), std::move(deps));
        // Grows in step with direct, and FromDirect keeps that order, so stored[i] and
        // m_entries[i] below belong to the same package.
        stored.push_back(std::move(all));
    }
    auto m = FromDirect(direct);
    if (!m) return std::nullopt;
    for (size_t i = 0; i < stored.size(); ++i) {
        // Order counts too: for the A, B, C case in Resolve, a stored list of B, C is refused. A
        // package with dependencies but no "allDependencies" key fails here as well, since its
        // stored list is empty.
        if (stored[i] != m->m_entries[i].all) {
            Fail(fmt::format("the full dependency list of {} does not match its direct dependencies", m->m_names[i]));
            return std::nullopt;
        }
    }
    return m;
}

std::optional<ContentManifest> ContentManifest::Load(const ContentPackage& package) {
    auto text = package.ReadText(kAssetName);
    if (!text) return std::nullopt;
    return Parse(*text);
}

std::string ContentManifest::Serialize() const {
    // The ordered JSON type writes keys in the order they are set here instead of sorting them.
    nlohmann::ordered_json j;
    j["format"] = kFormat;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (size_t i = 0; i < m_names.size(); ++i) {
        nlohmann::ordered_json p;
        p["name"] = m_names[i];
        p["dependencies"] = m_entries[i].direct;
        p["allDependencies"] = m_entries[i].all;
        list.push_back(std::move(p));
    }
    j["packages"] = std::move(list);
    // Indents with one tab per level. The replace handler substitutes invalid UTF-8 in a name,
    // where the default handler would throw.
    return j.dump(1, '\t', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

bool ContentManifest::Contains(std::string_view package) const { return m_index.count(std::string(package)) != 0; }

// An unknown package gives the same empty list as one without dependencies; Contains tells them
// apart. A list found here belongs to the manifest and must not be used after it is gone.
const std::vector<std::string>& ContentManifest::GetDirectDependencies(std::string_view package) const {
    auto it = m_index.find(std::string(package));
    return it == m_index.end() ? Empty() : m_entries[it->second].direct;
}

const std::vector<std::string>& ContentManifest::GetAllDependencies(std::string_view package) const {
    auto it = m_index.find(std::string(package));
    return it == m_index.end() ? Empty() : m_entries[it->second].all;
}

}  // namespace engine
