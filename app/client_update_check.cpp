// Runs the client against a content server on 127.0.0.1, as a user would meet an update:
//   1. builds a newer content version from the content sources (content build), and the update
//      archive from the built-in content to it, into a remote folder;
//   2. serves the remote folder over http on a free loopback port;
//   3. runs the client with remote content on: it must download and unpack the update, reload and
//      hand over, leaving the new version in its data folder and no archive behind;
//   4. runs it again on the same data folder: it must find itself up to date and hand over;
//   5. runs it, each time on a fresh data folder, against a hostile server: one that never answers
//      for the version file, trickles the archive, or serves an archive or a version file that is
//      wrong. Each time start-up must go on with the content it has (or, for a trickle that
//      recovers, update), say what happened, and keep the data folder as it was.
// Nothing the client writes may hold a control character. Prints "client update check: passed"
// and exits 0 when all holds.
//
//   client_update_check --client <client> --content-src <content dir> --builtin <built content>
#include <zip.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BaseLib/AssetBundle/AssetBundleConst.h"
#include "BaseLib/AssetBundle/AssetBundleUtils.h"
#include "engine/Platform/Log.h"
#include "support/CheckList.h"
#include "support/ChildProcess.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestFiles.h"
#include "tools/contentbuild/lib/ContentBuilder.h"
#include "tools/contentbuild/lib/UpdateArchive.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// "1.0.0" -> "1.0.1".
std::string NextVersion(const std::string& v) {
    size_t dot = v.find_last_of('.');
    std::string head = dot == std::string::npos ? "" : v.substr(0, dot + 1);
    return head + std::to_string(std::stoi(v.substr(dot == std::string::npos ? 0 : dot + 1)) + 1);
}

testsupport::CheckList checks("client update check");
void Expect(bool ok, const std::string& what) { checks.Expect(ok, what); }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

size_t CountOf(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

testsupport::ProcessResult Run(const std::vector<std::string>& args) {
    testsupport::ProcessResult r = testsupport::RunProcess(args);
    std::fwrite(r.err.data(), 1, r.err.size(), stdout);
    std::fwrite(r.out.data(), 1, r.out.size(), stdout);
    std::fflush(stdout);
    Expect(!testsupport::HasControlCharacters(r.All()), "the client's output holds no control character");
    return r;
}

// The entries of the archive, opened with the archive password; empty when it cannot be read.
std::vector<std::pair<std::string, std::string>> ReadArchive(const fs::path& file) {
    std::vector<std::pair<std::string, std::string>> out;
    int err = 0;
    zip_t* za = zip_open(file.c_str(), ZIP_RDONLY, &err);
    if (!za) return out;
    zip_set_default_password(za, BaseLib::AssetBundleConst::ArchivePassword().c_str());
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
        if (zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !f) {
            if (f) zip_fclose(f);
            out.clear();
            break;
        }
        if (std::string_view(st.name).ends_with('/')) {  // a folder: made again by the unpacking
            zip_fclose(f);
            continue;
        }
        std::string data(st.size, '\0');
        const zip_int64_t n = zip_fread(f, data.data(), data.size());
        zip_fclose(f);
        if (n != static_cast<zip_int64_t>(data.size())) {
            out.clear();
            break;
        }
        out.emplace_back(st.name, std::move(data));
    }
    zip_discard(za);
    return out;
}

// Writes the entries as an archive: AES-256 under the archive password, or in the clear.
bool WriteArchive(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& entries, bool encrypt) {
    int err = 0;
    zip_t* za = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) return false;
    const std::string password = BaseLib::AssetBundleConst::ArchivePassword();
    for (const auto& [name, data] : entries) {
        zip_source_t* src = zip_source_buffer(za, data.data(), data.size(), 0);
        const zip_int64_t idx = src ? zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (idx < 0) {
            if (src) zip_source_free(src);
            zip_discard(za);
            return false;
        }
        if (encrypt && zip_file_set_encryption(za, static_cast<zip_uint64_t>(idx), ZIP_EM_AES_256, password.c_str()) != 0) {
            zip_discard(za);
            return false;
        }
    }
    return zip_close(za) == 0;
}

// A content server that misbehaves on purpose. It serves one version file and one archive; it may
// hold the version file without ever answering, or trickle a byte every 100 ms for the first tries
// of the archive. Release ends every held reply.
class HostileServer {
public:
    struct Behaviour {
        std::string versionFile;
        std::string archivePath;  // the address path of the archive
        std::string archive;
        bool holdVersionFile = false;
        int trickleTries = 0;
    };

