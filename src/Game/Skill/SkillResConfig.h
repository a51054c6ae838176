// The resource record of a skill: the sounds and effect or model names one caster's version of the
// skill uses, each empty when the skill has none. Records are data assets
// ("Skill/<name>.asset", kind "data") holding a JSON object with these eight texts:
//   {"attackAudio": "battle/shoot", "hitAudio": "", "bulletFireRes": "", "bulletRes": "bullet_1001",
//    "bulletHitRes": "", "bulletDestroyRes": "", "skillEffectRes": "", "skillHitRes": ""}
// and, optionally, "bulletKind": the name of the bullet class the skill's bullets are made as (see
// BulletKinds::Parse), for the classes no bullet type selects; absent, the bullet type chooses.
// A missing key reads as empty; a key of another type, an unknown bullet kind or any other key fails
// the record. Records are shared, owned by the skill resource pool.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Game {

struct SkillResConfig {
    std::string attackAudio;       // played when the skill fires
    std::string hitAudio;          // played when the skill or its bullet hits
    std::string bulletFireRes;     // muzzle effect at the attack point on each volley
    std::string bulletRes;         // the bullet's model
    std::string bulletHitRes;      // effect where a bullet hits
    std::string bulletDestroyRes;  // effect where a bullet ends
    std::string skillEffectRes;    // the skill's main effect
    std::string skillHitRes;       // hit effect of lasers, lava and airship bullets
    int32_t bulletKind = 0;        // a BulletKinds number; 0 = the bullet type's class

    // The record of the JSON text; nullptr, with an error naming `what`, when the text is not a
    // record of the form above.
    static std::shared_ptr<SkillResConfig> Parse(std::string_view json, std::string_view what);
};

}  // namespace Game
