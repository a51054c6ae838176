/*
 * Each event becomes one text line whose bytes are folded into a running hash as it is stored, so
 * the hash depends on the order of events and sees the time only as rounded to two decimals.
 */
#include "tools/battlesim/lib/EventLog.h"

#include <fmt/format.h>

namespace battlesim {

void EventLog::Add(float battleTime, const std::string& event) {
    std::string line = fmt::format("{:.2f} {}", battleTime, event);
    for (unsigned char c : line) {
        m_hash ^= c;
        m_hash *= 1099511628211ull;
    }
    // The newline is hashed but not stored; it marks where a line ends.
    m_hash ^= '\n';
    m_hash *= 1099511628211ull;
    m_lines.push_back(std::move(line));
}

int EventLog::Count(const std::string& event) const {
    int n = 0;
    for (const auto& line : m_lines) {
        auto space = line.find(' ');
        // Plain prefix match: "damage 1" also counts "damage 15".
        if (space != std::string::npos && line.compare(space + 1, event.size(), event) == 0) ++n;
    }
    return n;
}

std::string EventLog::HashText() const { return fmt::format("{:016x}", m_hash); }

void EventLog::Clear() {
    m_lines.clear();
    m_hash = 14695981039346656037ull;
}

}  // namespace battlesim
