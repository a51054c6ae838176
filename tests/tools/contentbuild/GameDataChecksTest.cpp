// The game's content checks pass on the default data set and each fails on a small break of it,
// naming the table, the row and the column.
#include "tools/contentbuild/lib/GameDataChecks.h"

#include <functional>

#include <gtest/gtest.h>

#include "engine/Content/ContentTestSupport.h"

namespace {

using contentbuild::BuildReport;
using contentbuild::GameDataChecks;
using contentbuild::TableCompiler;
using nlohmann::json;

// The tables are loaded from disk once and shared by the tests, so this hands out a const
// reference; a test that edits has to copy the set first.
const TableCompiler::TableSet& DefaultSet() {
    // The lambda runs once, on the first call. It reports a failed load with EXPECT because it
    // returns a value, which ASSERT does not allow, and then gives an empty set.
    static const TableCompiler::TableSet set = [] {
        BuildReport report;
        auto s = TableCompiler::LoadFolder(std::filesystem::path(LB_SOURCE_DIR) / "content" / "tables", report);
        EXPECT_TRUE(s) << (report.Errors().empty() ? "" : report.Errors()[0]);
        return s ? *s : TableCompiler::TableSet{};
    }();
    return set;
}

// Edits of a copy of the default data set.
class Edit {
public:
    // Holds a reference and copies nothing: each edit changes the caller's set directly, and that
    // set has to outlive this object.
    explicit Edit(TableCompiler::TableSet& set) : m_set(set) {}
    // Finds a table by its schema name. An unknown name records a test failure but does not stop
    // the test, so some table has to be returned; the first one serves, which needs a set that is
    // not empty.
    TableCompiler::TableData& Table(const std::string& name) {
        for (auto& t : m_set)
            if (t.schema.name == name) return t;
        ADD_FAILURE() << "no table " << name;
        return m_set.front();
    }
    // Scans the cells for an ID equal to the given number and returns the first such row. The
    // reference points into the table's row vector, so adding or removing rows can invalidate it.
    contentbuild::TableSource::Row& Row(const std::string& table, int id) {
        for (auto& r : Table(table).source.rows)
            for (auto& [k, v] : r.cells)
                if (k == "ID" && v == id) return r;
        ADD_FAILURE() << "no row " << id << " in " << table;
        return Table(table).source.rows.front();
    }
    // Overwrites the cell if the row has the column. Setting ID itself is allowed, but from then
    // on the row is found only under its new number: BattlePass row 3 set to 30 no longer answers
    // to 3.
    void Set(const std::string& table, int id, const std::string& col, json value) {
        auto& r = Row(table, id);
        for (auto& [k, v] : r.cells)
            if (k == col) {
                v = std::move(value);
                return;
            }
        // A row may lack a column, for example one made with Add from a few cells; the cell is
        // then appended.
        r.cells.emplace_back(col, std::move(value));
    }
    // Gives every row of the table the same value in one column. Rows are addressed by ID again
    // inside Set, so the IDs have to be unique, or a repeated one would change only its first row.
    void SetAll(const std::string& table, const std::string& col, const json& value) {
        for (auto& r : Table(table).source.rows) {
            int id = 0;
            for (auto& [k, v] : r.cells)
                if (k == "ID") id = v.get<int>();
            Set(table, id, col, value);
        }
    }
    // Deletes one row; the numbers stored in the rows after it are left as they were. With an
    // unknown id Row has already recorded a failure, and the first row is what goes.
    void Remove(const std::string& table, int id) {
        auto& rows = Table(table).source.rows;
        auto& row = Row(table, id);
        // Row returned a reference into this same vector, so its address minus the start of the
        // data is its index: the third row gives 2.
        rows.erase(rows.begin() + (&row - rows.data()));
    }
    void Add(const std::string& table, const json& cells) {
        contentbuild::TableSource::Row r;
        // Numbered one past the current last row, as messages quote it: Hero has seven rows, so
        // the added hero 299 is reported as row 8.
        r.number = static_cast<int>(Table(table).source.rows.size()) + 1;
        for (const auto& [k, v] : cells.items()) r.cells.emplace_back(k, v);
        Table(table).source.rows.push_back(std::move(r));
    }
    // Takes out the whole table, unlike removing its rows. A name that is not in the set is
    // ignored without a failure, so a misspelling shows only in the check that follows.
    void Drop(const std::string& table) {
        std::erase_if(m_set, [&](const auto& t) { return t.schema.name == table; });
    }

private:
    TableCompiler::TableSet& m_set;
};

// Ends each error with a newline, so one search covers the whole report; a search text has to lie
// within a single error.
std::string Joined(const BuildReport& report) {
    std::string s;
    for (const auto& e : report.Errors()) s += e + "\n";
    return s;
}

TEST(GameDataChecksTest, TheDefaultDataSetPasses) {
    BuildReport report;
    EXPECT_TRUE(GameDataChecks::Run(DefaultSet(), report)) << Joined(report);
    EXPECT_TRUE(report.Warnings().empty());
    auto tables = TableCompiler::CompileSet(DefaultSet(), report);
    ASSERT_TRUE(tables) << Joined(report);
    EXPECT_EQ(tables->size(), DefaultSet().size());
}

TEST(GameDataChecksTest, EachCheckFailsOnABrokenDataSet) {
    struct Case {
        const char* what;
        // Makes the break in the case's own copy of the set. Edits other than Drop have to name
        // tables and rows that exist there, or Edit records a failure of its own.
        std::function<void(Edit&)> edit;
        // Searched for as a part of the joined errors. Where it starts at the table it also pins
        // the row number or ID given with it; where it starts later, only the rest is checked.
        const char* message;
    };
    // The numbers in the messages follow from the edits. HeroId 201 at level 3 needs ID 201 x 100
    // + 3 = 20103, so 20113 is refused. The weights 60|30 have two entries, while hero qualities
    // go up to 3. Setting every Exp of BattleLevel to 1 leaves a total of 12 against the 144 a
    // battle can give. Monster 1003 hops with MoveType 2, so a MoveHeight of 0 fails. Task 9 set
    // to SignIn breaks two rules at once, DrawBox left without a row and SignIn present twice, and
    // has a case for each.
    const Case cases[] = {
        {"a table the game reads", [](Edit& e) { e.Drop("Guide"); }, "table Guide: missing; the game reads its rows"},
        {"Global row 1", [](Edit& e) { e.Remove("Global", 1); }, "table Global, row with ID 1: missing"},
        {"SignIn row 1", [](Edit& e) { e.Remove("SignIn", 1); }, "table SignIn, row with ID 1: missing"},
        {"TaskReward row 2", [](Edit& e) { e.Remove("TaskReward", 2); }, "table TaskReward, row with ID 2: missing"},
        {"role hero", [](Edit& e) { e.Remove("Hero", 2001); }, "table Hero, row with ID 2001: missing"},
        {"ordinary monster", [](Edit& e) { e.Remove("Monster", 1001); }, "table Monster, row with ID 1001: missing"},
        {"flat hop", [](Edit& e) { e.Set("Monster", 1003, "MoveHeight", 0); },
         "table Monster, row 3 (ID 1003), column MoveHeight: a hopping monster (MoveType 2) needs a positive height"},
        {"unknown movement", [](Edit& e) { e.Set("Monster", 1002, "MoveType", 6); }, "movement style 6 is not one of 0 to 5"},
        {"first-guide card", [](Edit& e) { e.Remove("RougeSkill", 3001); }, "table RougeSkill, row with ID 3001: missing"},
        {"season-pass ids", [](Edit& e) { e.Set("BattlePass", 3, "ID", 30); },
         "table BattlePass, row 3 (ID 30), column ID: season-pass levels run 1, 2, 3 ... in file order; this row must be 3"},
        {"hero level id", [](Edit& e) { e.Set("HeroLevel", 20103, "ID", 20113); },
         "table HeroLevel, row 13 (ID 20113), column ID: the ID must be HeroId x 100 + Lv = 20103"},
        {"hero level gap", [](Edit& e) { e.Remove("HeroLevel", 20105); }, "table HeroLevel, hero 201, column Lv: level 5 is missing"},
        {"hero level cap", [](Edit& e) { e.Add("HeroLevel", {{"ID", 20121}, {"HeroId", 201}, {"Lv", 21}}); }, "column Lv: level 21 is not 1 to 20"},
        {"hero without levels", [](Edit& e) { e.Add("Hero", {{"ID", 299}, {"Quality", 1}, {"Skill", 1001}}); },
         "table Hero, row 8 (ID 299), column ID: hero 299 has no HeroLevel rows"},
        {"wave plan", [](Edit& e) { e.Set("Chapter", 1, "MonsterRefresh", 99); },
         "table Chapter, row 1 (ID 1), column MonsterRefresh: wave plan 99 is not a row of MonsterRefresh"},
        {"wave leader", [](Edit& e) { e.Set("MonsterRefresh", 1, "Refresh", "1999,0,3,1"); },
         "table MonsterRefresh, row 1 (ID 1), column Refresh: group leader 1999 is not a row of Monster"},
        {"empty waves", [](Edit& e) { e.Set("MonsterRefresh", 2, "Refresh", ""); }, "column Refresh: the wave plan has no monster group"},
        {"waves without monsters", [](Edit& e) { e.Set("MonsterRefresh", 2, "Refresh", "0,0,0,1"); }, "the waves of chapter 2 hold no monster"},
        {"replacement", [](Edit& e) { e.Set("Chapter", 2, "ReplaceList", "1002|4242"); },
         "table Chapter, row 2 (ID 2), column ReplaceList: monster 4242 is not a row of Monster"},
        {"rate without list", [](Edit& e) { e.Set("Chapter", 1, "ReplaceRate", 0.5); },
         "table Chapter, row 1 (ID 1), column ReplaceList: the chapter has a ReplaceRate of 0.5 but no replacement list"},
        {"chapter reward", [](Edit& e) { e.Set("Chapter", 1, "Reward", "1,100|777,1"); }, "column Reward: item 777 is not a row of Item"},
        {"chapter box", [](Edit& e) { e.Set("Chapter", 3, "BoxReward", "1,778,1"); }, "column BoxReward: item 778 is not a row of Item"},
        {"fixed rogue", [](Edit& e) { e.Set("Chapter", 1, "FixRogue", "3002,3003,9999"); },
         "column FixRogue: rogue card 9999 is not a row of RougeSkill"},
        {"box content", [](Edit& e) { e.Set("Rewards", 105, "Reward", "1,100,50|779,1,1"); },
         "table Rewards, row 1 (ID 105), column Reward: item 779 is not a row of Item"},
        {"task of a task reward", [](Edit& e) { e.Set("TaskReward", 1, "Tasks", "42,1,1,1"); }, "column Tasks: task 42 is not a row of Task"},
        {"task reward item", [](Edit& e) { e.Set("TaskReward", 2, "Rewards", "50,780,1"); }, "column Rewards: item 780 is not a row of Item"},
        {"daily-shop price", [](Edit& e) { e.Set("DailyShop", 1, "Cost", "781,200"); }, "column Cost: item 781 is not a row of Item"},
        {"sign-in reward", [](Edit& e) { e.Set("SignIn", 1, "Day3", "782,1"); }, "column Day3: item 782 is not a row of Item"},
        {"season-pass reward", [](Edit& e) { e.Set("BattlePass", 2, "Reward2", "783,1"); }, "column Reward2: item 783 is not a row of Item"},
        {"starting bag", [](Edit& e) { e.Set("Global", 1, "InitialItem", "784,1"); }, "column InitialItem: item 784 is not a row of Item"},
        {"empty stage-shop pool", [](Edit& e) { e.Set("Global", 1, "StageReward2", ""); }, "column StageReward2: the stage-shop pool is empty"},
        {"equipment category", [](Edit& e) { e.Set("RoleEquip", 10012, "Category", 9); }, "column Category: category 9 is not a row of RoleEquipCategory"},
        {"equipment merge", [](Edit& e) { e.Set("RoleEquip", 10012, "MergeId", 10099); }, "column MergeId: merged piece 10099 is not a row of RoleEquip"},
        {"default worn piece", [](Edit& e) { e.Remove("RoleEquip", 11011); },
         "table RoleEquip, row with ID 11011: missing; a new player wears it in slot 1"},
        {"default worn slot", [](Edit& e) { e.Set("RoleEquip", 12011, "Category", 1); },
         "a new player wears 12011 in slot 2, but its category goes into slot 0"},
        {"weapon skill", [](Edit& e) { e.Set("RoleEquipCategory", 1, "Skill", 5555); }, "column Skill: skill 5555 is not a row of Skill"},
        {"hero skill", [](Edit& e) { e.Set("Hero", 201, "Skill", 5556); }, "table Hero, row 2 (ID 201), column Skill: skill 5556 is not a row of Skill"},
        {"reward box type", [](Edit& e) { e.Set("Item", 105, "Type", 1); }, "table Item, row with ID 105: must be a random reward box (type 4)"},
        {"reward box rows", [](Edit& e) { e.Remove("Rewards", 106); }, "item 106 of type 4 is a reward box, but Rewards has no row 106"},
        {"hero item", [](Edit& e) { e.Add("Item", {{"ID", 250}, {"Type", 2}}); }, "item 250 of type 2 is a hero, but Hero has no row 250"},
        {"hero quality weights", [](Edit& e) { e.Set("Global", 1, "HeroQualityWeight", "60|30"); },
         "table Global, row 1 (ID 1), column HeroQualityWeight: 2 entries, every hero quality up to the highest in use needs one (3)"},
        {"card quality weights", [](Edit& e) { e.Set("Global", 1, "CardAdFragTimes", "3|3|2"); }, "column CardAdFragTimes: 3 entries"},
        {"booster chapters", [](Edit& e) { e.Set("Global", 1, "ItemUnlockChapter", "2|3"); },
         "column ItemUnlockChapter: 2 entries; the three battle boosters need one each"},
        {"skin tiers", [](Edit& e) { e.Set("Global", 1, "TowerQualityAdd", "0|0.2"); },
         "column TowerQualityAdd: 2 entries, but rogue cards give skin 3"},
        {"rogue lists", [](Edit& e) { e.Set("RougeSkill", 3002, "TypeList", "6|6"); },
         "table RougeSkill, row 2 (ID 3002), column TypeList: TypeList has 2, IdList 1 and AttrList 1 entries"},
        {"rogue target id", [](Edit& e) { e.Set("RougeSkill", 3003, "IdList", "0"); }, "column IdList: entry 1 is 0"},
        {"rogue target kind", [](Edit& e) { e.Set("RougeSkill", 3003, "TypeList", "9"); }, "column TypeList: target kind 9 is not 1 to 8"},
        {"rogue unit hero", [](Edit& e) { e.Set("RougeSkill", 3001, "AttrList", "AddUnit,999|HeroSkin,1"); },
         "column AttrList: unit hero 999 is not a row of Hero"},
        {"rogue prerequisite", [](Edit& e) { e.Set("RougeSkill", 3004, "PreSkill", 3999); }, "column PreSkill: rogue card 3999"},
        {"rogue owner", [](Edit& e) { e.Set("RougeSkill", 3004, "Skill", 4444); }, "column Skill: 4444 is neither a hero nor the weapon skill"},
        {"card slots", [](Edit& e) { e.Set("CardFormat", 5, "UnLockType", 1); },
         "table CardFormat, row 5 (ID 5), column UnLockType: a slot open from the start comes after a slot that must be unlocked"},
        {"battle levels", [](Edit& e) { e.SetAll("BattleLevel", "Exp", 1); }, "the levels hold 12 experience, the longest battle gives 144"},
        {"rival types", [](Edit& e) { e.SetAll("RobotName", "Type", 1); }, "table RobotName, column Type: 1 rival types"},
        {"attribute name", [](Edit& e) { e.Set("RougeSkill", 3002, "AttrList", "AttackRat,0.1"); },
         "column AttrList: \"AttackRat\" is not the name of a battle attribute type"},
        {"equipment attribute", [](Edit& e) { e.Set("RoleEquip", 10011, "AttrKey", "Atk"); }, "column AttrKey: \"Atk\" is not the name"},
        {"wheel attribute", [](Edit& e) { e.Set("TurnTable", 1, "Attr", "Speed,0.1"); }, "column Attr: \"Speed\" is not the name"},
        {"task kind", [](Edit& e) { e.Set("Task", 9, "Type", "DrawBoxes"); }, "column Type: \"DrawBoxes\" is not a task kind"},
        {"task kind missing", [](Edit& e) { e.Set("Task", 9, "Type", "SignIn"); }, "column Type: no row for the task kind \"DrawBox\""},
        {"task kind twice", [](Edit& e) { e.Set("Task", 9, "Type", "SignIn"); }, "\"SignIn\" is already the task kind of row ID 7"},
        {"guide key", [](Edit& e) { e.Set("Guide", 1, "Key", "EnterBattle"); },
         "table Guide, row 1 (ID 1), column Key: \"EnterBattle\" is not a guide id"},
        {"guide key twice", [](Edit& e) { e.Set("Guide", 2, "Key", "EnterBattleScene"); }, "is already the guide id of row ID 1"},
        {"resource name", [](Edit& e) { e.Set("Chapter", 1, "MapRes", "../Map_1"); },
         "table Chapter, row 1 (ID 1), column MapRes: \"../Map_1\" is not a plain resource name"},
        {"absolute resource", [](Edit& e) { e.Set("Monster", 1001, "ModelRes", "/etc/x"); }, "\"/etc/x\" is not a plain resource name"},
        {"sound exclusions", [](Edit& e) { e.Set("SoundVol", 4, "ExcludeID", "5_x"); }, "column ExcludeID: \"x\" is not a row id"},
        {"sound exclusion row", [](Edit& e) { e.Set("SoundVol", 4, "ExcludeID", "5_77"); }, "column ExcludeID: sound row 77 is not a row of SoundVol"},
        {"translation", [](Edit& e) { e.Remove("Lang_JPN", 3); }, "table Lang_JPN, text 3: missing"},
    };
    for (const auto& c : cases) {
        // Copied anew for every case, so that a break made by one case cannot cause the failure of
        // the next.
        TableCompiler::TableSet set = DefaultSet();
        Edit edit(set);
        c.edit(edit);
        BuildReport report;
        contenttest::LogCapture log;
        // Run has to refuse the set and not merely add a message, so the return value is tested
        // apart from the text.
        EXPECT_FALSE(GameDataChecks::Run(set, report)) << c.what;
        // An edit may trip more than one check; the case asks only that its own message is among
        // the errors.
        EXPECT_NE(Joined(report).find(c.message), std::string::npos) << c.what << ":\n" << Joined(report);
    }
}

// The compile runs the game checks by itself, so a broken set is refused without a separate call
// to Run.
TEST(GameDataChecksTest, TheTableCompileRefusesABrokenDataSet) {
    TableCompiler::TableSet set = DefaultSet();
    Edit(set).Remove("Global", 1);
    BuildReport report;
    contenttest::LogCapture log;
    EXPECT_FALSE(TableCompiler::CompileSet(set, report));
    // Global is still in the set here, only without its row 1; that is enough for the game checks
    // to apply and to refuse.
    EXPECT_NE(Joined(report).find("table Global, row with ID 1: missing"), std::string::npos) << Joined(report);
    // A folder without a Global table is not the game's data set: its tables are only compiled.
    Edit(set).Drop("Global");
    // A new report, so the text printed on a failure holds no error from the compile refused
    // above.
    BuildReport other;
    // The set is otherwise unchanged, so it is the absence of the table that turns the refusal
    // into a success.
    EXPECT_TRUE(TableCompiler::CompileSet(set, other)) << Joined(other);
}

}  // namespace
