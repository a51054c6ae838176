#include "Hotfix/LocalData/RecordJson.h"

#include "BaseLib/ConfigHelper/ConfigHelper.h"
#include "BaseLib/Utils/Logger.h"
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
}

}  // namespace Hotfix
