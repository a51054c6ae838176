/*
 * Checks the game tables against each other and against row ids and names fixed in the code, and
 * reports what breaks a rule together with where it stands. Checker wraps the source rows in
 * RowView objects, grouped by table name, and runs its checks over them one after another. The
 * checks share those rows and one success flag that only ever goes from true to false, so a failed
 * check does not stop the later ones. The views point into the caller's table set, which must
 * outlive the run. NamedSounds is a separate pass for sound names the caller supplies.
 */
#include "tools/contentbuild/lib/GameDataChecks.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "BaseLib/ConfigHelper/ConfigHelper.h"
#include "engine/Content/ContentPath.h"
#include "Game/Data/AttributeType.h"

namespace contentbuild {

namespace {

// Tables name attributes by exactly the battle's attribute type names.
bool IsBattleAttributeName(std::string_view name) {
    for (int32_t i = 0; i < Game::kAttributeTypeCount; ++i)
        if (Game::AttributeTypeName(static_cast<Game::AttributeType>(i)) == name) return true;
    return false;
}


using nlohmann::json;
using TableData = TableCompiler::TableData;
using Row = TableSource::Row;

// Meta wants exactly one Task row for each of these names, so a name added here makes tables
// without a row for it fail.
constexpr std::string_view kTaskKinds[] = {"StartBattle", "BattleVictory", "KillMonster",  "KillBoss", "MergeTopTower",
                                           "ShowAds",     "SignIn",        "PowerBuy",     "DrawBox"};
// A Guide row must use one of these and no two rows may share one, but a key without a row is
// accepted, unlike the task kinds above.
constexpr std::string_view kGuideKeys[] = {"EnterBattleScene", "ClickChapterRewards", "StartGame1", "EnterHero",
                                           "ClickSummon",      "ClickHero",           "ClickLevelUp", "ClickClose",
                                           "EnterMain",        "StartGame2",          "ClickAdsUnit", "DragUnit",
                                           "ClickBooster",     "ClickDoor",           "ShowCombo",    "StartGame3"};

// Tables whose rows the game reads.
constexpr std::string_view kRequired[] = {
    "BattleLevel", "BattlePass", "Card",    "CardLevel",      "CardFormat", "Chapter",   "ErrorCode",
    "Global",      "Guide",      "Hero",    "HeroLevel",      "Item",       "Rewards",   "Monster",
    "MonsterRefresh", "RobotName", "RoleEquip", "RoleEquipCategory", "RougeSkill", "DailyShop", "SignIn",
    "SoundVol",    "TaskReward", "Task",    "TurnTable"};

constexpr int32_t kRoleHero = 2001;
constexpr int32_t kOrdinaryMonster = 1001;
constexpr int32_t kFirstGuideRogue = 3001;
constexpr int32_t kAdUnitRogue = 3023;
constexpr int32_t kRewardBoxes[] = {105, 106};
// The position in this array is the slot number: piece 12011 stands at index 2, so Equipment
// expects its category to go into slot 2. Reordering the ids changes what is checked.
constexpr int32_t kDefaultWorn[] = {10011, 11011, 12011, 13011};
constexpr int32_t kRogueTargetLast = 8;  // RogueTarget OnceAttr

// One row as the client reads it: numbers, texts and the JSON of compound cells.
class RowView {
public:
    // Keeps pointers to the table and the row, not copies, so both must outlive the view. The
    // pointers are set in the initializer list before the ID is read, because Int already looks up
    // its cell through them.
    RowView(const TableData& t, const Row& r) : m_t(&t), m_r(&r) { m_id = Int("ID"); }

    int32_t Id() const { return m_id; }
    const std::string& Table() const { return m_t->schema.name; }
    // Gives the row number as well as the ID, since the ID may itself be absent or wrong, and then
    // only the number leads to the row.
    std::string Where(std::string_view column) const {
        return fmt::format("table {}, row {} (ID {}), column {}", Table(), m_r->number, m_id, column);
    }

