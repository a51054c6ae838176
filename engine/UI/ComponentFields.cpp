/*
 * Turns JSON values into typed component field values and keeps, for each component type name, the
 * table of fields it has. TableFor creates a table on first request and Put fills it; Find looks
 * up without creating. Parse then takes one field's description and a JSON value and checks it
 * strictly for that field type. Errors travel as text, with an empty string meaning success, and
 * the output is written only on success. A warning can accompany a success, when a sprite is not
 * found.
 */
#include "engine/UI/ComponentFields.h"

#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>

namespace engine {

namespace {
// Built on first use, so a table can be registered even during static initialisation. Nothing here
// removes an entry, and each table sits behind its own pointer, so references handed out by
// TableFor stay valid as more types are added.
std::map<std::string, std::unique_ptr<FieldTable>, std::less<>>& Tables() {
    static std::map<std::string, std::unique_ptr<FieldTable>, std::less<>> t;
    return t;
}

using Json = nlohmann::ordered_json;

// Accepts integers and fractions alike. The range is checked as a double before narrowing, since a
// value such as 1e39 does not fit a float. On failure out is left as it was.
bool Number(const Json& j, float& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

// The array must have exactly n entries. A bad entry leaves the earlier ones already written, so
// callers pass a local array and drop it on failure.
bool Floats(const Json& j, size_t n, float* out) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (!Number(j[i], out[i])) return false;
    return true;
}

bool ParseColor(const Json& j, Color& out) {
    if (j.is_string()) return Color::TryParseHtml(j.get_ref<const std::string&>().c_str(), out);
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    // Alpha starts at 1 for the three-number form: [1, 0.5, 0] becomes an opaque colour.
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.size(); ++i)
        if (!Number(j[i], c[i]) || c[i] < 0 || c[i] > 1) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// Returns an error text, or an empty string on success. A sprite that cannot be found is not an
// error: it gives a warning, if the caller wants one, and a sprite that still carries the names.
std::string ParseSprite(const Json& j, std::shared_ptr<const Sprite>& out, std::string* warning) {
    const char* form = "\"atlas/name\", {\"atlas\", \"name\", \"size\", \"border\"} or null";
    if (j.is_null()) {
        out = nullptr;
        return {};
    }
    std::string atlas, name;
    Vector2 size;
    Vector4 border;
    bool sized = false, bordered = false;
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // The last slash divides the two, so an atlas name may contain slashes itself:
        // "ui/common/icon" is sprite "icon" in atlas "ui/common". An empty part on either side is
        // refused.
        size_t slash = s.rfind('/');
        if (slash == std::string::npos || slash == 0 || slash + 1 == s.size())
            return fmt::format("expected a sprite as {}, got \"{}\"", form, s);
        atlas = s.substr(0, slash);
        name = s.substr(slash + 1);
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            // The type test is part of the condition, so a known key with a value that is not a
            // string drops through to the last branch and is reported there as malformed.
            if (k == "atlas" && it->is_string()) atlas = it->get<std::string>();
            else if (k == "name" && it->is_string()) name = it->get<std::string>();
            else if (k == "size") {
                float v[2];
                if (!Floats(*it, 2, v) || v[0] < 0 || v[1] < 0) return "a sprite's \"size\" must be [width, height] >= 0";
                size = {v[0], v[1]};
                sized = true;
            } else if (k == "border") {
                float v[4];
                if (!Floats(*it, 4, v)) return "a sprite's \"border\" must be [left, bottom, right, top]";
                border = {v[0], v[1], v[2], v[3]};
                bordered = true;
            } else {
                return fmt::format("unknown or malformed key \"{}\" in a sprite", k);
            }
        }
        // Only the name is required; a missing atlas stays an empty string and is passed on like
        // that.
        if (name.empty()) return "a sprite needs a \"name\"";
    } else {
        return fmt::format("expected a sprite as {}", form);
    }
    // A sprite with its size written down needs no look-up; else the resolver says what it is.
    if (sized) {
        out = std::make_shared<const Sprite>(atlas, name, size, border);
        return {};
    }
    auto found = Sprite::Resolve(atlas, name);
    if (!found) {
        if (warning) *warning = fmt::format("no sprite \"{}\" in atlas \"{}\"", name, atlas);
        out = std::make_shared<const Sprite>(atlas, name, Vector2{}, border);
    } else if (bordered) {
        // The resolved sprite is shared and const, so a border of one's own needs a new sprite
        // that takes over the resolved size.
        out = std::make_shared<const Sprite>(atlas, name, found->Size(), border);
    } else {
        out = std::move(found);
    }
    return {};
}

