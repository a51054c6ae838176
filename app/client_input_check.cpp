// Runs the client on bad input, as a new user meets it: a table of command lines, settings and
// damaged built-in content folders. Each run must end with its exit code and a message that names
// what was wrong, a failed start-up must never claim the hand-over, and nothing the client writes
// to the terminal may hold a control character. Prints "client input check: passed" and exits 0
// when all holds.
//
//   client_input_check --client <client> --builtin <built content>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "BaseLib/AssetBundle/AssetBundleUtils.h"
#include "BaseLib/Net/MD5Util.h"
#include "engine/Content/ContentPackage.h"
#include "engine/Content/ContentPackageWriter.h"
#include "engine/Platform/Log.h"
#include "support/CheckList.h"
#include "support/ChildProcess.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// The generator has a fixed seed, so the same `n` gives the same bytes on every run and a failing
// case can be repeated exactly.
std::string RandomBytes(size_t n, bool withEscapes) {
    std::mt19937 gen(7);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(gen() & 0xff);
    // These are exactly 8 bytes (a clear-screen sequence, a bell, a line break and a bar), so the
    // length stays `n`. A client that echoed them raw would fail the control character check in
    // main.
    if (withEscapes && n >= 8) out.replace(0, 8, "\x1b[2J\x07\r\n|");
    return out;
}

// The config package again, with every table whose path holds `part` replaced by a file whose row
// count promises rows that are not there; the index line follows the new file, so only loading
// the table finds the fault.
bool BreakTables(const fs::path& copy, const std::string& part) {
    // Returns false as soon as a step fails; main then reports that the damage could not be made
    // and does not run the client.
    const fs::path file = copy / "GameRes" / "config";
    auto package = engine::ContentPackage::Open(file);
    if (!package) return false;
    engine::ContentPackageWriter writer(package->Name());
    for (const auto& asset : package->Assets()) {
        std::optional<std::vector<uint8_t>> bytes = package->ReadBytes(asset.path);
        if (!bytes) return false;
        // Read as a little-endian count, these four bytes promise 5 rows, and no byte follows
        // them.
        if (asset.path.find(part) != std::string::npos) *bytes = {5, 0, 0, 0};
        if (!writer.Add(asset.path, asset.kind, std::move(*bytes))) return false;
    }
    package.reset();
    // The new package goes to the path the old one was read from, so the reader is let go first;
    // the writer already has the bytes of every asset.
    if (!writer.Write(file)) return false;
    const std::string index = testfiles::ReadText((copy / "ABAssetsInfo.dis").string());
    BaseLib::GameAbInfoDic lines = BaseLib::AssetBundleUtils::DecodeStringPair(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(index.data()), index.size()));
    // The entry is changed in place, and `lines` is encoded again as a whole below, so the other
    // packages keep their index lines.
    BaseLib::GameAbInfo* line = lines.Find("config");
    std::optional<std::string> md5 = BaseLib::MD5Util::MD5File(file.string());
    if (!line || !md5) return false;
    // Hash and size are taken from the rewritten file, after Write. With the old values the index
    // would no longer describe the package, and the client could refuse it before it reached the
    // table.
    line->AbMd5 = *md5;
    line->FileSize = static_cast<int64_t>(fs::file_size(file));
    const std::vector<uint8_t> bytes = BaseLib::AssetBundleUtils::EncodeStringPair(lines);
    testfiles::WriteText((copy / "ABAssetsInfo.dis").string(), std::string(bytes.begin(), bytes.end()));
    return true;
}

// One row of the table in main. Rows are filled by position, so a new field belongs at the end
// with a default, or the existing rows shift.
struct Case {
    const char* what;
    // "{content}", "{data}" and "{dir}" are replaced; with `run` the content, data and deadline
    // options are added.
    std::vector<std::string> args;
    bool run = true;
    // Changes the copy of the built-in content folder (<content>/Android); none: used as built.
    std::function<bool(const fs::path& copy)> damage{};
    // The client uses 1 for a failed start-up and 2 for a refused command line. Any value but 0
    // also turns on the check that no hand-over was claimed.
    int exitCode = 1;
    // Looked for as a part of the output, so log prefixes and further lines around it do not
    // matter.
    std::string says{};  // "{...}" replaced as in args
    // Chooses the stream that is searched; when true, the error output must also be empty.
    bool onStandardOutput = false;
};

