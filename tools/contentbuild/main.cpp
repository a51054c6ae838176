// contentbuild: turns the content sources into the built-in content folder, and makes update
// archives between two builds.
//
//   contentbuild build  --src <content dir> --out <content folder> [--previous <earlier build>]
//                       [--product <name>] [--app-version <version>]
//   contentbuild update --from <earlier build> --to <new build> --out <remote folder> [--product <name>]
//
// The archive password is the setting the client reads (environment variable LB_ARCHIVE_PASSWORD,
// else the built-in default); it is never taken on the command line nor printed.
#include <cstdio>
#include <map>
#include <string>

#include "engine/Platform/Log.h"
#include "tools/contentbuild/lib/BuildReport.h"
#include "tools/contentbuild/lib/ContentBuilder.h"
#include "tools/contentbuild/lib/UpdateArchive.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage:\n"
                 "  contentbuild build  --src <content dir> --out <content folder> [--previous <earlier build>]\n"
                 "                      [--product <name>] [--app-version <version>]\n"
                 "  contentbuild update --from <earlier build> --to <new build> --out <remote folder> [--product <name>]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetMainThread();
    if (argc < 2) return Usage();
    std::string command = argv[1];
    std::map<std::string, std::string> opts;
    for (int i = 2; i < argc; ++i) {
        std::string key = argv[i];
        if (key.rfind("--", 0) != 0 || i + 1 >= argc) return Usage();
        opts[key.substr(2)] = argv[++i];
    }
    auto get = [&](const char* k) {
        auto it = opts.find(k);
        return it == opts.end() ? std::string() : it->second;
    };
    const std::map<std::string, std::string> allowed = {
        {"build", " src out previous product app-version "}, {"update", " from to out product "}};
    auto cmd = allowed.find(command);
    if (cmd == allowed.end()) return Usage();
    for (const auto& [k, v] : opts)
        if (cmd->second.find(" " + k + " ") == std::string::npos) return Usage();
    contentbuild::BuildReport report;
    if (command == "build") {
        if (get("src").empty() || get("out").empty()) return Usage();
        contentbuild::ContentBuilder::Options o;
        o.source = get("src");
        o.output = get("out");
        if (!get("previous").empty()) o.previous = get("previous");
        o.productName = get("product");
        o.appVersion = get("app-version");
        bool ok = contentbuild::ContentBuilder::Build(o, report);
        if (!ok) std::fprintf(stderr, "contentbuild: build failed with %zu error(s)\n", report.Errors().size());
        return ok ? 0 : 1;
    }
    if (command == "update") {
        if (get("from").empty() || get("to").empty() || get("out").empty()) return Usage();
        contentbuild::UpdateArchive::Options o;
        o.from = get("from");
        o.to = get("to");
        o.output = get("out");
        o.productName = get("product");
        bool ok = contentbuild::UpdateArchive::Build(o, report).has_value();
        if (!ok) std::fprintf(stderr, "contentbuild: update archive failed with %zu error(s)\n", report.Errors().size());
        return ok ? 0 : 1;
    }
    return Usage();
}