// A plain string gives a material with that name and nothing else set. The object form may leave
// out any key, the name included, but an unknown key is an error.
std::string ParseMaterial(const Json& j, std::shared_ptr<Material>& out) {
    if (j.is_null()) {
        out = nullptr;
        return {};
    }
    if (j.is_string()) {
        out = std::make_shared<Material>(j.get<std::string>());
        return {};
    }
    if (!j.is_object()) return "expected a material as a name, {\"name\", \"floats\", \"colors\", \"textureOffsets\"} or null";
    // Filled as a local and handed over at the end, so an error halfway through never leaves a
    // partly set material in out.
    auto m = std::make_shared<Material>();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k == "name") {
            if (!it->is_string()) return "a material's \"name\" must be a string";
            m->SetName(it->get<std::string>());
        } else if (k == "floats" || k == "colors" || k == "textureOffsets") {
            if (!it->is_object()) return fmt::format("a material's \"{}\" must be an object", k);
            // The keys of the inner object are property names chosen by the layout; they are
            // passed on unchecked, and only their values are validated.
            for (auto p = it->begin(); p != it->end(); ++p) {
                if (k == "floats") {
                    float f;
                    if (!Number(*p, f)) return fmt::format("material float \"{}\" must be a number", p.key());
                    m->SetFloat(p.key(), f);
                } else if (k == "colors") {
                    Color c;
                    if (!ParseColor(*p, c)) return fmt::format("material colour \"{}\" must be a colour", p.key());
                    m->SetColor(p.key(), c);
                } else {
                    float v[2];
                    if (!Floats(*p, 2, v)) return fmt::format("material texture offset \"{}\" must be [x, y]", p.key());
                    m->SetTextureOffset(p.key(), {v[0], v[1]});
                }
            }
        } else {
            return fmt::format("unknown key \"{}\" in a material", k);
        }
    }
    out = std::move(m);
    return {};
}

// Names the kind of value found, for the second half of the "expected ..., got ..." messages.
std::string Got(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        default: return "something else";
    }
}
}  // namespace

// Compares names one after another and returns null when none matches. The pointer leads into the
// table itself, so a later Put of the same name overwrites what it refers to.
const FieldInfo* FieldTable::Find(std::string_view name) const {
    for (const auto& f : m_fields)
        if (f.name == name) return &f;
    return nullptr;
}

// Keeps names unique: putting a name again replaces the earlier field in its old position, and a
// new name goes to the end, so fields stay in the order they were first put.
void FieldTable::Put(FieldInfo info) {
    for (auto& f : m_fields)
        if (f.name == info.name) {
            f = std::move(info);
            return;
        }
    m_fields.push_back(std::move(info));
}

// Null means that no table was made for this type; unlike TableFor, asking does not add one.
const FieldTable* ComponentFields::Find(const std::string& typeName) {
    auto it = Tables().find(typeName);
    return it == Tables().end() ? nullptr : it->second.get();
}

FieldTable& ComponentFields::TableFor(const std::string& typeName) {
    // The index operator inserts an empty pointer for a new name, which the next line fills; a
    // known name gives back the existing table with its fields.
    auto& t = Tables()[typeName];
    if (!t) t = std::make_unique<FieldTable>(typeName);
    return *t;
}

// Completes the "expected ..." part of the messages in Parse. Enum fields list their actual names
// there instead.
const char* ComponentFields::TypeDescription(const FieldInfo& f) {
    switch (f.type) {
        case FieldType::Bool: return "a bool";
        case FieldType::Int: return "an integer";
        case FieldType::Float: return "a number";
        case FieldType::String: return "a string";
        case FieldType::Vector2: return "[x, y]";
        case FieldType::Vector3: return "[x, y, z]";
        case FieldType::Vector4: return "[x, y, z, w]";
        case FieldType::Color: return "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1)";
        case FieldType::Enum: return "one of the names";
        case FieldType::Sprite: return "a sprite";
        case FieldType::Material: return "a material";
        case FieldType::StringList: return "an array of strings";
        case FieldType::RectOffset: return "{\"left\", \"right\", \"top\", \"bottom\"}";
        case FieldType::Reference: return "a path in the layout or null";
    }
    return "?";
}

