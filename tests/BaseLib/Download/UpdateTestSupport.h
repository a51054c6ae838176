// Shared by the content-update tests: update archives written with libzip the way the content
// build writes them (AES-256 under the archive password), hostile entries included; a content
// server on 127.0.0.1 that serves files from memory, counts requests and can fail on purpose; and a
// frame pump that runs the engine until a condition holds while the server answers.
#pragma once

#include <sys/stat.h>
#include <zip.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BaseLib/AssetBundle/AssetBundleConst.h"
#include "engine/FrameLoop/Application.h"
#include "engine/Net/HttpClient.h"
#include "engine/Routines/Routines.h"
#include "support/LoopbackHttpServer.h"

namespace updatetest {

namespace fs = std::filesystem;

struct ArchiveEntry {
    enum class Kind { File, Folder, Symlink };
    std::string name;
    std::string data;  // a link's target for Symlink
    Kind kind = Kind::File;
};

// Writes the archive; every file entry is encrypted with `password` (the archive password when
// empty) unless `encrypt` is false.
inline void WriteArchive(const fs::path& file, const std::vector<ArchiveEntry>& entries, std::string password = {},
                         bool encrypt = true) {
    if (password.empty()) password = BaseLib::AssetBundleConst::ArchivePassword();
    fs::create_directories(file.parent_path());
    int err = 0;
    zip_t* za = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    for (const auto& e : entries) {
        zip_int64_t idx = -1;
        if (e.kind == ArchiveEntry::Kind::Folder) {
            idx = zip_dir_add(za, e.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            zip_source_t* src = zip_source_buffer(za, e.data.data(), e.data.size(), 0);
            ASSERT_NE(src, nullptr);
            idx = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
            if (idx < 0) zip_source_free(src);
        }
        ASSERT_GE(idx, 0) << e.name << ": " << zip_strerror(za);
        if (e.kind == ArchiveEntry::Kind::Symlink) {
            ASSERT_EQ(zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(idx), 0, ZIP_OPSYS_UNIX,
                                                       static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16),
                      0);
        }
        if (encrypt && e.kind != ArchiveEntry::Kind::Folder) {
            ASSERT_EQ(zip_file_set_encryption(za, static_cast<zip_uint64_t>(idx), ZIP_EM_AES_256, password.c_str()), 0);
        }
    }
    ASSERT_EQ(zip_close(za), 0) << zip_strerror(za);
}

// Every file below `folder`, as archive entries with their relative names.
inline std::vector<ArchiveEntry> EntriesOf(const fs::path& folder) {
    std::vector<ArchiveEntry> out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        out.push_back({e.path().lexically_relative(folder).generic_string(),
                       std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
    }
    return out;
}

// Relative name -> content of every file below `folder` (links shown as "-> target").
inline std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    if (!fs::exists(folder, ec)) return out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        const std::string rel = e.path().lexically_relative(folder).generic_string();
        if (e.is_symlink()) {
            out[rel] = "-> " + fs::read_symlink(e.path()).string();
        } else if (e.is_regular_file()) {
            std::ifstream in(e.path(), std::ios::binary);
            out[rel] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } else {
            out[rel + "/"] = "";
        }
    }
    return out;
}

// Serves files from memory on 127.0.0.1; a path may be set to fail its next n requests (500).
class ContentServer {
public:
    ContentServer() {
        m_server.Server().Get(R"(.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lk(m_mu);
            ++m_requests[req.path];
            ++m_total;
            if (auto f = m_failures.find(req.path); f != m_failures.end() && f->second > 0) {
                --f->second;
                res.status = 500;
                return;
            }
            auto it = m_files.find(req.path);
            if (it == m_files.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        m_server.Start();
    }
    // "http://127.0.0.1:<port>" (no trailing slash).
    std::string BaseUrl() const {
        std::string u = m_server.Url("/");
        u.pop_back();
        return u;
    }
    void Put(const std::string& path, std::string body) {
        std::lock_guard lk(m_mu);
        m_files[path] = std::move(body);
    }
    void PutFile(const std::string& path, const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        Put(path, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    void FailNext(const std::string& path, int count) {
        std::lock_guard lk(m_mu);
        m_failures[path] = count;
    }
    int Requests(const std::string& path) const {
        std::lock_guard lk(m_mu);
        auto it = m_requests.find(path);
        return it == m_requests.end() ? 0 : it->second;
    }
    // Forgets the files, the failures and the counts.
    void Clear() {
        std::lock_guard lk(m_mu);
        m_files.clear();
        m_failures.clear();
        m_requests.clear();
        m_total = 0;
    }
    int TotalRequests() const {
        std::lock_guard lk(m_mu);
        return m_total;
    }

private:
    testsupport::LoopbackHttpServer m_server;
    mutable std::mutex m_mu;
    std::map<std::string, std::string> m_files;
    std::map<std::string, int> m_failures;
    std::map<std::string, int> m_requests;
    int m_total = 0;
};

// Runs frames on the virtual clock until `done` holds; between frames it waits briefly for a
// server reply (real time passes only there). False when it did not hold within `maxFrames`.
template <class F>
bool PumpUntil(F&& done, int maxFrames = 3000) {
    using namespace std::chrono_literals;
    for (int i = 0; i < maxFrames && !done(); ++i) {
        engine::Routines::WaitForWorkers();
        if (engine::HttpClient::Instance().InFlight() > 0) engine::HttpClient::Instance().WaitAndDispatch(20ms);
        engine::Application::RunFrame(engine::Application::kDefaultFrameDelta);
    }
    return done();
}

}  // namespace updatetest
