// The package index in memory: GameAbInfo records keyed by AbName, enumerated in the order they
// were added (the order in which the index is written back).
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "BaseLib/AssetBundle/GameAbInfo.h"

namespace BaseLib {

class GameAbInfoDic {
public:
    // Adds the record, or replaces the one of the same name in its place.
    void Set(GameAbInfo info);
    // Adds the record unless its name is present; false when it was.
    bool Add(GameAbInfo info);
    bool Contains(std::string_view abName) const { return m_index.count(std::string(abName)) != 0; }
    const GameAbInfo* Find(std::string_view abName) const;
    GameAbInfo* Find(std::string_view abName);
    size_t Size() const { return m_items.size(); }
    bool Empty() const { return m_items.empty(); }
    void Clear();

    std::vector<GameAbInfo>::const_iterator begin() const { return m_items.begin(); }
    std::vector<GameAbInfo>::const_iterator end() const { return m_items.end(); }

private:
    std::vector<GameAbInfo> m_items;
    std::unordered_map<std::string, size_t> m_index;
};

}  // namespace BaseLib
