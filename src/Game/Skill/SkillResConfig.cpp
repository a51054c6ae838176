/*
 * Reads a skill's resource record from JSON, strictly: each key must be known and hold a text, and
 * the first one that is not refuses the whole record with a logged reason. Keys are matched
 * against a table of member pointers, apart from the bullet kind, which is parsed from its name.
 */
#include "Game/Skill/SkillResConfig.h"

#include <nlohmann/json.hpp>

#include "BaseLib/Utils/Logger.h"
#include "Game/Bullet/BulletKinds.h"

namespace Game {

std::shared_ptr<SkillResConfig> SkillResConfig::Parse(std::string_view json, std::string_view what) {
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // test below catches.
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    auto fail = [&](const std::string& why) -> std::shared_ptr<SkillResConfig> {
        BaseLib::Logger::LogError("SkillResConfig " + std::string(what) + " is refused: " + why);
        return nullptr;
    };
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    auto record = std::make_shared<SkillResConfig>();
    struct Field {
        const char* key;
        std::string SkillResConfig::*member;
    };
    // A new text field needs a row here, or its key is refused as unknown.
    static const Field fields[] = {
        {"attackAudio", &SkillResConfig::attackAudio},       {"hitAudio", &SkillResConfig::hitAudio},
        {"bulletFireRes", &SkillResConfig::bulletFireRes},   {"bulletRes", &SkillResConfig::bulletRes},
        {"bulletHitRes", &SkillResConfig::bulletHitRes},     {"bulletDestroyRes", &SkillResConfig::bulletDestroyRes},
        {"skillEffectRes", &SkillResConfig::skillEffectRes}, {"skillHitRes", &SkillResConfig::skillHitRes},
    };
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "bulletKind") {
            // The type is tested first because get<std::string>() throws on a value that is no
            // string.
            if (!it->is_string() || !BulletKinds::Parse(it->get<std::string>(), record->bulletKind))
                return fail("\"bulletKind\" is not a bullet kind");
            continue;
        }
        const Field* field = nullptr;
        for (const auto& f : fields)
            if (it.key() == f.key) field = &f;
        if (!field) return fail("unknown key \"" + it.key() + "\"");
        if (!it->is_string()) return fail("\"" + it.key() + "\" is not a text");
        (*record).*(field->member) = it->get<std::string>();
    }
    return record;
}

}  // namespace Game
