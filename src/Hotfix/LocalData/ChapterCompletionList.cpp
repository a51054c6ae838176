/*
 * Keeps a growing list of chapter entries, turns it into Base64 text and back, and scans it for an
 * unclaimed reward. The decoded bytes are two version bytes, then four bytes per entry in list
 * order. Lookup returns a pointer into the list, through which an entry can be changed in place.
 */
#include "Hotfix/LocalData/ChapterCompletionList.h"

#include "BaseLib/Utils/Logger.h"
#include "Hotfix/LocalData/SerializeUtils.h"
#include "engine/Support/Base64.h"

namespace Hotfix {

ChapterCompletion* ChapterCompletionList::GetByChapterId(int32_t chapterId, bool createWhenNotExist) {
    // The index is unsigned, so it is tested before it is decremented; an empty list skips the
    // loop. If an id occurs twice, the later entry wins.
    for (size_t i = _list.size(); i-- > 0;)
        if (_list[i].ChapterId == chapterId) return &_list[i];
    if (!createWhenNotExist) return nullptr;
    _list.emplace_back(chapterId, 0);
    return &_list.back();
}

std::string ChapterCompletionList::Serialize() const {
    // Sized in full up front because each entry writes at a fixed offset. An empty list still
    // yields the two version bytes.
    std::vector<uint8_t> bytes(VERSION_SIZE + _list.size() * ChapterCompletion::SERIALIZATION_SIZE);
    bytes[0] = MAJOR_VER;
    bytes[1] = MINOR_VER;
    for (size_t i = 0; i < _list.size(); ++i)
        _list[i].Serialize(bytes, VERSION_SIZE + i * ChapterCompletion::SERIALIZATION_SIZE);
    return engine::Base64::Encode(bytes);
}

std::optional<ChapterCompletionList> ChapterCompletionList::Deserialize(std::string_view s) {
    std::optional<std::vector<uint8_t>> bytes = engine::Base64::Decode(s);
    if (!bytes) {
        BaseLib::Logger::LogError("Invalid serialization data: not base64");
        return std::nullopt;
    }
    // Must come before the version check, which reads bytes 0 and 1.
    if (bytes->size() < VERSION_SIZE) {
        BaseLib::Logger::LogError("Invalid serialization data, length: " + std::to_string(bytes->size()));
        return std::nullopt;
    }
    if ((*bytes)[0] != MAJOR_VER || (*bytes)[1] != MINOR_VER) {
        BaseLib::Logger::LogError("Unknown version: " + std::to_string((*bytes)[0]) + "." + std::to_string((*bytes)[1]));
        return std::nullopt;
    }
    ChapterCompletionList list;
    // The division drops an incomplete last entry: 11 bytes give (11 - 2) / 4 = 2 entries, and the
    // final byte is ignored.
    const size_t count = (bytes->size() - VERSION_SIZE) / ChapterCompletion::SERIALIZATION_SIZE;
    for (size_t i = 0; i < count; ++i) {
        const size_t at = VERSION_SIZE + i * ChapterCompletion::SERIALIZATION_SIZE;
        list._list.emplace_back(SerializeUtils::ExtractWordFromBytes(*bytes, at),
                                SerializeUtils::ExtractWordFromBytes(*bytes, at + 2));
    }
    return list;
}

bool ChapterCompletionList::HasChapterCompletionRewards() const {
    for (const ChapterCompletion& c : _list) {
        int state = 0;
        int waves = 0;
        c.GetInfo(state, waves);
        if (state == 3) continue;
        const ChapterCompletion::ScoreRule& rule = c.GetScoreRule();
        // The highest tier reached decides: it is open unless exactly that many tiers are claimed.
        if (waves >= rule.C) return true;
        // For chapter 1 (2, 3, 5), 4 waves land here: state 1 returns true, state 2 moves on to
        // the next entry.
        if (waves >= rule.B) {
            if (state != 2) return true;
        } else if (waves >= rule.A && state != 1) {
            return true;
        }
    }
    return false;
}

}  // namespace Hotfix
