// Decides when a guide starts and records when it ends. Each guide is a row of the guide table;
// the code knows them as GuideId, whose names are the rows' Key. A guide starts only at the
// player's top chapter equal to its Level, only when its PreGuide list (when it has one) names a
// finished guide or 0, and only once: finished guides are kept in the saved GuideData.guides and
// never run again, except rows marked Repeat, which are taken out of it again at every start of
// the application at their level. Starting a guide opens the guide window (window 6) on its row.
//
// What callers rely on:
// - GetCurrentGuide is Over until the first guide of the run starts and then the last one started,
//   also after it ended.
// - An unforced end of a guide that is not the current one, or that has finished already, does
//   nothing. A forced end always runs the end, but a guide is recorded as finished once.
// - Ending a guide whose row has a Next checks that guide at once (it may become current) before
//   "GuideEvent.EndGuideHandle" of the ended one.
// - The ClickBooster and ClickAdsUnit guides pause the battle while they run (ClickBooster resumes it
//   when it ends; ClickAdsUnit is resumed by the battle screens). EnterBattleScene enters the game
//   stage.
// Listeners of the events may start or end guides. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Hotfix/Data/Guide/Data/GuideId.h"
#include "HotfixFramework/Model/ModelBase.h"

namespace Hotfix {

struct GuideDef;
class GuideData;

class GuideModel : public ModelBase<GuideModel> {
public:
    void CheckGuide(const std::string& key);
    void CheckGuide(GuideId id);
    void CheckGuide(int32_t id);
    void EndGuide(int32_t id, bool force);
    void EndGuide(GuideId id, bool force);

    GuideId GetCurrentGuide() const;
    // The GuideId of row `id`; Idle when it has none.
    GuideId ConvertGuideId(int32_t id) const;
    // The row id mapped to the guide; 0 when none.
    int32_t ConvertGuideDefId(GuideId id) const;
    bool IsFinished(int32_t id) const;

protected:
    void DoInit() override;

private:
    friend ModelBase<GuideModel>;
    GuideModel() = default;

    std::map<std::string, const GuideDef*> _guideCfg;
    std::map<int32_t, GuideId> _guideIds;
    int32_t _currentGuide = 0;
    GuideData* _guideData = nullptr;
};

}  // namespace Hotfix
