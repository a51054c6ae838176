// Runs the client against a content server on 127.0.0.1, as a user would meet an update:
//   1. builds a newer content version from the content sources (content build), and the update
//      archive from the built-in content to it, into a remote folder;
//   2. serves the remote folder over http on a free loopback port;
//   3. runs the client with remote content on: it must download and unpack the update, reload and
//      hand over, leaving the new version in its data folder and no archive behind;
//   4. runs it again on the same data folder: it must find itself up to date and hand over.
// Prints "client update check: passed" and exits 0 when all holds.
//
//   client_update_check --client <client> --content-src <content dir> --builtin <built content>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BaseLib/AssetBundle/AssetBundleUtils.h"
#include "engine/Platform/Log.h"
#include "support/LoopbackHttpServer.h"
#include "tools/contentbuild/lib/ContentBuilder.h"
#include "tools/contentbuild/lib/UpdateArchive.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string output;
};

// Runs the program with its standard output and error captured (and echoed).
RunResult Run(const std::vector<std::string>& args) {
    RunResult r;
    int fds[2];
    if (pipe(fds) != 0) return r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return r;
    }
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) r.output.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::fwrite(r.output.data(), 1, r.output.size(), stdout);
    return r;
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary | std::ios::trunc) << text; }

// "1.0.0" -> "1.0.1".
std::string NextVersion(const std::string& v) {
    size_t dot = v.find_last_of('.');
    std::string head = dot == std::string::npos ? "" : v.substr(0, dot + 1);
    return head + std::to_string(std::stoi(v.substr(dot == std::string::npos ? 0 : dot + 1)) + 1);
}

int failures = 0;
void Expect(bool ok, const std::string& what) {
    if (ok) return;
    std::fprintf(stderr, "client update check: FAILED: %s\n", what.c_str());
    ++failures;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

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

    std::string tmpl = (fs::temp_directory_path() / "lb-update-check-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return 2;
    const fs::path dir = tmpl;
    struct Cleanup {
        fs::path p;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(p, ec);
        }
    } cleanup{dir};

    // 1. The newer content and the archive.
    const fs::path src = dir / "src";
    fs::copy(source, src, fs::copy_options::recursive);
    nlohmann::json desc = nlohmann::json::parse(ReadText(src / "content.json"));
    const std::string oldVersion = desc["resVersion"].get<std::string>();
    const std::string newVersion = NextVersion(oldVersion);
    desc["resVersion"] = newVersion;
    WriteText(src / "content.json", desc.dump(2));
    if (fs::exists(src / "text" / "welcome.txt"))
        WriteText(src / "text" / "welcome.txt", ReadText(src / "text" / "welcome.txt") + "\nUpdated content.\n");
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

    const std::vector<std::string> clientArgs = {client,
                                                 "--content", builtIn,
                                                 "--data", (dir / "data").string(),
                                                 "--set", "useRemoteAssetBundle=true",
                                                 "--set", "gameAssetRemoteUrl=" + server.Url("/"),
                                                 "--max-seconds", "20"};
    const std::string handOver = "start-up complete, the program is handed over to the game side";
    const fs::path persistent = dir / "data" / "Android";

    // 3. The update.
    RunResult first = Run(clientArgs);
    Expect(first.exitCode == 0, "the first run ends with exit code 0");
    Expect(Contains(first.output, "DownloadMgr.CheckRemote() => 更新完成"), "the first run reports the update");
    Expect(Contains(first.output, handOver), "the first run hands over");
    Expect(archiveRequests.load() == 1, "the archive is downloaded once");
    auto record = BaseLib::AssetBundleUtils::GetFileResVersion(persistent / "Ver.dis");
    Expect(record && record->ResVer == newVersion, "the data folder holds content " + newVersion);
    Expect(fs::exists(persistent / "GameRes" / "GameRes"), "the data folder holds the new manifest");
    Expect(!fs::exists(persistent / archiveName), "the archive is not left behind");
    Expect(!fs::exists(dir / "data" / "Android.unpack") && !fs::exists(dir / "data" / "Android.old"),
           "no staging folder is left behind");

    // 4. Up to date on the next start.
    RunResult second = Run(clientArgs);
    Expect(second.exitCode == 0, "the second run ends with exit code 0");
    Expect(Contains(second.output, "PersistentAssets目录下资源版版本是:" + newVersion),
           "the second run starts on the downloaded content");
    Expect(Contains(second.output, "DownloadMgr.CheckRemote() => 当前已是最新的资源,不需要更新!"),
           "the second run finds itself up to date");
    Expect(Contains(second.output, handOver), "the second run hands over");
    Expect(archiveRequests.load() == 1, "the second run downloads nothing");
    Expect(versionRequests.load() == 2, "each run reads the remote version file once");

    server.Stop();
    if (failures) return 1;
    std::printf("client update check: passed (content %s -> %s)\n", oldVersion.c_str(), newVersion.c_str());
    return 0;
}
