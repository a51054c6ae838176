/*
 * Turns content.json and the sources beside it into a finished content folder, in two halves. The
 * first gathers assets into package records, adds compiled tables and figure layouts as in-memory
 * bytes, and checks sounds, duplicate paths, atlases, fonts, layouts and dependencies; problems
 * clear a shared flag, so one run can report many. The second starts only if that flag still
 * holds: it writes packages, manifest, index and version file into a staging folder and swaps that
 * in. Asset records point into buffers that Build owns, which must therefore live until the
 * packages are written.
 */
#include "tools/contentbuild/lib/ContentBuilder.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "BaseLib/AssetBundle/AssetBundleConst.h"
#include "BaseLib/AssetBundle/AssetBundleUtils.h"
#include "BaseLib/AssetBundle/GameAbInfoDic.h"
#include "BaseLib/AssetBundle/ResVersion.h"
#include "engine/Content/ContentManifest.h"
#include "engine/Content/ContentPackageWriter.h"
#include "engine/Content/ContentPath.h"
#include "engine/Platform/Log.h"
#include "engine/UI/FontAsset.h"
#include "engine/UI/SpriteAtlas.h"
#include "Game/Skill/SkillResConfig.h"
#include "tools/contentbuild/lib/AtlasPictures.h"
#include "tools/contentbuild/lib/FileHash.h"
#include "tools/contentbuild/lib/FigureLayouts.h"
#include "tools/contentbuild/lib/GameDataChecks.h"
#include "tools/contentbuild/lib/LayoutChecks.h"
#include "tools/contentbuild/lib/TableCompiler.h"

namespace contentbuild {

namespace fs = std::filesystem;
using nlohmann::json;
using BaseLib::AssetBundleConst;

namespace {

// Where the skill records are (the client reads "Skill/<name>.asset", ResPathUtils).
constexpr std::string_view kSkillRecords = "skill/";

// One asset on its way into a package. The content comes from `bytes` when that is set, otherwise
// from `file`; an atlas with embedded pictures has both, and `bytes` wins when the package is
// written.
struct AssetSource {
    std::string path;  // lower case
    engine::AssetKind kind;
    fs::path file;                   // source file, or empty for in-memory bytes
    // Not owned: points into a deque or the table list held by Build, so those must not move or
    // drop their elements while this record is in use.
    const std::vector<uint8_t>* bytes = nullptr;
    fs::path pictures;               // an atlas's pictures folder (AtlasPictures), or empty
};

// One package as described in content.json. `assets` also receives the compiled tables if this
// package is their target, and the order of the list is the order of writing.
struct PackageSource {
    std::string name;
    std::vector<std::string> dependencies;
    std::vector<AssetSource> assets;
};

// Replaces `out` with the whole file. An empty file succeeds with an empty vector; false means
// that it could not be opened or that reading failed.
bool ReadFile(const fs::path& p, std::vector<uint8_t>& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteFile(const fs::path& p, const void* data, size_t size) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the buffered bytes, so a late failure such as a full disk shows in the
    // stream state only after this call. A failed open also ends up as false, because the stream
    // stays in its failed state.
    out.close();
    return static_cast<bool>(out);
}

// Accepts digits in fields separated by single dots: "7" and "1.0.0" pass; "", ".1", "1.", "1..0"
// and "1.0a" do not. The length of a field and leading zeros are not checked.
bool IsVersion(const std::string& v) {
    if (v.empty() || v.front() == '.' || v.back() == '.') return false;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '.') {
            // Reading one character ahead stays in range, because the first test has already
            // refused a text that ends with a dot.
            if (v[i + 1] == '.') return false;
        } else if (v[i] < '0' || v[i] > '9') {
            return false;
        }
    }
    return true;
}

// An empty prefix must not leave a leading slash: "" with "shop/main" gives "shop/main", while
// "ui" gives "ui/shop/main".
std::string JoinAssetPath(const std::string& prefix, const std::string& rel) {
    if (prefix.empty()) return rel;
    return prefix + "/" + rel;
}

