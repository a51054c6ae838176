/*
 * Keeps records in the order they were added, with an index from package name to position for
 * quick lookup.
 */
#include "BaseLib/AssetBundle/GameAbInfoDic.h"

namespace BaseLib {

void GameAbInfoDic::Set(GameAbInfo info) {
    auto it = m_index.find(info.AbName);
    if (it != m_index.end()) {
        // The replacement takes the old record's position, so the order of enumeration does not
        // change.
        m_items[it->second] = std::move(info);
        return;
    }
    m_index.emplace(info.AbName, m_items.size());
    m_items.push_back(std::move(info));
}

bool GameAbInfoDic::Add(GameAbInfo info) {
    if (m_index.count(info.AbName)) return false;
    // The size before the append is the new record's position; the name is read before the move.
    m_index.emplace(info.AbName, m_items.size());
    m_items.push_back(std::move(info));
    return true;
}

const GameAbInfo* GameAbInfoDic::Find(std::string_view abName) const {
    auto it = m_index.find(std::string(abName));
    return it == m_index.end() ? nullptr : &m_items[it->second];
}

GameAbInfo* GameAbInfoDic::Find(std::string_view abName) {
    auto it = m_index.find(std::string(abName));
    return it == m_index.end() ? nullptr : &m_items[it->second];
}

void GameAbInfoDic::Clear() {
    m_items.clear();
    m_index.clear();
}

}  // namespace BaseLib
