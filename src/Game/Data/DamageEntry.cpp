/*
 * Builds buff-caused entries; a null buff leaves both pointers null.
 */
#include "Game/Data/DamageEntry.h"

#include "Game/Buff/BuffData.h"

namespace Game {

DamageEntry::DamageEntry(Game::BuffData* buff) : SkillData(buff ? buff->GetSkillData() : nullptr), BuffData(buff) {}

}  // namespace Game
