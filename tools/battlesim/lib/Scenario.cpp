/*
 * Turns scenario JSON into a Scenario, section by section, through one Reader that shares the
 * caller's error string. That string doubles as the failure flag: once it holds a message, the
 * reading helpers do nothing and the section loops wind down, so the first problem found is the
 * one reported. A key that is absent leaves the struct's default in place. Ids that point from one
 * section to another are checked only after all sections are read, so their order in the text does
 * not matter. A caller gets either a complete scenario or nullopt with a message, never a
 * half-filled one.
 */
#include "tools/battlesim/lib/Scenario.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Game/Bullet/BulletKinds.h"
#include "Game/Common/BattleUtil.h"
#include "Game/Skill/SkillFactory.h"

namespace battlesim {

using nlohmann::json;

namespace {

// Reading with a path in every message; the first problem ends the parse.
class Reader {
public:
    // The string must be empty here, since leftover text would count as a failure; Parse clears it
    // before building the reader.
    explicit Reader(std::string& error) : m_error(error) {}
    bool Failed() const { return !m_error.empty(); }
    void Fail(const std::string& where, const std::string& what) {
        // Later messages are dropped, so a follow-on failure cannot hide the one that caused it.
        if (m_error.empty()) m_error = where + ": " + what;
    }

    // The target field's type picks the checks: float fields take whole or fractional numbers,
    // integer fields only JSON integers. An absent key is no failure and leaves `out` untouched.
    template <class T>
    void Number(const json& obj, const char* key, const std::string& where, T& out) {
        if (Failed() || !obj.contains(key)) return;
        const json& v = obj.at(key);
        if (!v.is_number()) return Fail(where + "." + key, "is not a number");
        if constexpr (std::is_floating_point_v<T>) {
            double d = v.get<double>();
            // A double can be finite and still not fit: 1e39 is above the largest float (about
            // 3.4e38), so it is refused before the cast.
            if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
                return Fail(where + "." + key, "is not a finite float");
            out = static_cast<T>(d);
        } else {
            // 5.0 is refused here too, because the JSON library keeps a number written with a
            // fraction as floating point.
            if (!v.is_number_integer()) return Fail(where + "." + key, "is not an integer");
            auto i = v.get<int64_t>();
            // The bounds are compared as 64-bit values before narrowing. For the unsigned 32-bit
            // seed, -1 is refused and 4294967295 passes; for a signed 32-bit field, 2147483648 is
            // refused.
            if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                i > static_cast<int64_t>(std::numeric_limits<T>::max()))
                return Fail(where + "." + key, "is out of range");
            out = static_cast<T>(i);
        }
    }
    void Text(const json& obj, const char* key, const std::string& where, std::string& out) {
        if (Failed() || !obj.contains(key)) return;
        if (!obj.at(key).is_string()) return Fail(where + "." + key, "is not a text");
        out = obj.at(key).get<std::string>();
    }
    void Flag(const json& obj, const char* key, const std::string& where, bool& out) {
        if (Failed() || !obj.contains(key)) return;
        if (!obj.at(key).is_boolean()) return Fail(where + "." + key, "is not true or false");
        out = obj.at(key).get<bool>();
    }
    // Null means either absent or of the wrong type, and only the second records a failure, so
    // callers can simply skip the section on null. The pointer refers into the parsed tree and is
    // valid only while that tree lives.
    const json* Object(const json& obj, const char* key, const std::string& where) {
        if (Failed() || !obj.contains(key)) return nullptr;
        if (!obj.at(key).is_object()) {
            Fail(where + "." + key, "is not an object");
            return nullptr;
        }
        return &obj.at(key);
    }
    const json* Array(const json& obj, const char* key, const std::string& where) {
        if (Failed() || !obj.contains(key)) return nullptr;
        if (!obj.at(key).is_array()) {
            Fail(where + "." + key, "is not a list");
            return nullptr;
        }
        return &obj.at(key);
    }
    // Attribute names are resolved through BattleUtil::GetAttributeType, so a misspelt name ends
    // the parse instead of being dropped silently.
    void Attributes(const json& obj, const std::string& where, Game::AttributeMap& out) {
        const json* attrs = Object(obj, "attrs", where);
        if (!attrs) return;
        for (auto it = attrs->begin(); it != attrs->end(); ++it) {
            if (!it->is_number()) return Fail(where + ".attrs." + it.key(), "is not a number");
            Game::AttributeType type = Game::BattleUtil::GetAttributeType(it.key());
            if (type == Game::AttributeType::Undefined) return Fail(where + ".attrs", "no attribute named " + it.key());
            float v = 0;
            // Going through Number applies the float range check. If it refuses the value, v stays
            // 0 and the entry added next is discarded with the whole scenario.
            Number(*attrs, it.key().c_str(), where + ".attrs", v);
            out.Add(type, v);
        }
    }

private:
    std::string& m_error;
};

// At("waves", 2) gives "waves[2]", the form in which messages name a list entry.
std::string At(const char* list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// The entries of the object `name` keyed by skill id: each key must be a positive skill id; `each`
// gets the id, the key and the value, until the reader has failed.
template <class Each>
void ForEachSkillKey(Reader& r, const json& root, const char* name, Each&& each) {
    const json* entries = r.Object(root, name, "scenario");
    if (!entries) return;
    for (auto it = entries->begin(); it != entries->end() && !r.Failed(); ++it) {
        int32_t id = 0;
        const std::string& key = it.key();
        auto [p, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
        // from_chars stops at the first character it cannot use, so the end pointer has to be
        // compared as well: "12a" would otherwise pass as 12. An empty key or one too large for 32
        // bits sets ec.
        if (ec != std::errc() || p != key.data() + key.size() || id <= 0)
            r.Fail(std::string("scenario.") + name + "." + key, "the key is not a positive skill id");
        else
            each(id, key, *it);
    }
}

}  // namespace

// Scans in list order and returns the first match, or null when there is none. The pointer refers
// into `monsters`, so adding kinds to the vector can invalidate it.
const Scenario::MonsterKind* Scenario::FindMonster(int32_t id) const {
    for (const auto& m : monsters)
        if (m.id == id) return &m;
    return nullptr;
}

std::optional<Scenario> Scenario::Parse(const std::string& text, std::string& error) {
    error.clear();
    // The last argument turns exceptions off; malformed text comes back as a discarded value and
    // is reported below.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "the scenario is not a JSON object";
        return std::nullopt;
    }
    Reader r(error);
    Scenario s;
    r.Text(root, "name", "scenario", s.name);
    r.Number(root, "seed", "scenario", s.seed);
    r.Number(root, "maxSeconds", "scenario", s.maxSeconds);
    r.Flag(root, "removeDead", "scenario", s.removeDead);
    r.Number(root, "summon", "scenario", s.summon);
    if (const json* chapter = r.Object(root, "chapter", "scenario")) {
        r.Number(*chapter, "hpRate", "scenario.chapter", s.chapterHpRate);
        r.Number(*chapter, "attackRate", "scenario.chapter", s.chapterAttackRate);
    }
    if (const json* quality = r.Array(root, "towerQualityAdd", "scenario")) {
        // A given list replaces the five default zeros instead of extending them, so [0, 0.1]
        // leaves two entries and [] leaves none.
        s.towerQualityAdd.clear();
        for (const auto& q : *quality) {
            if (!q.is_number()) {
                r.Fail("scenario.towerQualityAdd", "holds a value that is not a number");
                break;
            }
            s.towerQualityAdd.push_back(q.get<float>());
        }
    }
    if (const json* doors = r.Array(root, "doors", "scenario")) {
        for (const auto& d : *doors) {
            // An entry that is not a string compares unequal to both names and ends in the failure
            // branch. Naming a door twice just sets the same flag again.
            if (d == "attack")
                s.attackDoor = true;
            else if (d == "double")
                s.doubleDoor = true;
            else
                r.Fail("scenario.doors", "holds a door that is not \"attack\" or \"double\"");
        }
    }
    ForEachSkillKey(r, root, "skillActions", [&](int32_t id, const std::string& key, const json& value) {
        // Needed only as the output of ParseBulletAction, which serves as a check here: the
        // scenario keeps the name, whereas bulletKinds below keeps the parsed number.
        Game::SkillFactory::BulletAction kind;
        if (!value.is_string() || !Game::SkillFactory::ParseBulletAction(value.get<std::string>(), kind))
            r.Fail("scenario.skillActions." + key, "is not normal, salvo, scatter, gear or cross");
        else
            s.skillActions.emplace_back(id, value.get<std::string>());
    });
    ForEachSkillKey(r, root, "bulletKinds", [&](int32_t id, const std::string& key, const json& value) {
        int32_t kind = 0;
        if (!value.is_string() || !Game::BulletKinds::Parse(value.get<std::string>(), kind))
            r.Fail("scenario.bulletKinds." + key, "is not a bullet kind");
        else
            s.bulletKinds.emplace_back(id, kind);
    });
    if (const json* heroes = r.Array(root, "heroes", "scenario")) {
        for (size_t i = 0; i < heroes->size() && !r.Failed(); ++i) {
            const json& h = (*heroes)[i];
            // For the first hero this is "heroes[0]", so a bad skin is reported as
            // "heroes[0].skin".
            const std::string where = At("heroes", i);
            if (!h.is_object()) {
                r.Fail(where, "is not an object");
                break;
            }
            Hero hero;
            r.Number(h, "cfgId", where, hero.cfgId);
            r.Text(h, "model", where, hero.model);
            r.Text(h, "behaviour", where, hero.behaviour);
            r.Number(h, "skin", where, hero.skin);
            r.Flag(h, "invincible", where, hero.invincible);
            r.Number(h, "searchType", where, hero.searchType);
            r.Number(h, "rangeType", where, hero.rangeType);
            r.Flag(h, "needRot", where, hero.needRot);
            r.Number(h, "mergeLevel", where, hero.mergeLevel);
            if (!r.Failed() && (hero.rangeType < 0 || hero.rangeType > 3)) r.Fail(where + ".rangeType", "is not 0 to 3");
            r.Attributes(h, where, hero.attrs);
            if (const json* skills = r.Array(h, "skills", where)) {
                for (const auto& pair : *skills) {
                    // The size and both types are tested before the entries are read. [1001, 0]
                    // becomes skill id 1001 with resource index 0; [1001] is refused.
                    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() ||
                        !pair[1].is_number_integer()) {
                        r.Fail(where + ".skills", "holds an entry that is not [skill id, resource index]");
                        break;
                    }
                    hero.skills.emplace_back(pair[0].get<int32_t>(), pair[1].get<int32_t>());
                }
            }
            s.heroes.push_back(std::move(hero));
        }
    }
    if (const json* monsters = r.Object(root, "monsters", "scenario")) {
        // The JSON library iterates an object in the text order of its keys, not in file order,
        // and `monsters` takes that order: "1001" comes before "999". This matters to code that
        // relies on the first kind.
        for (auto it = monsters->begin(); it != monsters->end() && !r.Failed(); ++it) {
            const std::string where = "monsters." + it.key();
            MonsterKind m;
            const std::string& key = it.key();
            auto [p, ec] = std::from_chars(key.data(), key.data() + key.size(), m.id);
            // Same rule as for skill keys: the whole key must be a number above zero. Zero has to
            // stay unusable as an id because `leader` and `summon` use it to mean that none is
            // named.
            if (ec != std::errc() || p != key.data() + key.size() || m.id <= 0) {
                r.Fail(where, "the key is not a positive monster id");
                break;
            }
            if (!it->is_object()) {
                r.Fail(where, "is not an object");
                break;
            }
            r.Text(*it, "model", where, m.model);
            r.Text(*it, "behaviour", where, m.behaviour);
            r.Number(*it, "bossType", where, m.bossType);
            r.Number(*it, "strategyType", where, m.strategyType);
            r.Number(*it, "moveType", where, m.moveType);
            r.Number(*it, "moveHeight", where, m.moveHeight);
            r.Attributes(*it, where, m.attrs);
            s.monsters.push_back(std::move(m));
        }
    }
    if (const json* waves = r.Array(root, "waves", "scenario")) {
        for (size_t i = 0; i < waves->size() && !r.Failed(); ++i) {
            const json& w = (*waves)[i];
            const std::string where = At("waves", i);
            if (!w.is_object()) {
                r.Fail(where, "is not an object");
                break;
            }
            Wave wave;
            r.Number(w, "leader", where, wave.leader);
            r.Number(w, "height", where, wave.height);
            r.Number(w, "hpRate", where, wave.hpRate);
            if (const json* members = r.Array(w, "members", where))
                for (const auto& m : *members) {
                    if (!m.is_number_integer()) {
                        r.Fail(where + ".members", "holds a value that is not a monster id");
                        break;
                    }
                    // Ids are only collected at this point; whether they name a known kind is
                    // settled after all sections are read.
                    wave.members.push_back(m.get<int32_t>());
                }
            s.waves.push_back(std::move(wave));
        }
    }
    if (const json* actions = r.Array(root, "actions", "scenario")) {
        for (size_t i = 0; i < actions->size() && !r.Failed(); ++i) {
            const json& a = (*actions)[i];
            const std::string where = At("actions", i);
            if (!a.is_object()) {
                r.Fail(where, "is not an object");
                break;
            }
            Action action;
            r.Number(a, "at", where, action.at);
            r.Number(a, "every", where, action.every);
            r.Text(a, "do", where, action.what);
            r.Number(a, "hero", where, action.hero);
            r.Text(a, "target", where, action.target);
            r.Number(a, "range", where, action.range);
            r.Number(a, "damage", where, action.damage);
            r.Number(a, "seconds", where, action.seconds);
            r.Number(a, "monster", where, action.monster);
            r.Number(a, "x", where, action.x);
            r.Number(a, "z", where, action.z);
            static const char* known[] = {"pause", "resume", "freeze", "rapidFire", "dispose",
                                          "attack", "removeHero", "damageHero", "spawn"};
            bool ok = false;
            // A missing "do" leaves the text empty, which matches no entry, so an action without a
            // verb is refused as well.
            for (const char* k : known) ok = ok || action.what == k;
            if (!r.Failed() && !ok) r.Fail(where + ".do", "\"" + action.what + "\" is no action");
            // Checked for each action, even those that have no use for a target; leaving the key
            // out passes because the default is "nearest".
            if (!r.Failed() && action.target != "nearest" && action.target != "all" && action.target != "random")
                r.Fail(where + ".target", "is not nearest, all or random");
            // Zero is allowed and means that the action does not repeat.
            if (!r.Failed() && action.every < 0) r.Fail(where + ".every", "is negative");
            s.actions.push_back(std::move(action));
        }
    }
    // Cross-references are resolved only after a clean read, since a section cut short could make
    // a valid id look unknown.
    if (!r.Failed()) {
        for (size_t i = 0; i < s.waves.size(); ++i) {
            for (int32_t id : s.waves[i].members)
                if (!s.FindMonster(id)) r.Fail(At("waves", i), "names the unknown monster " + std::to_string(id));
            // Leader 0 means none and is not looked up; a wave's members have no such exception,
            // so a member 0 is refused.
            if (s.waves[i].leader != 0 && !s.FindMonster(s.waves[i].leader))
                r.Fail(At("waves", i), "names the unknown leader " + std::to_string(s.waves[i].leader));
        }
        if (s.summon != 0 && !s.FindMonster(s.summon)) r.Fail("scenario.summon", "names an unknown monster");
        // Only "spawn" needs a known monster; the other actions keep the default 0, which would
        // fail this lookup.
        for (size_t i = 0; i < s.actions.size(); ++i)
            if (s.actions[i].what == "spawn" && !s.FindMonster(s.actions[i].monster))
                r.Fail(At("actions", i), "spawns the unknown monster " + std::to_string(s.actions[i].monster));
        if (!(s.maxSeconds > 0)) r.Fail("scenario.maxSeconds", "is not positive");
    }
    // Entries may have been stored after a failure, so the partly filled scenario is dropped here.
    if (r.Failed()) return std::nullopt;
    return s;
}

std::optional<Scenario> Scenario::Load(const std::string& file, std::string& error) {
    // Binary mode hands the bytes to the parser without line-end translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file;
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file yields empty text, which Parse then reports as not being a JSON object.
    text << in.rdbuf();
    return Parse(text.str(), error);
}

}  // namespace battlesim
