// Small helpers of the file-system tests: a temporary folder removed afterwards, whole-file read and
// write, and a log listener that keeps what was logged.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Platform/Log.h"

namespace testfiles {

// Owns one freshly made folder for the length of a scope and deletes it with all its contents at
// the end.
class TempFolder {
public:
    TempFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "lbtest-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X characters, so it needs a writable copy
        // that ends in a zero byte.
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        // On failure m_path stays empty. Callers detect that through Path(), and the destructor
        // then removes nothing.
        if (mkdtemp(buf.data())) m_path = buf.data();
    }
    ~TempFolder() {
        // The error_code form reports a failed removal in ec instead of throwing a
        // filesystem_error out of the destructor.
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    // A copy would delete the same folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

inline void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that can't be opened yields an empty string, the same as an empty file.
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::vector<std::string> FileNames(const std::string& folder) {
    std::vector<std::string> names;
    // The iterator gives names in no fixed order and does not descend into subfolders, so sort
    // before comparing lists.
    for (auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    return names;
}

class LogCapture {
public:
    LogCapture() {
        // The callback holds this, so the object must stay alive until the destructor unsubscribes
        // it.
        m_token = engine::Log::Subscribe([this](const std::string& text, const std::string&, engine::LogType type) {
            std::lock_guard lk(m_mu);
            m_lines.emplace_back(type, text);
        });
    }
    ~LogCapture() { engine::Log::Unsubscribe(m_token); }

    std::vector<std::pair<engine::LogType, std::string>> Lines() const {
        std::lock_guard lk(m_mu);
        return m_lines;
    }
    int Count(engine::LogType type) const {
        int n = 0;
        // Lines() locks m_mu itself and returns a copy. Holding the mutex here as well would
        // deadlock, since std::mutex is not recursive.
        for (auto& l : Lines()) n += l.first == type;
        return n;
    }
    bool Contains(const std::string& part) const {
        for (auto& l : Lines())
            if (l.second.find(part) != std::string::npos) return true;
        return false;
    }

private:
    mutable std::mutex m_mu;
    std::vector<std::pair<engine::LogType, std::string>> m_lines;
    int m_token = 0;
};

}  // namespace testfiles
