// Temporary folders and log capture for the content tests.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Platform/Log.h"

namespace contenttest {

// Owns a fresh folder under the system's temporary directory and deletes it with everything inside
// when destroyed.
class TempDir {
public:
    TempDir() {
        // The counter is shared by all instances, so two folders in one process differ, while the
        // process id keeps test programs running side by side apart.
        static std::atomic<int> n{0};
        m_path = std::filesystem::temp_directory_path() /
                 ("lb_content_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        // A process id can be reused, so a folder left by an earlier run is emptied first.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() {
        // The error_code form reports failure without throwing, which a destructor must not do.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& s) const { return m_path / s; }

private:
    std::filesystem::path m_path;
};

class LogCapture {
public:
    LogCapture() {
        // The callback holds this object's address, so the destructor has to unsubscribe it.
        m_token = engine::Log::Subscribe([this](const std::string& text, const std::string&, engine::LogType type) {
            m_lines.push_back({type, text});
        });
    }
    ~LogCapture() { engine::Log::Unsubscribe(m_token); }
    bool Contains(const std::string& part) const {
        for (const auto& l : m_lines)
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }
    bool AnyError() const {
        for (const auto& l : m_lines)
            if (l.type == engine::LogType::Error) return true;
        return false;
    }
    std::string All() const {
        std::string s;
        for (const auto& l : m_lines) s += l.text + "\n";
        return s;
    }

private:
    struct Line {
        engine::LogType type;
        std::string text;
    };
    int m_token = 0;
    std::vector<Line> m_lines;
};

}  // namespace contenttest
