// The game's content checks: what the client's readers take for granted about the game's data
// set and do not check themselves (rows they look up by fixed id, ids one table takes from
// another, lists they index, names they parse). Run by the table compile on a folder that holds
// the game's data set, after every table compiled.
//
// Each problem is one error naming the table, the row (its number and ID) and the column; any
// error fails the build, so such content never reaches the client:
//   - the tables the game reads are present; Global row 1, SignIn row 1, TaskReward rows 1 and 2;
//     hero 2001 (the role hero), monster 1001 (the ordinary monster), rogue cards 3001 (first
//     guide) and 3023 (chapter 4's advertisement unit), items 105 and 106 of type 4;
//   - BattlePass IDs 1, 2, 3 ... in file order; HeroLevel ID = HeroId x 100 + Lv, levels 1 upward
//     without gaps, at most 20, every hero with a level 1;
//   - every id taken from another table exists: chapter waves, replacements, rewards, boxes and
//     fixed rogue choices; wave leaders; reward and cost items everywhere; rogue prerequisites,
//     unit heroes and target skills; task ids of the task rewards; equipment categories and
//     merges; the default worn equipment 10011, 11011, 12011, 13011 in slots 0 to 3; skills of
//     heroes and equipment categories; items of types 2, 3, 4, 5 have their hero, card, reward box
//     or equipment row, and every reward box is an item of type 4;
//   - a chapter with a replacement rate has a replacement list; a chapter's waves are not empty;
//   - monster movement styles are 0 to 5, and a hopping monster (style 2) has a positive height;
//   - lists the readers index are long enough: quality weights and advertisement limits cover
//     every hero and card quality, ItemUnlockChapter has 3 entries, TowerQualityAdd covers every
//     skin a rogue card gives;
//   - RougeSkill's TypeList, IdList and AttrList have equal lengths, ids not 0, targets 1 to 8;
//   - CardFormat rows of unlock type 1 come first; BattleLevel covers the longest battle;
//     RobotName has at least 4 types; SoundVol names are unique and ExcludeID names its rows (and
//     NamedSounds: every sound the content names has its row);
//   - attribute names are the battle's attribute type names (Game::AttributeType);
//   - task types are the nine kinds, each once; guide keys are guide ids, each once;
//   - every resource name is a plain relative name (no "..", no absolute path, no backslash);
//   - every language table has the text ids of Lang_EN.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "tools/contentbuild/lib/BuildReport.h"
#include "tools/contentbuild/lib/TableCompiler.h"

namespace contentbuild {

class GameDataChecks {
public:
    static bool Run(const TableCompiler::TableSet& tables, BuildReport& report);

    // A sound the content names outside the tables (a skill record's attack or hit sound), with
    // where it is named.
    struct NamedSound {
        std::string name;
        std::string where;
    };
    // Each named sound has its row of SoundVol (the sound manager plays no sound without one); one
    // error per sound without a row, naming where it is named. True for a set without SoundVol.
    static bool NamedSounds(const TableCompiler::TableSet& tables, std::span<const NamedSound> sounds,
                            BuildReport& report);

    // The task kinds (TaskModel.TaskEnum) and the guide ids (GuideId, Idle and Over left out), by
    // name.
    static std::span<const std::string_view> TaskKinds();
    static std::span<const std::string_view> GuideKeys();
    // The most levels a hero has.
    static constexpr int kHeroMaxLevel = 20;
};

}  // namespace contentbuild
