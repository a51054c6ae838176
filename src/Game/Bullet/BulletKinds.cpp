/*
 * Decides which class of bullet a skill fires and makes it. Of looks for the skill's id in a
 * replaceable table first and falls back to the skill's BulletType; Create turns the resulting
 * number into an object. A new kind needs a case in Create, an entry in kNames to be found by
 * name, and a way to be chosen: a bullet type or a table entry.
 */
#include "Game/Bullet/BulletKinds.h"

#include <array>
#include <string_view>

#include "Game/Bullet/BulletAirship.h"
#include "Game/Bullet/BulletBoomerang.h"
#include "Game/Bullet/BulletData.h"
#include "Game/Bullet/BulletGear.h"
#include "Game/Bullet/BulletLava.h"
#include "Game/Bullet/BulletMine.h"
#include "Game/Bullet/BulletNavalMine.h"
#include "Game/Bullet/BulletNormal.h"
#include "Game/Bullet/BulletNuclear.h"
#include "Game/Bullet/BulletPingPong.h"
#include "Game/Bullet/BulletRollBall.h"
#include "Game/Bullet/BulletSky.h"
#include "Game/Bullet/BulletTornado.h"
#include "Game/Bullet/BulletType.h"
#include "Game/Bullet/BulletWuRenJi.h"
#include "Game/Skill/SkillData.h"

namespace Game {

namespace {

// Pairs of skill id and kind. The list is empty until SetSkillKinds fills it, and until then the
// BulletType alone decides.
std::vector<std::pair<int32_t, int32_t>>& SkillKinds() {
    static std::vector<std::pair<int32_t, int32_t>> kinds;
    return kinds;
}

// The size must match the number of entries: a larger one would compile and add pairs with an
// empty name and kind 0, which Parse would then find for an empty string.
constexpr std::array<std::pair<std::string_view, int32_t>, 13> kNames{{{"normal", BulletKinds::Normal},
                                                                       {"sky", BulletKinds::Sky},
                                                                       {"pingpong", BulletKinds::PingPong},
                                                                       {"rollball", BulletKinds::RollBall},
                                                                       {"navalmine", BulletKinds::NavalMine},
                                                                       {"lava", BulletKinds::Lava},
                                                                       {"tornado", BulletKinds::Tornado},
                                                                       {"drone", BulletKinds::Drone},
                                                                       {"boomerang", BulletKinds::Boomerang},
                                                                       {"mine", BulletKinds::Mine},
                                                                       {"nuclear", BulletKinds::Nuclear},
                                                                       {"gear", BulletKinds::Gear},
                                                                       {"airship", BulletKinds::Airship}}};

}  // namespace

// Three bullet types share the Normal kind. Tornado, Drone, Boomerang, Mine, Nuclear, Gear and
// Airship have no bullet type here, so Of yields them only through the skill table.
int32_t BulletKinds::OfBulletType(int32_t bulletType) {
    switch (bulletType) {
        case BulletType::Normal:
        case BulletType::Salvo:
        case BulletType::Scatter: return Normal;
        case BulletType::SkyTrajectory: return Sky;
        case BulletType::PingPong: return PingPong;
        case BulletType::RollBall: return RollBall;
        case BulletType::NavalMine: return NavalMine;
        case BulletType::Lava: return Lava;
        default: return None;
    }
}

int32_t BulletKinds::Of(const BulletData& data) {
    const SkillDef* def = data.SkillData ? data.SkillData->Def : nullptr;
    if (!def) return None;
    const int32_t chosen = SkillKind(def->ID);
    // The table wins over the record: a skill of type Lava listed with Gear fires a gear. An entry
    // that holds None counts as no entry, so that skill still goes by its BulletType.
    return chosen != None ? chosen : OfBulletType(def->BulletType);
}

// Returns a bare bullet without a record. Shared ownership matters: the gear calls
// shared_from_this when it takes the stage. None and unknown numbers give nullptr.
std::shared_ptr<BulletBase> BulletKinds::Create(int32_t kind) {
    switch (kind) {
        case Normal: return std::make_shared<BulletNormal>();
        case Sky: return std::make_shared<BulletSky>();
        case PingPong: return std::make_shared<BulletPingPong>();
        case RollBall: return std::make_shared<BulletRollBall>();
        case NavalMine: return std::make_shared<BulletNavalMine>();
        case Lava: return std::make_shared<BulletLava>();
        case Tornado: return std::make_shared<BulletTornado>();
        case Drone: return std::make_shared<BulletWuRenJi>();
        case Boomerang: return std::make_shared<BulletBoomerang>();
        case Mine: return std::make_shared<BulletMine>();
        case Nuclear: return std::make_shared<BulletNuclear>();
        case Gear: return std::make_shared<BulletGear>();
        case Airship: return std::make_shared<BulletAirship>();
        default: return nullptr;
    }
}

// The match is exact, including case. On failure `kind` keeps the value the caller put there.
bool BulletKinds::Parse(std::string_view name, int32_t& kind) {
    for (const auto& [n, k] : kNames) {
        if (n != name) continue;
        kind = k;
        return true;
    }
    return false;
}

// Replaces the whole list rather than adding to it; an empty one removes all choices by skill id.
void BulletKinds::SetSkillKinds(std::vector<std::pair<int32_t, int32_t>> kinds) { SkillKinds() = std::move(kinds); }

// Asked once per bullet made: a short list, no allocation.
int32_t BulletKinds::SkillKind(int32_t skillId) {
    // The first match wins: with (7, Gear) before (7, Mine), skill 7 gets the gear.
    for (const auto& [id, kind] : SkillKinds())
        if (id == skillId) return kind;
    return None;
}

}  // namespace Game
