// rowtypes: writes the client's row types of the tables from the table schemas (RowTypeGenerator);
// the build runs it once per manifest, before it compiles what includes them.
//
//   rowtypes --manifest <RowTypes.json> --schemas <schema folder> --out <include root>
//
// Exits 1, with every problem on standard error naming the schema file and field, when a schema
// asks for what a row type cannot express; nothing is written then.
#include <cstdio>
#include <map>
#include <string>

#include "engine/Platform/Log.h"
#include "tools/contentbuild/lib/BuildReport.h"
#include "tools/contentbuild/lib/RowTypeGenerator.h"

int main(int argc, char** argv) {
    engine::Log::SetMainThread();
    std::map<std::string, std::string> opts;
    for (int i = 1; i + 1 < argc; i += 2) opts[argv[i]] = argv[i + 1];
    if (argc != 7 || !opts.count("--manifest") || !opts.count("--schemas") || !opts.count("--out")) {
        std::fprintf(stderr,
                     "usage: rowtypes --manifest <RowTypes.json> --schemas <schema folder> --out <include root>\n");
        return 2;
    }
    contentbuild::BuildReport report;
    auto files = contentbuild::RowTypeGenerator::Generate(opts["--manifest"], opts["--schemas"], report);
    if (!files || !contentbuild::RowTypeGenerator::Write(*files, opts["--out"], report)) {
        std::fprintf(stderr, "rowtypes: %s failed with %zu error(s)\n", opts["--manifest"].c_str(),
                     report.Errors().size());
        return 1;
    }
    return 0;
}
