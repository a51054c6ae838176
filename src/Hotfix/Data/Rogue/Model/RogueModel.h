// The rogue-like upgrade cards of one battle (rows of the table "RougeSkill"): which cards a choice
// offers, applying a taken card to the battle by the targets of its attributes, and the record of
// the cards taken. The battle run (GameModel) initialises it at its set-up and disposes it with
// itself, so every battle starts with a fresh instance and an empty record.
//
// What callers rely on:
// - An offer holds at most three cards, never one card twice nor two cards that add the same hero;
//   it is shorter when the pool runs out, and empty (no dialog opened) when nothing can be drawn -
//   a pool whose weights are all 0 draws nothing.
// - A chapter's fixed triples come first, in order, one per drawn choice of the choice dialog.
// - A taken card is recorded once per application; its unit (an OnceAttr AddUnit attribute) joins
//   the column 0.2 s of real time later, with the unit id, skin and invincibility of that
//   application; the add waits while the run is paused and never reaches a disposed run.
// - A card id without a row, or a row without attributes, is logged ("undefined rogueId:") and
//   changes nothing.
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Game/Data/AttributeMap.h"
#include "Hotfix/Data/Common/RandomSource.h"
#include "Hotfix/Data/Common/RandomWeight.h"
#include "HotfixFramework/Model/ModelBase.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

struct RougeSkillDef;

class RogueModel : public ModelBase<RogueModel> {
public:
    enum class RogueTarget : int32_t {
        Hero = 1,
        Skill = 2,
        Wall = 3,
        HeroTypeAttack = 4,
        HeroTypeRecover = 5,
        AllHero = 6,
        AllMonster = 7,
        OnceAttr = 8,
    };
    static constexpr int32_t kGeneralCard = -1;
    static constexpr int32_t kUnitCard = -2;
    static constexpr int32_t kOffers = 3;
    static constexpr int32_t kAdUnitSkin = 3;
    static constexpr float kUnitDelay = 0.2f;

    using Offers = std::vector<const RougeSkillDef*>;

    // Draws one choice and opens the choice dialog with it (nothing when the offer is empty).
    void PushRogue(bool isFirst);
    Offers RandomRogue(bool onlyUnits, bool isRogueView, bool& isFixRogue);
    void InitRogue(bool onlyUnits);
    void InitRogue(const std::vector<int32_t>& skillList);
    void SelectRogue(const RougeSkillDef& def, bool isInvincible);
    void BuildRouge(int32_t rogueId, bool isInvincible);
    // Three unit cards drawn with putting back, 0.1 s of battle time apart.
    void AddUnits(bool isInvincible);
    RandomWeight<const RougeSkillDef*> GetAdUnitRandom() const;
    static Game::AttributeMap GetRogueAttributes(const RougeSkillDef& def);
    void AddFixRogue() { ++_fixedRogueIdx; }
    const std::vector<int32_t>& GetRougeList() const { return _rogues; }
    std::vector<int32_t> GetSelectRogueList() const { return _rogues; }
    std::map<int32_t, int32_t> GetSelectRogueStars() const;
    // The current pool (nullptr before the first build).
    const RandomWeight<const RougeSkillDef*>* Pool() const { return _rogueRandom.get(); }
    // The generator of the draws; null for the engine's shared one.
    void SetRandomSource(RandomSource* source) { m_random = source; }

protected:
    void OnDispose() override;

private:
    friend ModelBase<RogueModel>;
    RogueModel() = default;

    int32_t TimesTaken(int32_t id) const;
    engine::Task<> AddUnitsRoutine(bool isInvincible);
    engine::Task<> AddUnitLater(int32_t unit, int32_t skin, bool isInvincible);

    std::unique_ptr<RandomWeight<const RougeSkillDef*>> _rogueRandom;
    int32_t _fixedRogueIdx = 0;
    std::vector<int32_t> _rogues;
    int32_t _addUnitId = 0;
    int32_t _addUnitSkin = 1;
    RandomSource* m_random = nullptr;
};

}  // namespace Hotfix
