// The completion of every chapter, written with the version 1.0 layout of SerializeUtils (four
// bytes per chapter, see ChapterCompletion). Nothing of the saved record holds such a text yet; the
// encoding stands on its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Hotfix/LocalData/ChapterCompletion.h"

namespace Hotfix {

class ChapterCompletionList {
public:
    static constexpr uint8_t MAJOR_VER = 1;
    static constexpr uint8_t MINOR_VER = 0;
    static constexpr size_t VERSION_SIZE = 2;

    ChapterCompletionList() { _list.reserve(64); }

    // Searches from the last entry to the first; appends (chapterId, 0) when none is found and
    // `createWhenNotExist` is set. nullptr otherwise. The pointer lives until the next append.
    ChapterCompletion* GetByChapterId(int32_t chapterId, bool createWhenNotExist);
    std::string Serialize() const;
    // none (an error logged: "Invalid serialization data, length: n", "Unknown version: a.b" or a
    // text that is not base64) when the text is not such a list.
    static std::optional<ChapterCompletionList> Deserialize(std::string_view s);
    // Whether some chapter has reached a reward tier that it has not claimed.
    bool HasChapterCompletionRewards() const;

    const std::vector<ChapterCompletion>& Entries() const { return _list; }

private:
    std::vector<ChapterCompletion> _list;
};

}  // namespace Hotfix