// Each case assigns out just before it returns the empty string, so a failed parse leaves the old
// value in place. Nothing is converted between kinds: 1 is not a bool and "5" is not a number.
std::string ComponentFields::Parse(const FieldInfo& f, const Json& j, FieldValue& out, std::string* warning) {
    auto wrong = [&] { return fmt::format("expected {}, got {}", TypeDescription(f), Got(j)); };
    switch (f.type) {
        case FieldType::Bool:
            if (!j.is_boolean()) return wrong();
            out = j.get<bool>();
            return {};
        case FieldType::Int: {
            // A number written with a fraction is refused even when it is whole, as 3.0 is.
            if (!j.is_number_integer()) return wrong();
            // Large unsigned values must be caught before the signed read below:
            // 18446744073709551615 would turn into -1 there and pass the range check.
            if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
                return "integer out of the 32-bit range";
            int64_t v = j.get<int64_t>();
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
                return "integer out of the 32-bit range";
            out = static_cast<int32_t>(v);
            return {};
        }
        case FieldType::Float: {
            float v;
            if (!Number(j, v)) return wrong();
            out = v;
            return {};
        }
        case FieldType::String:
            if (!j.is_string()) return wrong();
            out = j.get<std::string>();
            return {};
        case FieldType::Vector2: {
            float v[2];
            if (!Floats(j, 2, v)) return wrong();
            out = Vector2{v[0], v[1]};
            return {};
        }
        case FieldType::Vector3: {
            float v[3];
            if (!Floats(j, 3, v)) return wrong();
            out = Vector3{v[0], v[1], v[2]};
            return {};
        }
        case FieldType::Vector4: {
            float v[4];
            if (!Floats(j, 4, v)) return wrong();
            out = Vector4{v[0], v[1], v[2], v[3]};
            return {};
        }
        case FieldType::Color: {
            Color c;
            if (!ParseColor(j, c)) return wrong();
            out = c;
            return {};
        }
        case FieldType::Enum: {
            if (j.is_string()) {
                const std::string& s = j.get_ref<const std::string&>();
                for (size_t i = 0; i < f.enumNames.size(); ++i)
                    if (f.enumNames[i] == s) {
                        // The position in enumNames is what gets stored, so the names must stand
                        // in the order of the values they represent: the second name yields 1. The
                        // match is exact, including case.
                        out = static_cast<int32_t>(i);
                        return {};
                    }
            }
            // Reached for an unknown name as well as for a value that is not a string; the message
            // quotes the former and names the kind of the latter.
            std::string names;
            for (const auto& n : f.enumNames) names += (names.empty() ? "" : ", ") + n;
            return fmt::format("expected one of {}, got {}", names, j.is_string() ? "\"" + j.get<std::string>() + "\"" : Got(j));
        }
        case FieldType::Sprite: {
            std::shared_ptr<const Sprite> s;
            std::string err = ParseSprite(j, s, warning);
            if (!err.empty()) return err;
            out = std::move(s);
            return {};
        }
        case FieldType::Material: {
            std::shared_ptr<Material> m;
            std::string err = ParseMaterial(j, m);
            if (!err.empty()) return err;
            out = std::move(m);
            return {};
        }
        case FieldType::StringList: {
            if (!j.is_array()) return wrong();
            // Collected separately so that one entry of the wrong kind rejects the whole list
            // without touching out. An empty array is a valid, empty list.
            std::vector<std::string> v;
            for (const auto& e : j) {
                if (!e.is_string()) return wrong();
                v.push_back(e.get<std::string>());
            }
            out = std::move(v);
            return {};
        }
        case FieldType::RectOffset: {
            if (!j.is_object()) return wrong();
            // Sides that are not mentioned keep their default from RectOffset, so {"left": 8} is
            // enough.
            RectOffset r;
            for (auto it = j.begin(); it != j.end(); ++it) {
                float v;
                if (!Number(*it, v)) return fmt::format("padding \"{}\" must be a number", it.key());
                if (it.key() == "left") r.left = v;
                else if (it.key() == "right") r.right = v;
                else if (it.key() == "top") r.top = v;
                else if (it.key() == "bottom") r.bottom = v;
                else return fmt::format("unknown key \"{}\" in a padding", it.key());
            }
            out = r;
            return {};
        }
        case FieldType::Reference: {
            if (j.is_null()) {
                // The flag marks an explicit null. It is needed because an empty path is itself a
                // valid reference, as the "." case below shows.
                out = ReferencePath{{}, true};
                return {};
            }
            if (!j.is_string()) return wrong();
            std::string p = j.get<std::string>();
            // "." and "" both become the empty path.
            if (p == ".") p.clear();
            // Only the form is checked, not whether anything exists there: "a/b" passes, while
            // "/a", "a/" and "a//b" would contain an empty step and are refused.
            if (!p.empty() && (p.front() == '/' || p.back() == '/' || p.find("//") != std::string::npos))
                return fmt::format("malformed path \"{}\"", p);
            out = ReferencePath{std::move(p), false};
            return {};
        }
    }
    // Every case above returns, so only a type value outside the listed ones gets here.
    return wrong();
}

}  // namespace engine
