// The damage-number event of the battle run: one object per run, refilled for every hit the battle
// reports and dispatched whole. Listeners read it during the dispatch only (the next hit
// overwrites it). A listener that shows the number owns the report and gives it back with
// Game::DamageReport::CollectReport; without listeners the run gives it back itself.
#pragma once

#include <string>
#include <utility>

#include "HotfixFramework/Event/BaseEvent.h"
#include "engine/Math/Math.h"

namespace Game {
class DamageReport;
}

namespace Hotfix {

class DamageEvent : public BaseEvent {
public:
    static constexpr const char* NotifyDamage = "DamageEvent.NotifyDamage";

    DamageEvent(std::string name, Game::DamageReport* report, engine::Vector3 position)
        : BaseEvent(std::move(name)), DamageReport(report), Position(position) {}

    void SetData(Game::DamageReport* report, engine::Vector3 position) {
        DamageReport = report;
        Position = position;
    }

    Game::DamageReport* DamageReport = nullptr;
    engine::Vector3 Position;
};

}  // namespace Hotfix
