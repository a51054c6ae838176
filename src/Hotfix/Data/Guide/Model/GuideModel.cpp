/*
 * Starts guides, records their end and chains each one to its successor. The CheckGuide overloads
 * all lead to the one taking a key, which tests the row's conditions, makes it current, raises the
 * events and opens the window; EndGuide saves the finished id and may call CheckGuide for the next
 * row. Both sides share _currentGuide and the saved list of finished ids. DoInit has to run first,
 * as it builds the lookups and fetches the saved data.
 */
#include "Hotfix/Data/Guide/Model/GuideModel.h"

#include <algorithm>

#include "Hotfix/Config/GuideConfig.h"
#include "Hotfix/Data/Analytics/Report.h"
#include "Hotfix/Data/Common/DataServices.h"
#include "Hotfix/Data/Guide/Event/GuideEvent.h"
#include "Hotfix/Data/User/Model/UserModel.h"
#include "Hotfix/LocalData/Data/GuideData.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "Hotfix/Stage/StageManager.h"
#include "HotfixFramework/Extensions/StructExtensions.h"

namespace Hotfix {

namespace {

int32_t PlayerLevel() { return UserModel::Instance().GetLevel(); }

void ReportGuide(const char* name, GuideId id) {
    Report::Build(name).AddProperties("guide_id", std::string(GuideIdName(id))).Track();
}

}  // namespace

void GuideModel::DoInit() {
    _guideData = LocalDataManager::Instance().GuideData;
    _guideCfg.clear();
    // The map holds pointers to the table's rows, so they must stay in place while the model uses
    // them. With a duplicate Key, emplace keeps the first row.
    for (const GuideDef& row : GuideConfig::GetDefDic()) _guideCfg.emplace(row.Key, &row);
    _guideIds.clear();
    // Maps row ids to the guides the code knows. A row whose Key is no GuideId gets no entry here
    // but can still start by its key.
    for (GuideId id = StructExtensions::Next(GuideId::Idle); id != GuideId::Over && id != GuideId::Idle;
         id = StructExtensions::Next(id)) {
        auto row = _guideCfg.find(GuideIdName(id));
        if (row != _guideCfg.end()) _guideIds[row->second->ID] = id;
    }
    // Guides that repeat run again on every start of the application at their level.
    const int32_t level = PlayerLevel();
    // Ids without a row stay in the list, as do repeating guides of other levels.
    std::erase_if(_guideData->guides, [level](int32_t id) {
        const GuideDef* row = GuideConfig::Get(id);
        return row && row->Level == level && row->Repeat;
    });
}

bool GuideModel::IsFinished(int32_t id) const {
    return std::find(_guideData->guides.begin(), _guideData->guides.end(), id) != _guideData->guides.end();
}

void GuideModel::CheckGuide(const std::string& key) {
    auto found = _guideCfg.find(key);
    if (found == _guideCfg.end()) return;
    const GuideDef& row = *found->second;
    if (row.Level != PlayerLevel()) return;
    // A list of preceding guides asks for one of them finished (0 stands for "none needed"); an
    // empty list never lets the guide start, no list at all sets no condition.
    if (row.PreGuide) {
        const auto& pre = *row.PreGuide;
        if (!std::any_of(pre.begin(), pre.end(), [this](int32_t id) { return id == 0 || IsFinished(id); })) return;
    }
    if (IsFinished(row.ID)) return;
    // Set before any event goes out, so that listeners asking GetCurrentGuide already see the new
    // guide.
    _currentGuide = row.ID;
    const int32_t rowId = row.ID;  // `row` is not touched after the listeners ran

    const GuideId current = GetCurrentGuide();
    if (current == GuideId::ClickBooster) {
        DispatchEvent(GuideEvent::ShowBoosterView);
        DataServices::Pause();
    } else if (current == GuideId::ClickAdsUnit) {
        DataServices::Pause();
    } else if (current == GuideId::EnterBattleScene) {
        StageManager::Instance().EnterStage(StageType::GameStage, {});
    }
    DispatchEvent(GuideEvent::PreGuideHandle, current);
    DataServices::GuideWindow(rowId);
    ReportGuide("guide_start", GetCurrentGuide());
}

void GuideModel::CheckGuide(GuideId id) { CheckGuide(std::string(GuideIdName(id))); }

void GuideModel::CheckGuide(int32_t id) {
    if (const GuideDef* row = GuideConfig::Get(id)) CheckGuide(row->Key);
}

void GuideModel::EndGuide(int32_t id, bool force) {
    if (!force && (id != _currentGuide || IsFinished(id))) return;
    // A forced end of a finished guide still runs, but the guide is recorded once.
    if (!IsFinished(id)) {
        // Recorded before the Next row is checked, because that row may require this one: if row 5
        // has Next 6 and row 6 has PreGuide {5}, row 6 can start only once 5 is in the list.
        _guideData->guides.push_back(id);
        _guideData->Save();
    }
    ReportGuide("guide_end", GetCurrentGuide());
    DispatchEvent(GuideEvent::EndGuide, _currentGuide);
    if (const GuideDef* row = GuideConfig::Get(id); row && row->Next > 0) CheckGuide(row->Next);
    // Taken from id and not from _currentGuide, which the check of the Next row may have moved on.
    const GuideId ended = ConvertGuideId(id);
    if (ended == GuideId::ClickBooster) DataServices::Resume();
    DispatchEvent(GuideEvent::EndGuideHandle, ended);
}

void GuideModel::EndGuide(GuideId id, bool force) {
    if (const int32_t row = ConvertGuideDefId(id); row != 0) EndGuide(row, force);
}

GuideId GuideModel::GetCurrentGuide() const {
    auto it = _guideIds.find(_currentGuide);
    // The fallback differs from ConvertGuideId: an unmapped current row reads as Over here, an
    // unmapped id as Idle there.
    return it == _guideIds.end() ? GuideId::Over : it->second;
}

GuideId GuideModel::ConvertGuideId(int32_t id) const {
    auto it = _guideIds.find(id);
    return it == _guideIds.end() ? GuideId::Idle : it->second;
}

int32_t GuideModel::ConvertGuideDefId(GuideId id) const {
    for (const auto& [row, guide] : _guideIds)
        if (guide == id) return row;
    return 0;
}

}  // namespace Hotfix
