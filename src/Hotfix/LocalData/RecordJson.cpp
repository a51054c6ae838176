#include "Hotfix/LocalData/RecordJson.h"

#include <algorithm>
#include <limits>

#include "BaseLib/ConfigHelper/ConfigHelper.h"
#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Data/User/Model/UserModel.h"
#include "Hotfix/LocalData/Data/ServerData.h"
#include "engine/Net/Utf8.h"

namespace Hotfix {

namespace {

// Repairs logged one by one per read; the rest are counted in one closing line, so a record
// broken everywhere cannot flood the log.
constexpr int kLoggedRepairs = 20;

// A day's clip-advertisement counters are indexed by quality: a list in use is padded to cover
// every quality, so that the models never index past its end.
void PadClipList(std::vector<int32_t>& list, size_t qualities, const RecordJson::Path& at,
                 RecordJson::Repairs& repairs) {
    if (list.empty() || list.size() >= qualities) return;
    list.resize(qualities, 0);
    repairs.Add(at, "shorter than the qualities, padded with 0");
}

// A number kept within its sound range: one outside is set to the nearest end, logged.
void KeepWithin(int32_t& value, int32_t lowest, int32_t highest, const RecordJson::Path& at, RecordJson::Repairs& repairs) {
    const int32_t sound = std::clamp(value, lowest, highest);
    if (sound == value) return;
    repairs.Add(at, std::to_string(value) + " is out of its range, now " + std::to_string(sound));
    value = sound;
}

void KeepCountsWithin(std::vector<ItemData>& items, const RecordJson::Path& list, RecordJson::Repairs& repairs) {
    for (size_t i = 0; i < items.size(); ++i) {
        const RecordJson::Path element{&list, nullptr, i};
        const RecordJson::Path num{&element, "Num", 0};
        KeepWithin(items[i].Num, 0, std::numeric_limits<int32_t>::max(), num, repairs);
    }
}

}  // namespace

std::string RecordJson::Path::Text() const {
    std::string text = parent ? parent->Text() : std::string();
    if (key) {
        if (!text.empty()) text += '.';
        text += key;
    } else {
        text += "[" + std::to_string(index) + "]";
    }
    return text;
}

RecordJson::Repairs::~Repairs() {
    if (*m_count > kLoggedRepairs)
        BaseLib::Logger::LogError("ServerData: " + std::to_string(*m_count - kLoggedRepairs) + " more fields repaired");
}

void RecordJson::Repairs::Add(const Path& at, std::string_view why) {
    if (++*m_count <= kLoggedRepairs)
        BaseLib::Logger::LogError("ServerData: " + at.Text() + " repaired: " + std::string(why));
}

void RecordJson::AppendString(std::string& out, std::string_view text) {
    std::string valid;
    if (!engine::Utf8::IsValid(text)) {
        valid.assign(text);
        engine::Utf8::MakeValid(valid);
        text = valid;
    }
    out += '"';
    BaseLib::ConfigHelper::AppendJsonEscaped(out, text);
    out += '"';
}

RecordJson::Outcome RecordJson::ReadDocument(std::string_view text, ServerData& doc) {
    Outcome outcome;
    const nlohmann::json v = nlohmann::json::parse(text, nullptr, false);
    if (v.is_discarded() || !v.is_object()) return outcome;
    outcome.readable = true;
    Repairs repairs(&outcome.repairs);
    Reader reader(v, nullptr, repairs);
    doc.Fields(reader);
    Validate(doc, repairs);
    return outcome;
}

std::string RecordJson::WriteDocument(ServerData& doc) { return Write(doc); }

void RecordJson::Validate(ServerData& doc, Repairs& repairs) {
    const Path tower{nullptr, "TowerData", 0};
    const Path heroClips{&tower, "heroClipAdList", 0};
    PadClipList(doc.TowerData.heroClipAdList, TowerData::kClipAdQualities, heroClips, repairs);
    const Path card{nullptr, "CardData", 0};
    const Path cardClips{&card, "cardClipAdList", 0};
    PadClipList(doc.CardData.cardClipAdList, CardData::kClipAdQualities, cardClips, repairs);

    // Values with a range of their own: chapters count from 1, the win streak is 0 to 3, a race has 0 to 5 levels done, the pass counts its cycles from 1,
    // slot levels from 1, and no count is below 0.
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    UserData& user = doc.UserData;
    const Path userAt{nullptr, "UserData", 0};
    const Path maxLevel{&userAt, "maxLevel", 0};
    KeepWithin(user.maxLevel, 1, kMost, maxLevel, repairs);
    const Path curLevel{&userAt, "curLevel", 0};
    KeepWithin(user.curLevel, 1, kMost, curLevel, repairs);
    const Path combo{&userAt, "comboTimes", 0};
    KeepWithin(user.comboTimes, 0, UserModel::kMaxComboTimes, combo, repairs);
    if (user.racingData) {
        const Path racing{&userAt, "racingData", 0};
        const Path level{&racing, "level", 0};
        KeepWithin(user.racingData->level, 0, UserModel::kRacingLevels, level, repairs);
    }
    if (user.royalPass) {
        const Path pass{&userAt, "royalPass", 0};
        const Path round{&pass, "round", 0};
        KeepWithin(user.royalPass->round, 1, kMost, round, repairs);
        const Path exp{&pass, "exp", 0};
        KeepWithin(user.royalPass->exp, 0, kMost, exp, repairs);
    }
    const Path items{&userAt, "Item", 0};
    KeepCountsWithin(user.Item, items, repairs);
    const Path role{nullptr, "RoleData", 0};
    const Path slots{&role, "slotsLevel", 0};
    for (size_t i = 0; i < doc.RoleData.slotsLevel.size(); ++i) {
        const Path slot{&slots, nullptr, i};
        KeepWithin(doc.RoleData.slotsLevel[i], 1, kMost, slot, repairs);
    }
    const Path equipment{&role, "EquipList", 0};
    KeepCountsWithin(doc.RoleData.EquipList, equipment, repairs);
}

}  // namespace Hotfix
