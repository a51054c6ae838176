#include "Hotfix/Config/GlobalConfig.h"

#include <fmt/format.h>

#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Config/Global.h"

namespace Hotfix {

std::string GlobalConfig::GetConfigName() const { return kName; }

bool GlobalConfig::Deserialize(std::span<const uint8_t> bytes) {
    Global::Forget();  // the kept row belongs to the rows being replaced
    if (!ConfigTable::Deserialize(bytes)) return false;
    return CheckRowOne();
}

bool GlobalConfig::CheckRowOne() {
    auto fail = [&](std::string message) {
        BaseLib::Logger::LogError(message);
        m_lastError = std::move(message);
        return false;
    };
    const GlobalDef* def = Get(1);
    if (!def) return fail("Config Global: row 1 is missing; the game reads its constants from it");
    auto shortList = [&](const char* column, size_t size, size_t need) {
        return fail(fmt::format("Config Global: row 1 (ID 1), column {}: {} entries, the game reads at least {}", column,
                                size, need));
    };
    struct Need {
        const char* column;
        const std::optional<std::vector<int32_t>>* ints;
        const std::optional<std::vector<float>>* floats;
        size_t need;
    };
    const Need needs[] = {
        {"HeroQualityWeight", &def->HeroQualityWeight, nullptr, 1},
        {"CollectQualityWeight", &def->CollectQualityWeight, nullptr, 1},
        {"ItemUnlockChapter", &def->ItemUnlockChapter, nullptr, kBoosterUnlockEntries},
        {"TowerQualityAdd", nullptr, &def->TowerQualityAdd, 1},
        {"HeroAdFragTimes", &def->HeroAdFragTimes, nullptr, 1},
        {"CardAdFragTimes", &def->CardAdFragTimes, nullptr, 1},
    };
    for (const auto& n : needs) {
        size_t size = n.ints ? (*n.ints ? (*n.ints)->size() : 0) : (*n.floats ? (*n.floats)->size() : 0);
        if (size < n.need) return shortList(n.column, size, n.need);
    }
    return true;
}

}  // namespace Hotfix
