// What a harness run saw, one line per event, stamped with the battle time ("12.34 damage 15
// Normal (6.50,0.00,0.00)"), and the FNV-1a 64-bit hash of all lines, so that two runs of one
// scenario with one seed can be compared by a number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace battlesim {

class EventLog {
public:
    void Add(float battleTime, const std::string& event);
    const std::vector<std::string>& Lines() const { return m_lines; }
    // Lines that start (after the time stamp) with `event`.
    int Count(const std::string& event) const;
    uint64_t Hash() const { return m_hash; }
    std::string HashText() const;
    void Clear();

private:
    std::vector<std::string> m_lines;
    uint64_t m_hash = 14695981039346656037ull;
};

}  // namespace battlesim