// Failures are collected here rather than ending the run, so one bad case does not hide the ones
// after it; main takes its exit code from the count.
testsupport::CheckList checks("client input check");
void Expect(bool ok, const std::string& what) { checks.Expect(ok, what); }

// The search goes on behind each inserted value, so a value that holds its own key cannot loop.
// With "{dir}" as "/tmp/x", "{dir}/none.json" becomes "/tmp/x/none.json" and the search resumes at
// index 6.
std::string Fill(std::string text, const std::map<std::string, std::string>& values) {
    for (const auto& [key, value] : values)
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetMainThread();
    std::map<std::string, std::string> opts;
    // Options come as name and value pairs; a last name without a value is left out, and a
    // repeated option keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2) opts[argv[i]] = argv[i + 1];
    // Looking up a missing option yields an empty string, which the test below turns into the
    // usage message and exit code 2.
    const std::string client = opts["--client"], builtIn = opts["--builtin"];
    if (client.empty() || builtIn.empty()) {
        std::fprintf(stderr, "usage: client_input_check --client <client> --builtin <built content>\n");
        return 2;
    }
    // The returned function runs later, from the case loop, so it holds its own copy of `size`.
    const auto cutConfig = [](size_t size) {
        return [size](const fs::path& copy) {
            fs::resize_file(copy / "GameRes" / "config", size);
            return true;
        };
    };
    // The index is left as it was. 4096 bytes are expected to be refused by their size, while
    // random bytes of the listed size must get as far as the loading of the package. The old size
    // is read before WriteText replaces the file.
    const auto replaceConfig = [](bool sameSize) {
        return [sameSize](const fs::path& copy) {
            const fs::path file = copy / "GameRes" / "config";
            testfiles::WriteText(file.string(), RandomBytes(sameSize ? fs::file_size(file) : 4096, false));
            return true;
        };
    };
    // Must stay word for word what ClientEntry logs in client_main.cpp: it is only ever looked for
    // as absent, so a change of wording there would not show up here.
    const std::string handOver = "start-up complete, the program is handed over to the game side";
    // The expected texts are parts of the client's own messages and change with them. In
    // ParseArguments, "soon" is refused because strtod stops before the end of the text, "-1"
    // because it parses but lies below 0, and "--tour" alone because the battles are still 0.
    const std::vector<Case> cases = {
        {"--help", {"--help"}, false, {}, 0, "usage: client [--help]", true},
        {"an unknown argument", {"--bogus"}, false, {}, 2, "client: unknown argument \"--bogus\""},
        {"an option without its value", {"--data"}, false, {}, 2, "client: the option --data needs a value"},
        {"a deadline that is no number", {"--max-seconds", "soon"}, false, {}, 2,
         "the value of --max-seconds must be a number of seconds above 0, not \"soon\""},
        {"a number of battles out of range", {"--battles", "-1"}, false, {}, 2,
         "the value of --battles must be a number of battles from 0 to 100, not \"-1\""},
        {"a tour without battles", {"--tour"}, false, {}, 2, "client: --tour needs --battles"},
        {"an unknown --set key", {"--set", "nosuchsetting=1"}, true, {}, 2, "--set: unknown setting \"nosuchsetting\""},
        {"--set without a value", {"--set", "openDebug"}, true, {}, 2, "--set needs key=value"},
        {"a settings file that is not there", {"--settings", "{dir}/none.json"}, true, {}, 1,
         "the settings file {dir}/none.json does not exist"},
        {"a settings value of the wrong kind", {"--settings", "{dir}/bad.json"}, true, {}, 1,
         "\"downloadTimeOut\" must be a whole number"},
        {"no content folder", {"--content", "{dir}/nothing"}, true, {}, 1,
         "the built-in content folder {dir}/nothing/Android/ does not exist"},
        {"an empty content folder", {"--content", "{dir}/empty"}, true, {}, 1,
         "the built-in content folder {dir}/empty/Android/ does not exist"},
        {"the config package cut to 100 bytes", {}, true, cutConfig(100), 1,
         "the package {content}/Android/GameRes/config holds 100 bytes"},
        {"the config package replaced by random bytes", {}, true, replaceConfig(false), 1,
         "the package {content}/Android/GameRes/config holds 4096 bytes"},
        {"the config package replaced by random bytes of its own size", {}, true, replaceConfig(true), 1,
         "is listed in the content but cannot be loaded (package file {content}/Android/GameRes/config)"},
        {"a game table that fails to load", {}, true,
         [](const fs::path& copy) { return BreakTables(copy, "/battlelevel"); }, 1,
         "the tables cannot be loaded: Config BattleLevel"},
        {"a language table that fails to load", {}, true, [](const fs::path& copy) { return BreakTables(copy, "/lang_"); },
         1, "could not be read; its rows may be incomplete"},
        {"an unreadable package index", {}, true,
         [](const fs::path& copy) {
             // The index starts with terminal control bytes, so this row also shows whether the
             // client names the bad file without repeating what is in it.
             testfiles::WriteText((copy / "ABAssetsInfo.dis").string(), RandomBytes(3000, true));
             return true;
         },
         1, "the built-in package index {content}/Android/ABAssetsInfo.dis is missing, unreadable or lists no package"},
    };

    for (const Case& c : cases) {
        // Each case gets its own folder and copy of the content, so damage reaches neither the
        // built content nor the next case, and no saved data carries over.
        testfiles::TempFolder dir;
        const fs::path content = fs::path(dir.Path()) / "content";
        fs::copy(builtIn, content, fs::copy_options::recursive);
        // The settings file and the empty folder are made for every case, so rows can name them
        // without a set-up step. "{dir}/none.json" and "{dir}/nothing" stay absent on purpose.
        testfiles::WriteText(dir / "bad.json", R"({"downloadTimeOut": "soon"})");
        fs::create_directories(dir / "empty");
        const std::map<std::string, std::string> values = {
            {"{content}", content.string()}, {"{data}", dir / "data"}, {"{dir}", dir.Path()}};
        // A row without `damage` holds an empty function, which tests as false, and runs on the
        // content as built. If the damage fails, the client is not run, as its result would say
        // nothing about the case.
        if (c.damage && !c.damage(content / "Android")) {
            Expect(false, std::string(c.what) + ": the damaged content cannot be made");
            continue;
        }
        std::vector<std::string> args = {client};
        // A client whose start-up has not ended after 10 seconds gives up with exit code 2, so a
        // row that expects 1 reports it.
        if (c.run) args.insert(args.end(), {"--content", "{content}", "--data", "{data}", "--max-seconds", "10"});
        args.insert(args.end(), c.args.begin(), c.args.end());  // a later --content wins
        for (std::string& a : args) a = Fill(a, values);

        const testsupport::ProcessResult r = testsupport::RunProcess(args);
        // The client prints real paths, so the expected text is filled from the same values as the
        // arguments.
        const std::string says = Fill(c.says, values);
        const std::string& stream = c.onStandardOutput ? r.out : r.err;
        std::printf("--- %s: exit code %d\n", c.what, r.exitCode);
        Expect(r.exitCode == c.exitCode, std::string(c.what) + ": exit code " + std::to_string(r.exitCode) +
                                             ", expected " + std::to_string(c.exitCode));
        Expect(stream.find(says) != std::string::npos,
               std::string(c.what) + ": the " + (c.onStandardOutput ? "output" : "error output") + " says \"" +
                   says + "\"; it was:\n" + r.All());
        if (c.onStandardOutput) Expect(r.err.empty(), std::string(c.what) + ": nothing on the error output");
        // Both streams are searched, as a failed run must not claim the hand-over on either.
        if (c.exitCode != 0) Expect(r.All().find(handOver) == std::string::npos, std::string(c.what) + ": no hand-over");
        Expect(!testsupport::HasControlCharacters(r.All()), std::string(c.what) + ": no control characters");
    }
    // Reached after every case has run; a single failed expectation is enough for exit code 1,
    // without the "passed" line.
    if (checks.Failures()) return 1;
    std::printf("client input check: passed (%zu cases)\n", cases.size());
    return 0;
}