// Adds the figure templates of a "figures" entry (FigureLayouts); their bytes are kept in `generated`.
bool ReadFigures(const json& a, const fs::path& source, const std::string& where, std::vector<AssetSource>& out,
                 std::deque<std::vector<uint8_t>>& generated, BuildReport& report) {
    // A missing field and one that is not a string both come back as an empty text, so the checks
    // below treat them alike.
    auto str = [&](const char* k) {
        auto it = a.find(k);
        return it != a.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const std::string folder = str("figures"), suffix = str("suffix");
    if (!engine::ContentPath::IsSafeRelative(folder) || suffix.empty()) {
        report.Error(fmt::format("{}: \"figures\" needs a folder inside {} and a \"suffix\"", where, source.string()));
        return false;
    }
    auto made = FigureLayouts::FromFolder(source / folder, suffix, str("path"), report);
    if (!made) return false;
    for (auto& m : *made) {
        // A deque keeps references to its elements valid when more are appended at the end, so the
        // address stored in the asset survives later figures. A vector could move its elements
        // while growing and leave the pointer dangling.
        const std::vector<uint8_t>& bytes = generated.emplace_back(std::move(m.bytes));
        out.push_back({m.path, engine::AssetKind::Layout, {}, &bytes, {}});
    }
    return true;
}

// Expands one package's "assets" list into records. A refused entry is reported and skipped while
// the rest are still read, so `out` may hold good entries even when the result is false. The
// caller has already checked that `list` is an array.
bool ReadAssets(const json& list, const fs::path& source, const std::string& package, std::vector<AssetSource>& out,
                std::deque<std::vector<uint8_t>>& generated, BuildReport& report) {
    bool ok = true;
    for (size_t i = 0; i < list.size(); ++i) {
        const json& a = list[i];
        // Messages count entries from 1, so the first element, i = 0, is named "asset 1".
        std::string where = fmt::format("package {}, asset {}", package, i + 1);
        auto str = [&](const char* k) {
            auto it = a.find(k);
            return it != a.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        if (!a.is_object()) {
            report.Error(where + ": not an object");
            ok = false;
            continue;
        }
        // Handled before the kind is looked at, because such an entry needs no "kind": what it
        // yields is stored as layouts.
        if (a.contains("figures")) {
            if (!ReadFigures(a, source, where, out, generated, report)) ok = false;
            continue;
        }
        auto kind = engine::AssetKindFromName(str("kind"));
        // The manifest is made by Build from the package dependencies, so a source entry may not
        // supply one.
        if (!kind || *kind == engine::AssetKind::Manifest) {
            report.Error(fmt::format("{}: unknown kind \"{}\"", where, str("kind")));
            ok = false;
            continue;
        }
        // Only the asset path is lowered: "Text/Welcome" becomes "text/welcome", which lets the
        // later prefix and duplicate tests compare plain texts. The source names keep their case,
        // since a file system may distinguish it.
        std::string path = engine::ContentPath::ToLower(str("path"));
        std::string file = str("file"), folder = str("folder");
        // The two sides are equal when both fields are given and when neither is, so this one test
        // refuses both cases.
        if (file.empty() == folder.empty()) {
            report.Error(where + ": needs either \"file\" or \"folder\"");
            ok = false;
            continue;
        }
        std::string rel = file.empty() ? folder : file;
        if (!engine::ContentPath::IsSafeRelative(rel)) {
            report.Error(fmt::format("{}: refused source \"{}\" (it must stay inside {})", where, rel, source.string()));
            ok = false;
            continue;
        }
        std::error_code ec;
        fs::path pictures;
        if (a.contains("pictures")) {
            const std::string pics = str("pictures");
            // The tests run from left to right, so the disk is asked about the folder only after
            // the name has passed the path check.
            if (*kind != engine::AssetKind::Atlas || !engine::ContentPath::IsSafeRelative(pics) ||
                !fs::is_directory(source / pics, ec)) {
                report.Error(fmt::format("{}: \"pictures\" must name a folder inside {} and belongs to atlases", where,
                                         source.string()));
                ok = false;
                continue;
            }
            pictures = source / pics;
        }
        if (!file.empty()) {
            // A single file needs a complete asset path of its own. For a folder entry the path is
            // only a prefix, may be empty, and is checked after it has been joined with each
            // file's name.
            if (!engine::ContentPath::IsSafeRelative(path)) {
                report.Error(fmt::format("{}: refused asset path \"{}\"", where, path));
                ok = false;
            } else if (!fs::is_regular_file(source / file, ec)) {
                report.Error(fmt::format("{}: no file {}", where, (source / file).string()));
                ok = false;
            } else {
                out.push_back({path, *kind, source / file, nullptr, pictures});
            }
            continue;
        }
        fs::path dir = source / folder;
        if (!fs::is_directory(dir, ec)) {
            report.Error(fmt::format("{}: no folder {}", where, dir.string()));
            ok = false;
            continue;
        }
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            // Names that start with a dot are left out. For a directory the pending descent has to
            // be cancelled here, before the iterator moves on, or the files below it would still
            // be visited.
            if (it->path().filename().string().front() == '.') {
                if (it->is_directory()) it.disable_recursion_pending();
                continue;
            }
            if (it->is_regular_file()) files.push_back(it->path());
        }
        // Directory iteration has no specified order; sorting gives the assets the same order from
        // run to run.
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            // Below a folder with the path "ui", the file shop/Main.json gives "shop/Main" here
            // and "ui/shop/main" after joining and lowering. As the extension is dropped, a.png
            // and a.json in one folder get the same path, which the one-owner check in Build then
            // reports.
            std::string relPath = fs::relative(f, dir).replace_extension().generic_string();
            std::string assetPath = engine::ContentPath::ToLower(JoinAssetPath(path, relPath));
            if (!engine::ContentPath::IsSafeRelative(assetPath)) {
                report.Error(fmt::format("{}: refused asset path \"{}\"", where, assetPath));
                ok = false;
                continue;
            }
            // The files of one folder entry share its kind and, for atlases, its pictures folder.
            out.push_back({assetPath, *kind, f, nullptr, pictures});
        }
    }
    return ok;
}

