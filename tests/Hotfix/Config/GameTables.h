// Every table class of the game data, for the tests that walk all of them, and readers that walk
// a row record's columns (its Fields template) to record its layout or its members.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Hotfix/Config/BattleLevelConfig.h"
#include "Hotfix/Config/BattlePassConfig.h"
#include "Hotfix/Config/BoxShopConfig.h"
#include "Hotfix/Config/BuffConfig.h"
#include "Hotfix/Config/CardConfig.h"
#include "Hotfix/Config/CardFormatConfig.h"
#include "Hotfix/Config/CardLevelConfig.h"
#include "Hotfix/Config/ChapterConfig.h"
#include "Hotfix/Config/DailyShopConfig.h"
#include "Hotfix/Config/ErrorCodeConfig.h"
#include "Hotfix/Config/GlobalConfig.h"
#include "Hotfix/Config/GuideConfig.h"
#include "Hotfix/Config/HeroConfig.h"
#include "Hotfix/Config/HeroLevelConfig.h"
#include "Hotfix/Config/HeroMergeConfig.h"
#include "Hotfix/Config/HeroRandomConfig.h"
#include "Hotfix/Config/HeroViewConfig.h"
#include "Hotfix/Config/IdleRewardConfig.h"
#include "Hotfix/Config/ItemConfig.h"
#include "Hotfix/Config/Lang_CNConfig.h"
#include "Hotfix/Config/Lang_ENConfig.h"
#include "Hotfix/Config/Lang_HKConfig.h"
#include "Hotfix/Config/Lang_HNConfig.h"
#include "Hotfix/Config/Lang_JPNConfig.h"
#include "Hotfix/Config/MarketConfig.h"
#include "Hotfix/Config/MonsterConfig.h"
#include "Hotfix/Config/MonsterRefreshConfig.h"
#include "Hotfix/Config/RescueConfig.h"
#include "Hotfix/Config/RewardsConfig.h"
#include "Hotfix/Config/RobotNameConfig.h"
#include "Hotfix/Config/RoleEquipConfig.h"
#include "Hotfix/Config/RoleEquipCategoryConfig.h"
#include "Hotfix/Config/RougeSkillConfig.h"
#include "Hotfix/Config/SignInConfig.h"
#include "Hotfix/Config/SkillConfig.h"
#include "Hotfix/Config/SoundVolConfig.h"
#include "Hotfix/Config/TaskConfig.h"
#include "Hotfix/Config/TaskRewardConfig.h"
#include "Hotfix/Config/TurnTableConfig.h"