    HostileServer() {
        m_server.Server().Get(R"(.*)", [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); });
        if (m_server.Bound()) m_server.Start();
    }
    ~HostileServer() {
        Release();
        m_server.Stop();
    }
    bool Bound() const { return m_server.Bound(); }
    std::string Url() const { return m_server.Url("/"); }

    void Set(Behaviour b) {
        std::lock_guard lk(m_mu);
        m_behaviour = std::move(b);
        m_requests.clear();
    }
    int Requests(const std::string& path) {
        std::lock_guard lk(m_mu);
        return m_requests[path];
    }
    void Release() {
        {
            std::lock_guard lk(m_mu);
            ++m_generation;
        }
        m_cv.notify_all();
    }

private:
    void Serve(const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lk(m_mu);
        const int n = ++m_requests[req.path];
        const uint64_t generation = m_generation;
        const Behaviour& b = m_behaviour;
        if (Contains(req.path, "Ver.dis")) {
            if (b.holdVersionFile) {
                m_cv.wait_for(lk, 30s, [&] { return m_generation != generation; });
                res.status = 503;
                return;
            }
            res.set_content(b.versionFile, "application/octet-stream");
        } else if (req.path == b.archivePath) {
            if (n <= b.trickleTries) {
                res.set_chunked_content_provider("application/zip", [this, generation](size_t, httplib::DataSink& sink) {
                    std::unique_lock lock(m_mu);
                    if (m_cv.wait_for(lock, 100ms, [&] { return m_generation != generation; })) return false;
                    lock.unlock();
                    return sink.write("P", 1);
                });
                return;
            }
            res.set_content(b.archive, "application/zip");
        } else {
            res.status = 404;
        }
    }

    testsupport::LoopbackHttpServer m_server;
    std::mutex m_mu;
    std::condition_variable m_cv;
    Behaviour m_behaviour;
    std::map<std::string, int> m_requests;
    uint64_t m_generation = 0;
};

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetMainThread();
    std::map<std::string, std::string> opts;
    for (int i = 1; i + 1 < argc; i += 2) opts[argv[i]] = argv[i + 1];
    const std::string client = opts["--client"], source = opts["--content-src"], builtIn = opts["--builtin"];
    if (client.empty() || source.empty() || builtIn.empty()) {
        std::fprintf(stderr, "usage: client_update_check --client <client> --content-src <dir> --builtin <dir>\n");
        return 2;
    }
    testfiles::TempFolder temp;
    const fs::path dir = temp.Path();

    // 1. The newer content and the archive.
    const fs::path src = dir / "src";
    fs::copy(source, src, fs::copy_options::recursive);
    nlohmann::json desc = nlohmann::json::parse(testfiles::ReadText((src / "content.json").string()));
    const std::string oldVersion = desc["resVersion"].get<std::string>();
    const std::string newVersion = NextVersion(oldVersion);
    desc["resVersion"] = newVersion;
    testfiles::WriteText((src / "content.json").string(), desc.dump(2));
    if (fs::exists(src / "text" / "welcome.txt"))
        testfiles::WriteText((src / "text" / "welcome.txt").string(),
                             testfiles::ReadText((src / "text" / "welcome.txt").string()) + "\nUpdated content.\n");
    contentbuild::BuildReport report;
    contentbuild::ContentBuilder::Options build;
    build.source = src;
    build.output = dir / "v2";
    build.previous = fs::path(builtIn);
    if (!contentbuild::ContentBuilder::Build(build, report)) {
        std::fprintf(stderr, "client update check: the newer content cannot be built\n");
        return 1;
    }
    contentbuild::UpdateArchive::Options update;
    update.from = builtIn;
    update.to = dir / "v2";
    update.output = dir / "remote";
    auto archive = contentbuild::UpdateArchive::Build(update, report);
    if (!archive) {
        std::fprintf(stderr, "client update check: the update archive cannot be built\n");
        return 1;
    }

    // 2. The content server.
    testsupport::LoopbackHttpServer server;
    std::atomic<int> archiveRequests{0}, versionRequests{0};
    const std::string archiveName = archive->filename().string();
    server.Server().set_logger([&](const httplib::Request& req, const httplib::Response&) {
        if (Contains(req.path, archiveName)) ++archiveRequests;
        if (Contains(req.path, "Ver.dis")) ++versionRequests;
    });
    if (!server.Bound() || !server.Server().set_mount_point("/", (dir / "remote").string())) {
        std::fprintf(stderr, "client update check: the content server cannot start\n");
        return 1;
    }
    server.Start();

    const auto clientArgs = [&](const std::string& url, const fs::path& data) {
        return std::vector<std::string>{client,
                                        "--content", builtIn,
                                        "--data", data.string(),
                                        "--set", "useRemoteAssetBundle=true",
                                        "--set", "gameAssetRemoteUrl=" + url,
                                        // Short waits, so that a hostile server costs little time.
                                        "--set", "versionFileTimeOut=1",
                                        "--set", "downloadLowSpeedLimit=1000",
                                        "--set", "downloadLowSpeedTime=1",
                                        "--max-seconds", "20"};
    };
    const std::string handOver = "start-up complete, the program is handed over to the game side";
    const std::string updated = "DownloadMgr.CheckRemote() => 更新完成";
    const std::string upToDate = "DownloadMgr.CheckRemote() => 当前已是最新的资源,不需要更新!";
    const fs::path persistent = dir / "data" / "Android";

    // 3. The update.
    auto first = Run(clientArgs(server.Url("/"), dir / "data"));
    Expect(first.exitCode == 0, "the first run ends with exit code 0");
    Expect(Contains(first.All(), updated), "the first run reports the update");
    Expect(Contains(first.All(), handOver), "the first run hands over");
    Expect(Contains(first.All(), "time-outs: the remote version file 1 s; an archive download 600 s, cut off below "
                                 "1000 bytes/s for 1 s"),
           "the first run states the time-outs in use");
    Expect(archiveRequests.load() == 1, "the archive is downloaded once");
    auto record = BaseLib::AssetBundleUtils::GetFileResVersion(persistent / "Ver.dis");
    Expect(record && record->ResVer == newVersion, "the data folder holds content " + newVersion);
    Expect(fs::exists(persistent / "GameRes" / "GameRes"), "the data folder holds the new manifest");
    Expect(!fs::exists(persistent / archiveName), "the archive is not left behind");
    Expect(!fs::exists(dir / "data" / "Android.unpack") && !fs::exists(dir / "data" / "Android.old"),
           "no staging folder is left behind");

    // 4. Up to date on the next start.
    auto second = Run(clientArgs(server.Url("/"), dir / "data"));
    Expect(second.exitCode == 0, "the second run ends with exit code 0");
    Expect(Contains(second.All(), "PersistentAssets目录下资源版版本是:" + newVersion),
           "the second run starts on the downloaded content");
    Expect(Contains(second.All(), upToDate), "the second run finds itself up to date");
    Expect(Contains(second.All(), handOver), "the second run hands over");
    Expect(archiveRequests.load() == 1, "the second run downloads nothing");
    Expect(versionRequests.load() == 2, "each run reads the remote version file once");
    server.Stop();

    // 5. A hostile server.
    const std::string goodArchive = testfiles::ReadText(archive->string());
    const std::string goodVersionFile = testfiles::ReadText((dir / "remote" / "Android" / "Ver.dis").string());
    const auto entries = ReadArchive(*archive);
    Expect(!entries.empty(), "the update archive reads back");
    // The archive with one changed package altered (its size kept), or with every entry in the clear.
    const auto rewritten = [&](bool alterPackage, bool encrypt) {
        auto changed = entries;
        for (auto& [name, data] : changed)
            if (alterPackage && name.rfind("GameRes/", 0) == 0 && name != "GameRes/GameRes" && !data.empty()) {
                data.back() = static_cast<char>(data.back() ^ 0x5a);
                break;
            }
        const fs::path file = dir / "rewritten.zip";
        Expect(WriteArchive(file, changed, encrypt), "a changed archive can be written");
        return testfiles::ReadText(file.string());
    };
    const auto versionFile = [&](std::function<void(BaseLib::ResVersion&)> change) {
        auto r = BaseLib::ResVersion::DeserializeObject(goodVersionFile);
        if (!r) return std::string();
        change(*r);
        return r->SerializeObject();
    };
    const int64_t archiveSize = static_cast<int64_t>(goodArchive.size());
    // The version file listing an archive of that size.
    const auto listing = [&](const std::string& body) {
        return versionFile([&](BaseLib::ResVersion& r) { r.Zips = {{archiveName, static_cast<int64_t>(body.size())}}; });
    };
    const std::string altered = rewritten(true, true), clear = rewritten(false, false);
    struct Case {
        const char* what;
        HostileServer::Behaviour behaviour;
        bool updates;          // the update goes through in the end
        int archiveRequests;   // archive requests the run makes
        std::vector<std::string> says;
        std::vector<std::string> neverSays{};
    };
    const std::string path = "/Android/" + BaseLib::AssetBundleConst::ApplicationVersion() + "/" + archiveName;
    const std::vector<Case> cases = {
        {"a version file that never comes", {goodVersionFile, path, goodArchive, true, 0}, false, 0,
         {"the remote version file could not be read (time-out 1 s); start-up goes on with the present content"}},
        {"an archive that trickles twice", {goodVersionFile, path, goodArchive, false, 2}, true, 3,
         {"Operation too slow. Less than 1000 bytes/sec transferred the last 1 seconds"}},
        {"an archive whose package does not match its index", {listing(altered), path, altered}, false, 3,
         {"does not match the MD5 of its index line", "cannot be unpacked; the present content stays in use"}},
        {"an archive in the clear", {listing(clear), path, clear}, false, 3, {"is not encrypted with the archive password"}},
        {"an archive shorter than declared",
         {versionFile([&](BaseLib::ResVersion& r) { r.Zips = {{archiveName, archiveSize + 10}}; }), path, goodArchive},
         false, 9, {"bytes, " + std::to_string(archiveSize + 10) + " expected"}},
        {"an archive longer than declared",
         {versionFile([&](BaseLib::ResVersion& r) { r.Zips = {{archiveName, archiveSize - 10}}; }), path, goodArchive},
         false, 9, {"Maximum file size exceeded"}},
        {"a content version that is too long",
         {versionFile([](BaseLib::ResVersion& r) { r.ResVer = "9." + std::string(70, '1'); }), path, goodArchive}, false,
         0, {"the remote content version is refused"}, {upToDate}},
        {"content for a newer application",
         {versionFile([](BaseLib::ResVersion& r) { r.AppVer = "99.0.0\x1b[31m"; }), path, goodArchive}, false, 0,
         {"made for application version 99.0.0\\x1b[31m, newer than this application's"}, {upToDate}},
    };
    HostileServer hostile;
    Expect(hostile.Bound(), "the hostile server starts");
    int n = 0;
    for (const Case& c : cases) {
        std::printf("--- hostile server: %s\n", c.what);
        hostile.Set(c.behaviour);
        const fs::path data = dir / ("hostile-" + std::to_string(n++));
        auto r = Run(clientArgs(hostile.Url(), data));
        hostile.Release();
        const std::string what = std::string("hostile server, ") + c.what + ": ";
        Expect(r.exitCode == 0, what + "start-up goes on (exit code " + std::to_string(r.exitCode) + ")");
        Expect(Contains(r.All(), handOver), what + "the client hands over");
        Expect(hostile.Requests(path) == c.archiveRequests,
               what + std::to_string(hostile.Requests(path)) + " archive requests, expected " +
                   std::to_string(c.archiveRequests));
        for (const std::string& s : c.says) Expect(Contains(r.All(), s), what + "the log says \"" + s + "\"");
        for (const std::string& s : c.neverSays) Expect(!Contains(r.All(), s), what + "the log never says \"" + s + "\"");
        Expect(Contains(r.All(), updated) == c.updates, what + (c.updates ? "the update is made" : "no update is made"));
        const fs::path kept = data / "Android" / "Ver.dis";
        auto keptRecord = fs::exists(kept) ? BaseLib::AssetBundleUtils::GetFileResVersion(kept) : std::nullopt;
        Expect(c.updates ? (keptRecord && keptRecord->ResVer == newVersion) : !fs::exists(kept),
               what + (c.updates ? "the data folder holds the new content" : "the data folder holds no new content"));
        if (c.updates) Expect(CountOf(r.All(), "Operation too slow") >= 2, what + "both trickling tries were cut off");
    }

    if (checks.Failures()) return 1;
    std::printf("client update check: passed (content %s -> %s, %zu hostile servers)\n", oldVersion.c_str(),
                newVersion.c_str(), cases.size());
    return 0;
}