    // Reads a cell leniently and never fails: an empty cell, an unknown column or text without
    // leading digits gives 0. A caller therefore cannot tell a missing value from a written 0.
    int32_t Int(std::string_view col) const {
        const json* c = Cell(col);
        if (!c) return 0;
        // A double holds each int32 exactly, so the detour only drops a fraction: 3.7 gives 3.
        if (c->is_number()) return static_cast<int32_t>(c->get<double>());
        if (c->is_boolean()) return c->get<bool>() ? 1 : 0;
        if (c->is_string()) {
            std::string s = c->get<std::string>();
            // std::from_chars does not accept a leading plus sign, so "+5" would read as 0 without
            // this. It stops at the first character that does not fit, so "12a" gives 12.
            if (!s.empty() && s.front() == '+') s.erase(0, 1);
            int64_t v = 0;
            std::from_chars(s.data(), s.data() + s.size(), v);
            return static_cast<int32_t>(v);
        }
        return 0;
    }
    // Follows the same lenient rules as Int but keeps the fraction. Booleans differ: true is 1 in
    // Int and 0 here.
    double Float(std::string_view col) const {
        const json* c = Cell(col);
        if (!c) return 0;
        if (c->is_number()) return c->get<double>();
        if (c->is_string()) {
            std::string s = c->get<std::string>();
            if (!s.empty() && s.front() == '+') s.erase(0, 1);
            double v = 0;
            std::from_chars(s.data(), s.data() + s.size(), v);
            return v;
        }
        return 0;
    }
    // A cell that is not text comes back as its JSON text, so the number 5 gives "5". That lets
    // Compound and the sound checks treat a cell holding a single number like a written list.
    std::string Str(std::string_view col) const {
        const json* c = Cell(col);
        if (!c || c->is_null()) return {};
        return c->is_string() ? c->get<std::string>() : c->dump();
    }
    // The JSON the client reads from a list, object or list-of-objects cell; null for an empty cell.
    json Compound(std::string_view col) const {
        // The schema field decides which formatter runs and supplies its element type or its field
        // names and types, so a column the schema does not know cannot be read and gives null.
        const TableSchema::Field* f = Field(col);
        std::string text = Str(col);
        if (!f || text.empty()) return nullptr;
        std::string j;
        if (f->type == FieldType::List) j = BaseLib::ConfigHelper::FormatList(text, f->element);
        if (f->type == FieldType::Obj) j = BaseLib::ConfigHelper::FormatObj(text, f->fields, f->types);
        if (f->type == FieldType::Map) j = BaseLib::ConfigHelper::FormatMap(text, f->fields, f->types);
        // Exceptions are switched off, so text that does not parse comes back as a discarded value
        // and is turned into null. A column that is not a list, object or list of objects ends
        // here too, because j is still empty. Callers thus see malformed and empty cells alike.
        json v = json::parse(j, nullptr, false);
        return v.is_discarded() ? json(nullptr) : v;
    }
    // A list cell of numbers; empty for an empty cell.
    std::vector<double> Numbers(std::string_view col) const {
        std::vector<double> out;
        json v = Compound(col);
        // Entries that are not numbers are dropped, so the result can be shorter than the list in
        // the cell. Checks that compare lengths count the numbers only.
        if (v.is_array())
            for (const auto& e : v)
                if (e.is_number()) out.push_back(e.get<double>());
        return out;
    }
    // The objects of a list-of-objects cell (or the one object of an object cell).
    std::vector<json> Objects(std::string_view col) const {
        json v = Compound(col);
        if (v.is_object()) return {v};
        std::vector<json> out;
        if (v.is_array())
            for (const auto& e : v)
                if (e.is_object()) out.push_back(e);
        return out;
    }

private:
    const TableSchema::Field* Field(std::string_view col) const {
        for (const auto& f : m_t->schema.fields)
            if (f.name == col) return &f;
        return nullptr;
    }
    // Looks for a non-null value in the row first and falls back to the default of the schema, so
    // a null cell and an absent one are treated the same. The result is null when there is no
    // default either. The pointer goes into the table set and is not owned.
    const json* Cell(std::string_view col) const {
        for (const auto& [name, value] : m_r->cells)
            if (name == col && !value.is_null()) return &value;
        const TableSchema::Field* f = Field(col);
        return f && f->defaultValue ? &*f->defaultValue : nullptr;
    }