// Atlases and fonts are read by the client as JSON descriptions: one that the client would refuse
// fails the build.
bool CheckAsset(const AssetSource& a, const std::string& package, BuildReport& report) {
    // Other kinds pass without being opened here.
    if (a.kind != engine::AssetKind::Atlas && a.kind != engine::AssetKind::Font) return true;
    std::vector<uint8_t> bytes;
    if (!ReadFile(a.file, bytes)) {
        report.Error(fmt::format("cannot read {}", a.file.string()));
        return false;
    }
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string error;
    // The parsed object is thrown away; only whether parsing succeeded, and the error text, matter
    // here.
    const bool good = a.kind == engine::AssetKind::Atlas ? engine::SpriteAtlas::Parse(a.path, text, error) != nullptr
                                                         : engine::FontAsset::Parse(a.path, text, error) != nullptr;
    if (!good)
        report.Error(fmt::format("package {}: {} {} ({}) is refused: {}", package, engine::AssetKindName(a.kind), a.path,
                                 a.file.string(), error));
    return good;
}

// Replaces `final` with the finished `staging` folder. An existing `final` is only removed when it
// looks like an earlier build (it holds a version file) or is empty.
bool SwapIn(const fs::path& staging, const fs::path& final, BuildReport& report) {
    std::error_code ec;
    if (fs::exists(final, ec)) {
        // Guards the removal below against deleting a folder that holds something else. A plain
        // file at this place has no version file below it and is not a directory, so it is refused
        // too.
        bool earlier = fs::is_regular_file(final / std::string(AssetBundleConst::VersionFile), ec) ||
                       (fs::is_directory(final, ec) && fs::is_empty(final, ec));
        if (!earlier) {
            report.Error(fmt::format("{} exists and is not an earlier content build; not replaced", final.string()));
            return false;
        }
        fs::remove_all(final, ec);
        if (ec) {
            report.Error(fmt::format("cannot remove {}: {}", final.string(), ec.message()));
            return false;
        }
    }
    // The old folder has to be gone by now, because a directory cannot be renamed onto one that
    // still has content.
    fs::rename(staging, final, ec);
    if (ec) {
        report.Error(fmt::format("cannot move {} to {}: {}", staging.string(), final.string(), ec.message()));
        return false;
    }
    return true;
}

}  // namespace

