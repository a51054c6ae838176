// Test helper: records every message written to the engine's log while it lives.
#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Platform/Log.h"

namespace BaseLibTest {

// The constructor subscribes to the engine's log and the destructor unsubscribes, so the object's
// lifetime bounds what is recorded. The callback and the queries take the same mutex, which lets
// another thread log while the test reads.
class LogCapture {
public:
    struct Entry {
        engine::LogType type;
        std::string text;
    };

    LogCapture() {
        m_token = engine::Log::Subscribe([this](const std::string& text, const std::string&, engine::LogType type) {
            std::lock_guard lk(m_mu);
            m_entries.push_back({type, text});
        });
    }
    ~LogCapture() { engine::Log::Unsubscribe(m_token); }
    // The subscription holds this object's address and one token; a copy would unsubscribe that
    // token again.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Returns a copy, so the caller can walk it while new messages arrive.
    std::vector<Entry> Entries() const {
        std::lock_guard lk(m_mu);
        return m_entries;
    }
    // Matches the whole text: after "load a" and "load b", CountOf("load") is 0 and
    // CountContaining("load") is 2.
    int CountOf(const std::string& text) const {
        std::lock_guard lk(m_mu);
        return static_cast<int>(
            std::count_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.text == text; }));
    }
    int CountContaining(const std::string& part) const {
        std::lock_guard lk(m_mu);
        return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(),
                                              [&](const Entry& e) { return e.text.find(part) != std::string::npos; }));
    }
    // Error lines that contain `part`.
    int CountErrors(const std::string& part) const {
        std::lock_guard lk(m_mu);
        return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
            return e.type == engine::LogType::Error && e.text.find(part) != std::string::npos;
        }));
    }
    // Takes no lock itself, as CountContaining locks the non-recursive mutex.
    bool Contains(const std::string& part) const { return CountContaining(part) > 0; }
    void Clear() {
        std::lock_guard lk(m_mu);
        m_entries.clear();
    }

private:
    mutable std::mutex m_mu;
    std::vector<Entry> m_entries;
    int m_token = 0;
};

}  // namespace BaseLibTest

namespace testsupport {
using BaseLibTest::LogCapture;
}