namespace gametables {

using namespace Hotfix;

// Holds the table classes purely as a type list; no table is constructed by the walk itself. The
// comma fold calls fn once per class, strictly left to right. Callers pass a lambda of the form
// []<class Config>(), and a return inside it, as a failed ASSERT_ makes, leaves that one table's
// call while the walk goes on with the next.
template <class... Configs>
struct TableList {
    // fn.template operator()<Config>() for each table class, in this order.
    template <class Fn>
    static void ForEach(Fn&& fn) {
        (fn.template operator()<Configs>(), ...);
    }
};

// The registered tables in load order, then the never-registered ones.
using AllTables = TableList<BattleLevelConfig,
                             BattlePassConfig,
                             CardConfig,
                             CardLevelConfig,
                             CardFormatConfig,
                             ChapterConfig,
                             ErrorCodeConfig,
                             GlobalConfig,
                             GuideConfig,
                             HeroConfig,
                             HeroLevelConfig,
                             IdleRewardConfig,
                             ItemConfig,
                             RewardsConfig,
                             MarketConfig,
                             MonsterConfig,
                             MonsterRefreshConfig,
                             RescueConfig,
                             RobotNameConfig,
                             RoleEquipConfig,
                             RoleEquipCategoryConfig,
                             RougeSkillConfig,
                             DailyShopConfig,
                             SignInConfig,
                             SkillConfig,
                             BuffConfig,
                             SoundVolConfig,
                             TaskRewardConfig,
                             TaskConfig,
                             TurnTableConfig,
                             BoxShopConfig,
                             HeroMergeConfig,
                             HeroRandomConfig,
                             HeroViewConfig,
                             Lang_CNConfig,
                             Lang_ENConfig,
                             Lang_HKConfig,
                             Lang_HNConfig,
                             Lang_JPNConfig>;

// Walks Fields and records the layout as the schema files write it.
struct LayoutRecorder {
    // Starts as an array, so a record without columns gives [] and not null.
    nlohmann::json fields = nlohmann::json::array();
    // Appends in the order Fields visits the columns, which lets a test compare layout and schema
    // index by index. Add("Num", "int") appends {"name":"Num","type":"int"}.
    void Add(const char* name, const char* type) { fields.push_back({{"name", name}, {"type", type}}); }
    // The value is ignored, but its type still counts: a float member doesn't bind to int32_t&, so
    // a column can't be recorded as "int" over a member of another type. The other scalar readers
    // work alike.
    void Int(const char* n, int32_t&) { Add(n, "int"); }
    void Float(const char* n, float&) { Add(n, "float"); }
    void Bool(const char* n, bool&) { Add(n, "bool"); }
    void String(const char* n, std::string&) { Add(n, "string"); }
    template <class T>
    void List(const char* n, const char* element, std::optional<std::vector<T>>&) {
        fields.push_back({{"name", n}, {"type", "list"}, {"element", element}});
    }
    // f and t are recorded as the single strings the record passes, not split, so they must match
    // the schema's text exactly, commas included.
    template <class T>
    void Obj(const char* n, const char* f, const char* t, std::optional<T>&) {
        fields.push_back({{"name", n}, {"type", "obj"}, {"fields", f}, {"types", t}});
    }
    // A map column is a vector of records in cell order, not a keyed container, so repeated keys
    // would all be kept.
    template <class T>
    void Map(const char* n, const char* f, const char* t, std::optional<std::vector<T>>&) {
        fields.push_back({{"name", n}, {"type", "map"}, {"fields", f}, {"types", t}});
    }
};

// Walks Fields of a loaded row and records every member as JSON (null for an unset compound).
struct MemberDumper {
    // Keyed by column name; the default nlohmann object sorts its keys, so column order is lost
    // here and only LayoutRecorder shows it.
    nlohmann::json values = nlohmann::json::object();
    template <class V>
    void Put(const char* n, const V& v) {
        values[n] = v;
    }
    // Chosen over the plain Put for optionals because it is the more specialised template. An
    // unset column gives null, while a set but empty list gives [], so the two stay distinct. V
    // needs a JSON conversion, which for a record means its own to_json.
    template <class V>
    void Put(const char* n, const std::optional<V>& v) {
        values[n] = v ? nlohmann::json(*v) : nlohmann::json(nullptr);
    }
    void Int(const char* n, int32_t& v) { Put(n, v); }
    // JSON keeps the float as a double: 1.5 compares equal to a parsed 1.5, but 0.1f becomes about
    // 0.1000000015 and differs from a parsed 0.1.
    void Float(const char* n, float& v) { Put(n, v); }
    void Bool(const char* n, bool& v) { Put(n, v); }
    void String(const char* n, std::string& v) { Put(n, v); }
    template <class T>
    void List(const char* n, const char*, std::optional<std::vector<T>>& v) {
        Put(n, v);
    }
    template <class T>
    void Obj(const char* n, const char*, const char*, std::optional<T>& v) {
        Put(n, v);
    }
    // Gives an array with one object per piece: the cell 1,2,3|4,5 of FixRogue becomes two
    // objects, the second with Id3 at 0.
    template <class T>
    void Map(const char* n, const char*, const char*, std::optional<std::vector<T>>& v) {
        Put(n, v);
    }
};

// Needs no loaded table: a blank row is enough, since the recorder reads names and types and never
// the values.
template <class Def>
nlohmann::json Layout() {
    Def def{};
    LayoutRecorder r;
    def.Fields(r);
    return r.fields;
}

// Works on a copy because the dumper's methods take non-const references, which the members of a
// const row can't bind to. The row in the table therefore stays unchanged, and the returned JSON
// remains valid after the table is reloaded or cleared.
template <class Def>
nlohmann::json Members(const Def& row) {
    Def copy = row;
    MemberDumper d;
    copy.Fields(d);
    return d.values;
}

}  // namespace gametables