// Problems with content.json itself, its version or its package list end the build at once, since
// the later steps rest on them. Problems inside packages only clear `ok`, and the checks go on.
bool ContentBuilder::Build(const Options& options, BuildReport& report) {
    // With neither value given, the application settings are left alone; with one given, the other
    // is passed back as it currently stands.
    if (!options.productName.empty() || !options.appVersion.empty())
        AssetBundleConst::SetApplication(
            options.productName.empty() ? AssetBundleConst::ProductName() : options.productName,
            options.appVersion.empty() ? AssetBundleConst::ApplicationVersion() : options.appVersion);

    const fs::path descFile = options.source / "content.json";
    std::vector<uint8_t> descBytes;
    if (!ReadFile(descFile, descBytes)) {
        report.Error(fmt::format("cannot read {}", descFile.string()));
        return false;
    }
    // The last argument turns exceptions off, so malformed text yields a discarded value, which
    // the next test catches.
    json desc = json::parse(descBytes.begin(), descBytes.end(), nullptr, false);
    if (desc.is_discarded() || !desc.is_object()) {
        report.Error(fmt::format("{} is not a JSON object", descFile.string()));
        return false;
    }
    std::string resVersion = desc.contains("resVersion") && desc["resVersion"].is_string()
                                 ? desc["resVersion"].get<std::string>()
                                 : std::string();
    if (!IsVersion(resVersion)) {
        report.Error(fmt::format("{}: \"resVersion\" must be decimal fields separated by \".\"", descFile.string()));
        return false;
    }

    // Packages. Generated assets keep their bytes here until they are written.
    std::deque<std::vector<uint8_t>> generated;
    std::vector<PackageSource> packages;
    std::set<std::string> packageNames;
    auto plist = desc.find("packages");
    if (plist == desc.end() || !plist->is_array()) {
        report.Error(fmt::format("{}: no \"packages\" list", descFile.string()));
        return false;
    }
    // Gathers the outcome of the checks that follow. It is tested once, before the staging folder
    // is made, so a refused build does not touch the output folder.
    bool ok = true;
    for (const auto& p : *plist) {
        PackageSource pkg;
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
            report.Error("a package without a \"name\"");
            ok = false;
            continue;
        }
        pkg.name = p["name"].get<std::string>();
        // The name is inserted only if it passed the first two tests; an insertion that adds
        // nothing means that an earlier package already has it. The manifest's package name is
        // reserved because that package is written to the same folder.
        if (!engine::ContentPath::IsSafeRelative(pkg.name) || pkg.name == engine::ContentManifest::kPackageName ||
            !packageNames.insert(pkg.name).second) {
            report.Error(fmt::format("package name \"{}\" is refused, reserved or used twice", pkg.name));
            ok = false;
            continue;
        }
        if (p.contains("dependencies")) {
            if (!p["dependencies"].is_array()) {
                report.Error(fmt::format("package {}: \"dependencies\" is not a list", pkg.name));
                ok = false;
            } else {
                for (const auto& d : p["dependencies"]) {
                    if (d.is_string()) pkg.dependencies.push_back(d.get<std::string>());
                    else {
                        report.Error(fmt::format("package {}: a dependency is not a name", pkg.name));
                        ok = false;
                    }
                }
            }
        }
        if (p.contains("assets")) {
            if (!p["assets"].is_array()) {
                report.Error(fmt::format("package {}: \"assets\" is not a list", pkg.name));
                ok = false;
            } else if (!ReadAssets(p["assets"], options.source, pkg.name, pkg.assets, generated, report)) {
                ok = false;
            }
        }
        packages.push_back(std::move(pkg));
    }

    // Tables.
    std::vector<TableCompiler::Table> tables;
    std::optional<TableCompiler::TableSet> tableSet;
    // Comes after the packages because the target is looked up among them. Without a "tables"
    // entry nothing is compiled, `tableSet` stays empty, and the sound check below is skipped.
    if (auto t = desc.find("tables"); t != desc.end()) {
        std::string tpkg = t->is_object() && t->contains("package") && (*t)["package"].is_string()
                               ? (*t)["package"].get<std::string>()
                               : std::string();
        std::string tpath = t->is_object() && t->contains("path") && (*t)["path"].is_string()
                                ? engine::ContentPath::ToLower((*t)["path"].get<std::string>())
                                : std::string();
        auto target = std::find_if(packages.begin(), packages.end(), [&](const PackageSource& p) { return p.name == tpkg; });
        if (target == packages.end() || !engine::ContentPath::IsSafeRelative(tpath)) {
            report.Error("\"tables\" needs the \"package\" (one of the packages) and the \"path\" of the tables");
            ok = false;
        } else {
            tableSet = TableCompiler::LoadFolder(options.source / "tables", report);
            // A folder that fails to load gives no set, and compiling is then skipped. If loading
            // succeeds but compiling fails, the set remains and the sound check still runs.
            auto compiled = tableSet ? TableCompiler::CompileSet(*tableSet, report) : std::nullopt;
            if (compiled) {
                tables = std::move(*compiled);
                // The addresses of the table bytes are taken after the move into `tables`, which
                // must not change from here until the packages are written.
                for (const auto& tb : tables)
                    target->assets.push_back({tpath + "/" + engine::ContentPath::ToLower(tb.name), engine::AssetKind::Bytes, {}, &tb.bytes, {}});
            } else {
                ok = false;
            }
        }
    }

    // The sounds the skill records name (read as the client reads them) each have their row of the
    // sound table; a record the client would refuse fails the build as well.
    if (tableSet) {
        std::vector<GameDataChecks::NamedSound> sounds;
        for (const auto& pkg : packages)
            for (const auto& a : pkg.assets) {
                // The rfind call with position 0 tests whether the path starts with the prefix:
                // "skill/fireball" is taken, "ui/skill/fireball" is not. Assets without a source
                // file are left out.
                if (a.kind != engine::AssetKind::Data || a.file.empty() || a.path.rfind(kSkillRecords, 0) != 0) continue;
                std::vector<uint8_t> bytes;
                std::shared_ptr<Game::SkillResConfig> record;
                if (ReadFile(a.file, bytes))
                    record = Game::SkillResConfig::Parse(
                        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), a.path);
                // Also reached when the file could not be read, because `record` is then still
                // null.
                if (!record) {
                    report.Error(fmt::format("package {}: skill record {} ({}) is refused (see the log)", pkg.name, a.path,
                                             a.file.string()));
                    ok = false;
                    continue;
                }
                // An empty name means that the record names no sound there. For the others the
                // text beside the name says which record, file and field it came from, so that a
                // message can point to the source.
                for (const auto& [key, name] : {std::pair{"attackAudio", record->attackAudio}, std::pair{"hitAudio", record->hitAudio}})
                    if (!name.empty())
                        sounds.push_back({name, fmt::format("skill record {} ({}), {}", a.path, a.file.string(), key)});
            }
        if (!GameDataChecks::NamedSounds(*tableSet, sounds, report)) ok = false;
    }

    // Every asset path in one package only.
    std::map<std::string, std::string> owner;
    for (const auto& pkg : packages)
        for (const auto& a : pkg.assets) {
            // emplace leaves an existing entry as it is, so on a clash it->second still names the
            // package that had the path first. The test also catches a path used twice within one
            // package; both names in the message are then the same.
            auto [it, fresh] = owner.emplace(a.path, pkg.name);
            if (!fresh) {
                report.Error(fmt::format("asset {} is in package {} and in package {}", a.path, it->second, pkg.name));
                ok = false;
            }
        }

    // Atlases with pictures are carried with the pictures embedded (kept here until written).
    std::deque<std::vector<uint8_t>> embedded;
    for (auto& pkg : packages)
        for (auto& a : pkg.assets) {
            // Tables and figure layouts have no source file to check and already carry their
            // bytes.
            if (a.file.empty()) continue;
            // The atlas is checked as it stands in the source, before its pictures are embedded.
            if (!CheckAsset(a, pkg.name, report)) {
                ok = false;
                continue;
            }
            if (a.pictures.empty()) continue;
            std::vector<uint8_t> text;
            std::optional<std::vector<uint8_t>> withPictures;
            if (ReadFile(a.file, text))
                withPictures = AtlasPictures::Embed(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()),
                                                    a.pictures, report);
            // Covers both an unreadable atlas file and pictures that could not be embedded.
            if (!withPictures) {
                report.Error(fmt::format("package {}: the pictures of atlas {} are refused", pkg.name, a.path));
                ok = false;
                continue;
            }
            // From here on the record has both a file and bytes, and the writing loop takes the
            // bytes.
            a.bytes = &embedded.emplace_back(std::move(*withPictures));
        }

    // Layouts: what the client would refuse, or would show with a missing sprite, fails the build.
    {
        LayoutChecks layouts(options.source);
        if (!layouts.ReadAtlases(report)) ok = false;
        for (const auto& pkg : packages) {
            std::map<std::string, fs::path> files;
            // Collects only layouts that come from source files; generated figure layouts have no
            // file and do not enter this set.
            for (const auto& a : pkg.assets)
                if (a.kind == engine::AssetKind::Layout && !a.file.empty()) files[a.path] = a.file;
            if (!files.empty() && !layouts.CheckSet(LayoutChecks::Packed(std::move(files)), "package " + pkg.name, report))
                ok = false;
        }
        // The ui folder is checked as a set of its own, whether or not a package lists its files.
        if (auto ui = layouts.UiFolder(); !ui.files.empty() && !layouts.CheckSet(ui, (options.source / "ui").string(), report))
            ok = false;
    }

    engine::ContentManifest::DirectList direct;
    for (const auto& pkg : packages) direct.emplace_back(pkg.name, pkg.dependencies);
    // Attempted even after earlier errors, so that a dependency problem is reported in the same
    // run.
    auto manifest = engine::ContentManifest::FromDirect(direct);
    if (!manifest) {
        report.Error("the package dependencies do not form a valid manifest (see the log)");
        ok = false;
    }
    // The boundary between checking and writing: past this point `manifest` is set, the paths are
    // unique, and a failure returns at once.
    if (!ok) return false;

    // Stays empty when no earlier build is given, so no package finds an old entry. If one is
    // given but its index cannot be read, the build fails rather than going on without it.
    BaseLib::GameAbInfoDic previous;
    if (options.previous) {
        std::vector<uint8_t> prev;
        fs::path prevIndex = *options.previous / std::string(AssetBundleConst::Platform) /
                             std::string(AssetBundleConst::AbAssetsInfoFile);
        // Read before the swap at the end, so the earlier build may be the very folder that this
        // build replaces.
        if (!ReadFile(prevIndex, prev)) {
            report.Error(fmt::format("cannot read the earlier index {}", prevIndex.string()));
            return false;
        }
        previous = BaseLib::AssetBundleUtils::DecodeStringPair(prev);
    }

    // Write into a staging folder next to the final one.
    std::error_code ec;
    const fs::path final = options.output / std::string(AssetBundleConst::Platform);
    // A sibling of the final folder, so the closing rename stays within one directory.
    const fs::path staging = options.output / (std::string(AssetBundleConst::Platform) + ".building");
    // Clears what an interrupted build may have left; otherwise its packages would be carried
    // along into the new folder.
    fs::remove_all(staging, ec);
    fs::create_directories(staging / std::string(AssetBundleConst::AssetsDirectory), ec);
    if (ec) {
        report.Error(fmt::format("cannot create {}: {}", staging.string(), ec.message()));
        return false;
    }
    const fs::path gameRes = staging / std::string(AssetBundleConst::AssetsDirectory);

    BaseLib::GameAbInfoDic index;
    // Hashes and measures the file as it lies on disk, so it must be called after the package has
    // been written. `ec` is shared with the function around it, but file_size resets it on
    // success, so the test below concerns this call.
    auto addToIndex = [&](const std::string& name, const std::vector<std::string>& assets) {
        fs::path file = gameRes / name;
        auto md5 = FileHash::Md5HexOfFile(file);
        auto size = fs::file_size(file, ec);
        if (!md5 || ec) {
            report.Error(fmt::format("cannot read back {}", file.string()));
            return false;
        }
        BaseLib::GameAbInfo info(name, *md5, static_cast<int64_t>(size), resVersion);
        // Equal hashes mean unchanged content: a package first built as 1.0.0 and rebuilt
        // identically under 1.1.0 keeps the FileVer of its earlier entry. A new or changed package
        // keeps what it was constructed with.
        if (const auto* old = previous.Find(name); old && old->AbMd5 == *md5) info.FileVer = old->FileVer;
        for (const auto& a : assets) info.AddFile(a);
        index.Set(std::move(info));
        return true;
    };

    for (const auto& pkg : packages) {
        engine::ContentPackageWriter writer(pkg.name);
        std::vector<std::string> paths;
        for (const auto& a : pkg.assets) {
            std::vector<uint8_t> bytes;
            if (a.bytes) {
                // Copied, because the writer takes its bytes by move while the record only has a
                // read-only pointer to the original.
                bytes = *a.bytes;
            } else if (!ReadFile(a.file, bytes)) {
                report.Error(fmt::format("cannot read {}", a.file.string()));
                return false;
            }
            if (!writer.Add(a.path, a.kind, std::move(bytes))) {
                report.Error(fmt::format("package {}: cannot add {}", pkg.name, a.path));
                return false;
            }
            paths.push_back(a.path);
        }
        // A package name may contain folders; for "ui/common" the folder "ui" has to exist before
        // the file can be written.
        fs::create_directories((gameRes / pkg.name).parent_path(), ec);
        // The order matters: the index entry is made only if the write succeeded, since it reads
        // the written file back.
        if (!writer.Write(gameRes / pkg.name) || !addToIndex(pkg.name, paths)) {
            report.Error(fmt::format("cannot write package {}", pkg.name));
            return false;
        }
    }

    // The manifest becomes a package like the others and gets its own index entry, so it too is
    // covered by hash and size.
    engine::ContentPackageWriter manifestWriter{std::string(engine::ContentManifest::kPackageName)};
    std::string manifestAsset = engine::ContentPath::ToLower(engine::ContentManifest::kAssetName);
    manifestWriter.Add(manifestAsset, engine::AssetKind::Manifest, manifest->Serialize());
    if (!manifestWriter.Write(gameRes / std::string(engine::ContentManifest::kPackageName)) ||
        !addToIndex(std::string(engine::ContentManifest::kPackageName), {manifestAsset})) {
        report.Error("cannot write the manifest package");
        return false;
    }

    // Encoded only now, when the packages and the manifest have their entries; one added later
    // would be missing from the file.
    auto indexBytes = BaseLib::AssetBundleUtils::EncodeStringPair(index);
    BaseLib::ResVersion version;
    version.SetVersion(resVersion);
    std::string versionText = version.SerializeObject();
    // Both files go into the staging folder before the swap. The version file is also the mark by
    // which SwapIn recognises an earlier build next time.
    if (!WriteFile(staging / std::string(AssetBundleConst::AbAssetsInfoFile), indexBytes.data(), indexBytes.size()) ||
        !WriteFile(staging / std::string(AssetBundleConst::VersionFile), versionText.data(), versionText.size())) {
        report.Error(fmt::format("cannot write the version file or the index into {}", staging.string()));
        return false;
    }
    // The last step that can fail; until it runs, the final folder has not been touched.
    if (!SwapIn(staging, final, report)) return false;
    engine::Log::Info(fmt::format("contentbuild: content {} ({} packages, {} tables) built into {}", resVersion,
                                  packages.size(), tables.size(), final.string()));
    return true;
}

}  // namespace contentbuild