    const TableData* m_t;
    const Row* m_r;
    int32_t m_id = 0;
};

// A missing key or a value that is not a number gives 0. Where the id is then looked up as a row,
// the message speaks of id 0.
int32_t IntOf(const json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_number() ? static_cast<int32_t>(it->get<double>()) : 0;
}
// A missing key or a value that is not text gives an empty string, which the attribute check then
// reports as an unknown name if it is not one.
std::string StrOf(const json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Holds the rows of all tables for one run and collects the outcome. The map is filled in the
// constructor and not changed afterwards, so pointers from Find and references from Rows stay
// valid while the checks run.
class Checker {
public:
    Checker(const TableCompiler::TableSet& set, BuildReport& report) : m_report(report) {
        for (const auto& t : set) {
            // Indexing creates the entry even when the table has no rows, so Has is true for an
            // empty table and only an absent one counts as missing.
            auto& rows = m_rows[t.schema.name];
            for (const auto& r : t.source.rows) rows.emplace_back(t, r);
        }
    }

    // The checks do not use each other's results; their order only sets the order of the messages.
    // A new check must report through Error, or its failure would not reach the returned flag.
    bool Run() {
        Required();
        FixedRows();
        Chapters();
        Monsters();
        BattleLevels();
        Rogues();
        Heroes();
        Cards();
        Equipment();
        Items();
        Meta();
        Texts();
        Resources();
        return m_ok;
    }

private:
    // An absent table gives a shared empty list, static so that the returned reference stays
    // valid. Loops over such a table simply do nothing.
    const std::vector<RowView>& Rows(std::string_view table) const {
        static const std::vector<RowView> none;
        auto it = m_rows.find(std::string(table));
        return it == m_rows.end() ? none : it->second;
    }
    bool Has(std::string_view table) const { return m_rows.count(std::string(table)) != 0; }
    // Walks the rows in order and returns the first with this ID, or null if there is none. With
    // repeated IDs the later rows are not found.
    const RowView* Find(std::string_view table, int32_t id) const {
        for (const auto& r : Rows(table))
            if (r.Id() == id) return &r;
        return nullptr;
    }
    // Reports and clears the flag in one step; calling the report directly would leave Run
    // returning true.
    void Error(std::string message) {
        m_report.Error(std::move(message));
        m_ok = false;
    }
    // `id` must be a row of `table`.
    void Ref(const RowView& r, std::string_view col, std::string_view table, int32_t id, std::string_view what) {
        // An absent table is passed over, so it does not cause a message for each row that points
        // into it; Required names the tables that must exist. References into a table outside that
        // list, such as Skill, are checked only when the set has it.
        if (Has(table) && !Find(table, id)) Error(fmt::format("{}: {} {} is not a row of {}", r.Where(col), what, id, table));
    }
    void ItemRef(const RowView& r, std::string_view col, int32_t id) { Ref(r, col, "Item", id, "item"); }
    // Every object of a reward cell names an item.
    void RewardItems(const RowView& r, std::string_view col, const char* key = "Id") {
        // The name of the key that holds the item id differs between columns: "Id" by default,
        // "ItemID" in some Global columns, "Key" in BattlePass. With the wrong name IntOf gives 0
        // and each object is looked up as item 0.
        for (const auto& o : r.Objects(col)) ItemRef(r, col, IntOf(o, key));
    }
    void Attribute(const RowView& r, std::string_view col, const std::string& name) {
        if (!IsBattleAttributeName(name))
            Error(fmt::format("{}: \"{}\" is not the name of a battle attribute type", r.Where(col), name));
    }
    // Checks the attribute name under `key` in each object of the column, for the whole table.
    // Empty cells yield no objects and pass.
    void Attributes(std::string_view table, std::string_view col, const char* key) {
        for (const auto& r : Rows(table))
            for (const auto& o : r.Objects(col)) Attribute(r, col, StrOf(o, key));
    }

    void Required() {
        for (auto t : kRequired)
            if (!Has(t)) Error(fmt::format("table {}: missing; the game reads its rows", t));
    }

    void FixedRows() {
        struct Need {
            std::string_view table;
            int32_t id;
            const char* why;
        };
        const Need needs[] = {
            {"Global", 1, "the game reads its constants from it"},
            {"SignIn", 1, "the sign-in reads it"},
            {"TaskReward", 1, "it holds the daily tasks"},
            {"TaskReward", 2, "it holds the weekly tasks"},
            {"Hero", kRoleHero, "it is the role hero"},
            {"Monster", kOrdinaryMonster, "it is the ordinary monster of every wave"},
            {"RougeSkill", kFirstGuideRogue, "the first guide applies it"},
            {"RougeSkill", kAdUnitRogue, "it is chapter 4's advertisement unit"},
        };
        // Rows of an absent table are not listed one by one, since Required has already named the
        // table.
        for (const auto& n : needs)
            if (Has(n.table) && !Find(n.table, n.id))
                Error(fmt::format("table {}, row with ID {}: missing; {}", n.table, n.id, n.why));
    }

    // The battle walks a monster by its row's movement style; a hop needs a positive height, or
    // the monster would slide across the lanes (the battle refuses it).
    void Monsters() {
        for (const auto& m : Rows("Monster")) {
            // An empty cell without a default reads as style 0, which is in range.
            const int32_t type = m.Int("MoveType");
            if (type < 0 || type > 5)
                Error(fmt::format("{}: movement style {} is not one of 0 to 5", m.Where("MoveType"), type));
            else if (type == 2 && !(m.Float("MoveHeight") > 0))
                Error(fmt::format("{}: a hopping monster (MoveType 2) needs a positive height, not {}", m.Where("MoveHeight"),
                                  m.Float("MoveHeight")));
        }
    }

    void Chapters() {
        for (const auto& c : Rows("Chapter")) {
            int32_t wave = c.Int("MonsterRefresh");
            const RowView* plan = Find("MonsterRefresh", wave);
            if (!plan && Has("MonsterRefresh"))
                Error(fmt::format("{}: wave plan {} is not a row of MonsterRefresh", c.Where("MonsterRefresh"), wave));
            if (plan) {
                int64_t monsters = 0;
                // A group counts its members plus one for a leader if it has one. Groups {Id 0,
                // Num 10} and {Id 1002, Num 5} give 10 + 6 = 16. The total is 64 bits wide so that
                // adding up many groups does not overflow.
                for (const auto& g : plan->Objects("Refresh")) monsters += IntOf(g, "Num") + (IntOf(g, "Id") != 0 ? 1 : 0);
                if (monsters <= 0)
                    Error(fmt::format("{}: the waves of chapter {} hold no monster", plan->Where("Refresh"), c.Id()));
            }
            auto replace = c.Numbers("ReplaceList");
            // A rate above 0 makes the list necessary; the entries of the list are checked below
            // whatever the rate is.
            if (c.Float("ReplaceRate") > 0 && replace.empty())
                Error(fmt::format("{}: the chapter has a ReplaceRate of {} but no replacement list", c.Where("ReplaceList"),
                                  c.Float("ReplaceRate")));
            for (double m : replace) Ref(c, "ReplaceList", "Monster", static_cast<int32_t>(m), "monster");
            RewardItems(c, "Reward");
            RewardItems(c, "BoxReward");
            // All three ids are looked up in each object, so one left out is read as 0 and
            // reported unless a row 0 exists.
            for (const auto& o : c.Objects("FixRogue"))
                for (const char* k : {"Id1", "Id2", "Id3"}) Ref(c, "FixRogue", "RougeSkill", IntOf(o, k), "rogue card");
        }
        for (const auto& p : Rows("MonsterRefresh")) {
            // Goes through every wave plan, including those no chapter uses, while the monster
            // count above covers only plans reached from a chapter.
            if (p.Objects("Refresh").empty()) Error(fmt::format("{}: the wave plan has no monster group", p.Where("Refresh")));
            for (const auto& g : p.Objects("Refresh"))
                if (IntOf(g, "Id") != 0) Ref(p, "Refresh", "Monster", IntOf(g, "Id"), "group leader");
        }
    }


    // Experience of the longest battle: every wave member counted with the most experience it can
    // give (an ordinary member may be replaced).
    double LongestBattle() const {
        // An unknown monster counts as 0 here; Chapters reports bad leader and replacement ids.
        auto exp = [&](int32_t id) {
            const RowView* m = Find("Monster", id);
            return m ? m->Float("Exp") : 0.0;
        };
        double longest = 0;
        for (const auto& c : Rows("Chapter")) {
            const RowView* plan = Find("MonsterRefresh", c.Int("MonsterRefresh"));
            if (!plan) continue;
            // Replacements count only with a rate above 0. With ordinary Exp 2, a replacement of
            // Exp 3, and one group of Num 10 whose leader gives 20, the total is 10 x 3 + 20 = 50.
            double member = exp(kOrdinaryMonster);
            if (c.Float("ReplaceRate") > 0)
                for (double m : c.Numbers("ReplaceList")) member = std::max(member, exp(static_cast<int32_t>(m)));
            double total = 0;
            for (const auto& g : plan->Objects("Refresh"))
                total += IntOf(g, "Num") * member + (IntOf(g, "Id") != 0 ? exp(IntOf(g, "Id")) : 0.0);
            longest = std::max(longest, total);
        }
        return longest;
    }

    void BattleLevels() {
        if (!Has("BattleLevel")) return;
        double sum = 0;
        for (const auto& l : Rows("BattleLevel")) sum += l.Float("Exp");
        double longest = LongestBattle();
        // Equality passes. Against a longest battle of 50, levels of 10, 15 and 25 are enough,
        // while 10, 15 and 20 hold 45 and are reported.
        if (sum < longest)
            Error(fmt::format("table BattleLevel, column Exp: the levels hold {} experience, the longest battle gives {}; "
                              "past the last level every kill would open a rogue choice",
                              sum, longest));
    }

    void Rogues() {
        // The two kinds of positive card owner are collected up front: hero IDs, and the Skill
        // values of the equipment categories. The owner test at the end of the loop accepts a
        // number found in either set.
        std::set<int32_t> heroes, weapons;
        for (const auto& h : Rows("Hero")) heroes.insert(h.Id());
        for (const auto& c : Rows("RoleEquipCategory")) weapons.insert(c.Int("Skill"));
        for (const auto& r : Rows("RougeSkill")) {
            auto types = r.Numbers("TypeList");
            auto ids = r.Numbers("IdList");
            auto attrs = r.Objects("AttrList");
            // Entry i of the three lists together describes one effect, so the lengths must agree.
            // The row is still checked further after a mismatch, which is why the loop below tests
            // i against the size of types before using it.
            if (types.size() != attrs.size() || ids.size() != attrs.size())
                Error(fmt::format("{}: TypeList has {}, IdList {} and AttrList {} entries; they must be parallel",
                                  r.Where("TypeList"), types.size(), ids.size(), attrs.size()));
            for (double t : types)
                if (t < 1 || t > kRogueTargetLast)
                    Error(fmt::format("{}: target kind {} is not 1 to {}", r.Where("TypeList"), t, kRogueTargetLast));
            for (size_t i = 0; i < ids.size(); ++i) {
                if (ids[i] == 0) Error(fmt::format("{}: entry {} is 0; every target needs an id", r.Where("IdList"), i + 1));
                // Only kinds 1 and 2 have their ids looked up, as a hero and as a skill. For the
                // other kinds an id just has to differ from 0.
                if (i < types.size() && types[i] == 1) Ref(r, "IdList", "Hero", static_cast<int32_t>(ids[i]), "hero");
                if (i < types.size() && types[i] == 2) Ref(r, "IdList", "Skill", static_cast<int32_t>(ids[i]), "skill");
            }
            for (const auto& a : attrs) {
                Attribute(r, "AttrList", StrOf(a, "Key"));
                // For this key the value is a hero ID, not an amount, so it is looked up in Hero.
                // A missing or non-numeric value becomes 0.
                if (StrOf(a, "Key") == "AddUnit") {
                    auto v = a.find("Value");
                    int32_t hero = v != a.end() && v->is_number() ? static_cast<int32_t>(v->get<double>()) : 0;
                    Ref(r, "AttrList", "Hero", hero, "unit hero");
                }
            }
            // 0 means the card has no prerequisite.
            if (r.Int("PreSkill") != 0) Ref(r, "PreSkill", "RougeSkill", r.Int("PreSkill"), "rogue card");
            int32_t owner = r.Int("Skill");
            if (owner > 0 && !heroes.count(owner) && !weapons.count(owner))
                Error(fmt::format("{}: {} is neither a hero nor the weapon skill of an equipment category", r.Where("Skill"),
                                  owner));
            // Together with the test above this splits the numbers: positive owners must be known,
            // -1 and -2 pass, and 0 or anything below -2 is refused. An empty cell without a
            // default reads as 0 and is refused too.
            if (owner == 0 || owner < -2) Error(fmt::format("{}: {} is not a card owner (a hero, a weapon skill, -1 or -2)", r.Where("Skill"), owner));
        }
        Attributes("TurnTable", "Attr", "Key");
    }

    void Heroes() {
        std::map<int32_t, std::set<int32_t>> levels;
        for (const auto& l : Rows("HeroLevel")) {
            int32_t hero = l.Int("HeroId"), lv = l.Int("Lv");
            // Hero 2001 at level 3 must have ID 200103. The message gives the ID computed from
            // HeroId and Lv, so if one of those is the wrong cell, the suggested ID is wrong with
            // it.
            if (l.Id() != hero * 100 + lv)
                Error(fmt::format("{}: the ID must be HeroId x 100 + Lv = {}", l.Where("ID"), hero * 100 + lv));
            if (lv < 1 || lv > GameDataChecks::kHeroMaxLevel)
                Error(fmt::format("{}: level {} is not 1 to {}", l.Where("Lv"), lv, GameDataChecks::kHeroMaxLevel));
            Ref(l, "HeroId", "Hero", hero, "hero");
            levels[hero].insert(lv);
            for (const auto& a : l.Objects("AttrList")) Attribute(l, "AttrList", StrOf(a, "Key"));
        }
        for (const auto& [hero, lvs] : levels) {
            int32_t expect = 1;
            // The set yields the levels in rising order whatever the row order. For levels 1, 2, 4
            // the walk expects 3 at the third step, reports it and stops, so a hero gets one
            // message even with several gaps.
            for (int32_t lv : lvs) {
                if (lv != expect) {
                    Error(fmt::format("table HeroLevel, hero {}, column Lv: level {} is missing; levels run 1, 2, 3 ... without gaps",
                                      hero, expect));
                    break;
                }
                ++expect;
            }
        }
        int32_t maxQuality = 0;
        for (const auto& h : Rows("Hero")) {
            // The gap walk only sees heroes that have at least one level row; this catches those
            // with none.
            if (Has("HeroLevel") && !levels.count(h.Id()))
                Error(fmt::format("{}: hero {} has no HeroLevel rows (level 1 is row {})", h.Where("ID"), h.Id(), h.Id() * 100 + 1));
            Ref(h, "Skill", "Skill", h.Int("Skill"), "skill");
            // The role hero is left out, so its quality does not lengthen the lists required
            // below.
            if (h.Id() != kRoleHero) maxQuality = std::max(maxQuality, h.Int("Quality"));
        }
        // Entry q - 1 is read for a hero of quality q.
        for (const char* col : {"HeroQualityWeight", "HeroAdFragTimes"}) ListCovers(col, static_cast<size_t>(maxQuality), "hero quality");
    }

    void Cards() {
        // Starts at -1 so that a set without cards asks for -1 + 1 = 0 entries. Card qualities
        // index the lists directly, so a highest quality of 3 needs 4 entries, one more than the
        // same hero quality would.
        int32_t maxQuality = -1;
        for (const auto& c : Rows("Card")) {
            maxQuality = std::max(maxQuality, c.Int("Quality"));
            for (const auto& a : c.Objects("Attr")) Attribute(c, "Attr", StrOf(a, "Type"));
        }
        // Entry q is read for a card of quality q.
        for (const char* col : {"CollectQualityWeight", "CardAdFragTimes"})
            ListCovers(col, static_cast<size_t>(maxQuality + 1), "card quality");
        bool seenOther = false;
        // Depends on the rows being in file order. Unlock types 1, 1, 2 pass; with 1, 2, 1 the
        // third row is reported.
        for (const auto& f : Rows("CardFormat")) {
            if (f.Int("UnLockType") != 1) seenOther = true;
            else if (seenOther)
                Error(fmt::format("{}: a slot open from the start comes after a slot that must be unlocked; "
                                  "slots of unlock type 1 come first",
                                  f.Where("UnLockType")));
        }
    }

    // Global row 1's list `col` holds at least `need` entries.
    void ListCovers(const char* col, size_t need, std::string_view what) {
        // Without that row there is nothing to measure; Required or FixedRows reports its absence.
        const RowView* g = Find("Global", 1);
        if (!g) return;
        size_t have = g->Numbers(col).size();
        if (have < need)
            Error(fmt::format("{}: {} entries, every {} up to the highest in use needs one ({})", g->Where(col), have, what, need));
    }

    void Equipment() {
        // Maps category ID to slot, filled by the first loop and used for the starting pieces at
        // the end, so the categories must be read first.
        std::map<int32_t, int32_t> slotOf;
        for (const auto& c : Rows("RoleEquipCategory")) {
            slotOf[c.Id()] = c.Int("SlotIdx");
            Ref(c, "Skill", "Skill", c.Int("Skill"), "skill");
            // The columns come in numbered pairs, SkillList1 with Addition1 up to SkillList4 with
            // Addition4.
            for (int k = 1; k <= 4; ++k) {
                std::string list = fmt::format("SkillList{}", k), add = fmt::format("Addition{}", k);
                for (double s : c.Numbers(list)) Ref(c, list, "Skill", static_cast<int32_t>(s), "skill");
                for (const auto& a : c.Objects(add)) Attribute(c, add, StrOf(a, "Key"));
            }
        }
        for (const auto& e : Rows("RoleEquip")) {
            Ref(e, "Category", "RoleEquipCategory", e.Int("Category"), "category");
            // -1 marks a piece that merges into nothing; any other value, 0 included, must be a
            // row.
            if (e.Int("MergeId") != -1) Ref(e, "MergeId", "RoleEquip", e.Int("MergeId"), "merged piece");
            Attribute(e, "AttrKey", e.Str("AttrKey"));
        }
        for (size_t slot = 0; slot < std::size(kDefaultWorn); ++slot) {
            int32_t id = kDefaultWorn[slot];
            const RowView* e = Find("RoleEquip", id);
            if (!e) {
                if (Has("RoleEquip"))
                    Error(fmt::format("table RoleEquip, row with ID {}: missing; a new player wears it in slot {}", id, slot));
                continue;
            }
            auto s = slotOf.find(e->Int("Category"));
            // A category not in the map is passed over here, because the Ref on Category above has
            // already reported it.
            if (s != slotOf.end() && s->second != static_cast<int32_t>(slot))
                Error(fmt::format("{}: a new player wears {} in slot {}, but its category goes into slot {}", e->Where("Category"),
                                  id, slot, s->second));
        }
    }

    void Items() {
        struct Kind {
            int32_t type;
            std::string_view table;
            const char* what;
        };
        // An item shares its ID with the row it stands for: an item of type 3 with ID 40 needs row
        // 40 in Card. Items of other types have no counterpart to check.
        const Kind kinds[] = {{2, "Hero", "hero"}, {3, "Card", "card"}, {4, "Rewards", "reward box"}, {5, "RoleEquip", "piece of equipment"}};
        for (const auto& i : Rows("Item"))
            for (const auto& k : kinds)
                if (i.Int("Type") == k.type && Has(k.table) && !Find(k.table, i.Id()))
                    Error(fmt::format("{}: item {} of type {} is a {}, but {} has no row {}", i.Where("Type"), i.Id(), k.type,
                                      k.what, k.table, i.Id()));
        for (const auto& r : Rows("Rewards")) {
            const RowView* item = Find("Item", r.Id());
            // The reverse of the check above: a Rewards row needs an Item row with its ID, and
            // that item must have type 4.
            if (Has("Item") && (!item || item->Int("Type") != 4))
                Error(fmt::format("{}: reward box {} must be an item of type 4", r.Where("ID"), r.Id()));
            if (r.Objects("Reward").empty()) Error(fmt::format("{}: the box holds nothing", r.Where("Reward")));
            RewardItems(r, "Reward");
        }
        // These ids are fixed in the code, so they must exist as boxes even if no table refers to
        // them. As type 4 items they also fall under the first loop, which asks for their Rewards
        // rows.
        for (int32_t box : kRewardBoxes) {
            const RowView* item = Find("Item", box);
            if (!Has("Item")) break;
            if (!item || item->Int("Type") != 4)
                Error(fmt::format("table Item, row with ID {}: must be a random reward box (type 4)", box));
        }
    }

    void Meta() {
        // Without Global row 1 this whole block is skipped, and the checks of the other tables
        // below still run.
        if (const RowView* g = Find("Global", 1)) {
            for (const char* col : {"InitialItem", "RacingGoldReward", "RacingSilverReward", "RacingBronzeReward"})
                RewardItems(*g, col, "ItemID");
            for (const char* col : {"StageReward1", "StageReward2", "StageReward3", "StageReward4"}) {
                if (g->Objects(col).empty()) Error(fmt::format("{}: the stage-shop pool is empty; one entry is drawn from it daily", g->Where(col)));
                RewardItems(*g, col);
            }
            for (const char* col : {"AdReward1", "AdReward2", "AdReward3"}) RewardItems(*g, col);
            size_t booster = g->Numbers("ItemUnlockChapter").size();
            if (booster < 3)
                Error(fmt::format("{}: {} entries; the three battle boosters need one each", g->Where("ItemUnlockChapter"), booster));
            // Finds the highest skin number the cards give, beginning at 1. If cards give skins 2
            // and 3, TowerQualityAdd needs 3 entries.
            size_t skins = 1;
            for (const auto& r : Rows("RougeSkill"))
                for (const auto& a : r.Objects("AttrList"))
                    if (StrOf(a, "Key") == "HeroSkin") {
                        auto v = a.find("Value");
                        // The value is raised to at least 1 before the cast, because converting a
                        // negative double to size_t is undefined.
                        if (v != a.end() && v->is_number()) skins = std::max(skins, static_cast<size_t>(std::max(1.0, v->get<double>())));
                    }
            size_t tiers = g->Numbers("TowerQualityAdd").size();
            if (tiers < skins)
                Error(fmt::format("{}: {} entries, but rogue cards give skin {}; every skin needs one", g->Where("TowerQualityAdd"),
                                  tiers, skins));
        }
        for (const auto& s : Rows("SignIn"))
            for (const char* col : {"Day1", "Day2", "Day3", "Day4", "Day5", "Day6", "Day7", "Total5", "Total10", "Total15", "Total20"})
                RewardItems(s, col);
        int32_t expect = 1;
        for (const auto& p : Rows("BattlePass")) {
            if (p.Id() != expect)
                Error(fmt::format("{}: season-pass levels run 1, 2, 3 ... in file order; this row must be {}", p.Where("ID"), expect));
            // Moves on even after a wrong row, so each row is judged by its position: IDs 1, 2, 4,
            // 5 report the third row (must be 3) and the fourth (must be 4).
            ++expect;
            RewardItems(p, "Reward1", "Key");
            RewardItems(p, "Reward2", "Key");
        }
        for (const auto& d : Rows("DailyShop")) {
            RewardItems(d, "Cost");
            RewardItems(d, "Reward");
        }
        for (const auto& t : Rows("TaskReward")) {
            for (const auto& o : t.Objects("Tasks")) {
                // Each object links a task to an item, so both of its ids are looked up.
                Ref(t, "Tasks", "Task", IntOf(o, "Task"), "task");
                ItemRef(t, "Tasks", IntOf(o, "Id"));
            }
            RewardItems(t, "Rewards");
        }
        Names("Task", "Type", kTaskKinds, "task kind", true);
        Names("Guide", "Key", kGuideKeys, "guide id", false);
        std::set<int32_t> types;
        // Counts distinct types, not rows: many names that share three types still fail.
        for (const auto& r : Rows("RobotName")) types.insert(r.Int("Type"));
        if (Has("RobotName") && types.size() < 4)
            Error(fmt::format("table RobotName, column Type: {} rival types; a race takes its four rivals from four types", types.size()));
        Sounds();
        Attributes("Market", "AttrList", "Key");
        Attributes("HeroMerge", "AttrList", "Key");
        Attributes("Skill", "AttrList", "Key");
        Attributes("Buff", "AttrList", "Key");
    }

    // Column `col` of `table` holds names of `names`, each at most once (and, with `all`, each once).
    void Names(std::string_view table, std::string_view col, std::span<const std::string_view> names, std::string_view what,
               bool all) {
        if (!Has(table)) return;
        std::map<std::string, int32_t> seen;
        for (const auto& r : Rows(table)) {
            std::string n = r.Str(col);
            if (std::find(names.begin(), names.end(), n) == names.end())
                Error(fmt::format("{}: \"{}\" is not a {}", r.Where(col), n, what));
            // emplace keeps the first row that used the name, so the message on a repeat points
            // back to it. A repeated unknown name gets both messages.
            auto [it, fresh] = seen.emplace(n, r.Id());
            if (!fresh) Error(fmt::format("{}: \"{}\" is already the {} of row ID {}", r.Where(col), n, what, it->second));
        }
        if (all)
            for (auto n : names)
                if (!seen.count(std::string(n))) Error(fmt::format("table {}, column {}: no row for the {} \"{}\"", table, col, what, n));
    }

    void Sounds() {
        std::map<std::string, int32_t> names;
        for (const auto& s : Rows("SoundVol")) {
            // Sound names must be unique across the table, and the ID kept here is that of the
            // first row with the name.
            auto [it, fresh] = names.emplace(s.Str("SoundName"), s.Id());
            if (!fresh) Error(fmt::format("{}: \"{}\" is already the sound of row ID {}", s.Where("SoundName"), s.Str("SoundName"), it->second));
            std::string ex = s.Str("ExcludeID");
            // An empty cell or a single 0 means that nothing is excluded.
            if (ex.empty() || ex == "0") continue;
            size_t start = 0;
            for (;;) {
                size_t p = ex.find('_', start);
                std::string piece = ex.substr(start, p == std::string::npos ? std::string::npos : p - start);
                int32_t id = 0;
                auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
                // Unlike RowView::Int this is strict: the whole piece must be a number. "12_15"
                // checks rows 12 and 15, while "12a" and the empty last piece of "12_" are
                // reported. A 0 between other ids is ignored.
                if (ec != std::errc() || end != piece.data() + piece.size())
                    Error(fmt::format("{}: \"{}\" is not a row id (ids are separated by _)", s.Where("ExcludeID"), piece));
                else if (id != 0)
                    Ref(s, "ExcludeID", "SoundVol", id, "sound row");
                if (p == std::string::npos) break;
                start = p + 1;
            }
        }
    }

    void Texts() {
        if (!Has("Lang_EN")) return;
        // Lang_EN is the reference. Each other language table is compared with it both ways, so an
        // extra text and a missing one are both reported.
        std::set<int32_t> en;
        for (const auto& r : Rows("Lang_EN")) en.insert(r.Id());
        for (const auto& [name, rows] : m_rows) {
            // rfind with position 0 matches only at the start of the name, which makes it a prefix
            // test.
            if (name.rfind("Lang_", 0) != 0 || name == "Lang_EN") continue;
            std::set<int32_t> ids;
            for (const auto& r : rows) {
                ids.insert(r.Id());
                if (!en.count(r.Id())) Error(fmt::format("{}: text {} is not in Lang_EN", r.Where("ID"), r.Id()));
            }
            for (int32_t id : en)
                if (!ids.count(id)) Error(fmt::format("table {}, text {}: missing (Lang_EN has it; write the English text where there is no translation)", name, id));
        }
    }

    // Names the client joins into resource paths or sprite lookups.
    void Resources() {
        struct Res {
            std::string_view table, col;
            bool list;
        };
        const Res res[] = {
            {"Chapter", "MapRes", false},        {"Chapter", "MapBg", false},        {"Monster", "ModelRes", false},
            {"Monster", "BehaviourRes", false},  {"Hero", "ModelRes", false},        {"Hero", "BehaviourRes", false},
            {"Hero", "RogueIcon", false},        {"Item", "Icon", false},            {"RougeSkill", "Icon", false},
            {"RougeSkill", "Corner", false},     {"TurnTable", "Icon", false},       {"Card", "Corner", true},
            {"RoleEquipCategory", "Icon", false}, {"RoleEquipCategory", "AdditionIcon1", false},
            {"RoleEquipCategory", "AdditionIcon2", false}, {"RoleEquipCategory", "AdditionIcon3", false},
            {"RoleEquipCategory", "AdditionIcon4", false}, {"SoundVol", "SoundName", false}, {"Rescue", "RescuePic", false},
            {"Rescue", "ThanksPic", false},      {"Rescue", "Icon", false},          {"Market", "Icon", false},
            {"HeroView", "AttackRangePic", false}, {"Skill", "SkillConfigRes", true}, {"Buff", "Effect", false},
        };
        for (const auto& r : res)
            for (const auto& row : Rows(r.table)) {
                std::vector<std::string> names;
                if (r.list) {
                    // List cells are read through Compound directly because their entries are
                    // texts, which Numbers and Objects would drop.
                    json v = row.Compound(r.col);
                    if (v.is_array())
                        for (const auto& e : v)
                            if (e.is_string()) names.push_back(e.get<std::string>());
                } else {
                    names.push_back(row.Str(r.col));
                }
                // Empty names pass, so a row may leave a resource out. A table absent from the set
                // has no rows here and is passed over as well.
                for (const auto& n : names)
                    if (!n.empty() && !engine::ContentPath::IsSafeRelative(n))
                        Error(fmt::format("{}: \"{}\" is not a plain resource name (no \"..\", no absolute path, no backslash)",
                                          row.Where(r.col), n));
            }
    }

    BuildReport& m_report;
    std::map<std::string, std::vector<RowView>> m_rows;
    bool m_ok = true;
};

}  // namespace

// The span refers to a constant array of static lifetime, so callers may keep it.
std::span<const std::string_view> GameDataChecks::TaskKinds() { return kTaskKinds; }
std::span<const std::string_view> GameDataChecks::GuideKeys() { return kGuideKeys; }

bool GameDataChecks::Run(const TableCompiler::TableSet& tables, BuildReport& report) {
    return Checker(tables, report).Run();
}

bool GameDataChecks::NamedSounds(const TableCompiler::TableSet& tables, std::span<const NamedSound> sounds,
                                 BuildReport& report) {
    auto table = std::find_if(tables.begin(), tables.end(), [](const auto& t) { return t.schema.name == "SoundVol"; });
    // Nothing can be compared without the table, and Run already reports it as missing, so this is
    // no second failure.
    if (table == tables.end()) return true;
    std::set<std::string> rows;
    // Reads names through RowView so that schema defaults and non-text cells give the same name
    // here as in the other checks.
    for (const auto& r : table->source.rows) rows.insert(RowView(*table, r).Str("SoundName"));
    bool ok = true;
    for (const NamedSound& s : sounds) {
        // Each missing sound is reported with the place the caller gave for it, and the loop goes
        // on so that one run lists them all.
        if (rows.count(s.name)) continue;
        report.Error(fmt::format("{}: the sound \"{}\" has no row in table SoundVol", s.where, s.name));
        ok = false;
    }
    return ok;
}

}  // namespace contentbuild
