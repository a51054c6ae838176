// Parsing a configuration table of 10,000 rows from its bytes, against reading the same bytes from
// a file. Two row layouts: plain numbers and texts, and the same with list cells (which go through
// ConfigHelper and the JSON reader).
//
// And the default data set (content/tables, compiled as the content build compiles it): loading
// every table the game loads (read the file, then the table's Deserialize), against only reading
// the same files. The goal is loading within 10x the read.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <unistd.h>

#include "BaseLib/ConfigHelper/ConfigHelper.h"
#include "BaseLib/ConfigHelper/ConfigManager.h"
#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Game/Config/AttrListClass.h"
#include "Hotfix/Config/ConfigGenerator.h"
#include "Hotfix/Config/Lang_CNConfig.h"
#include "Hotfix/Config/Lang_ENConfig.h"
#include "Hotfix/Config/Lang_HKConfig.h"
#include "Hotfix/Config/Lang_HNConfig.h"
#include "Hotfix/Config/Lang_JPNConfig.h"
#include "tools/contentbuild/lib/TableCompiler.h"

namespace {

using BaseLib::ByteUtil;
using BaseLib::ConfigHelper;
using Game::AttrListClass;

// Written as the row count at the head of the table and used for the items per second, so both
// stay in step.
constexpr int kRows = 10000;

struct PlainDef {
    int32_t ID = 0, Type = 0, Count = 0;
    float Cd = 0, Damage = 0, Radius = 0;
    std::string Name, Effect, Buffs, Attrs;
    // The reads must keep the order in which TableBytes writes a row: three ints, three floats,
    // four texts. There are no field names or separators in the bytes, so a swapped pair would
    // shift or mix up the columns. The cursor i moves on with each read and is asked about failure
    // once, after the last one.
    bool Parse(std::span<const uint8_t> b, int32_t& i) {
        ID = ByteUtil::ReadSignedInt(b, i);
        Type = ByteUtil::ReadSignedInt(b, i);
        Count = ByteUtil::ReadSignedInt(b, i);
        Cd = ByteUtil::ReadFloat(b, i);
        Damage = ByteUtil::ReadFloat(b, i);
        Radius = ByteUtil::ReadFloat(b, i);
        Name = ByteUtil::ReadString(b, i);
        Effect = ByteUtil::ReadString(b, i);
        Buffs = ByteUtil::ReadString(b, i);
        Attrs = ByteUtil::ReadString(b, i);
        return !ByteUtil::Failed(i);
    }
};

// Reads the same bytes as PlainDef. Only the last two columns differ: they are read as text and
// then turned into lists, so the time between the two parse benchmarks is the cost of the list
// cells.
struct ListDef {
    int32_t ID = 0, Type = 0, Count = 0;
    float Cd = 0, Damage = 0, Radius = 0;
    std::string Name, Effect;
    std::optional<std::vector<int32_t>> Buffs;
    std::optional<std::vector<AttrListClass>> Attrs;
    bool Parse(std::span<const uint8_t> b, int32_t& i) {
        ID = ByteUtil::ReadSignedInt(b, i);
        Type = ByteUtil::ReadSignedInt(b, i);
        Count = ByteUtil::ReadSignedInt(b, i);
        Cd = ByteUtil::ReadFloat(b, i);
        Damage = ByteUtil::ReadFloat(b, i);
        Radius = ByteUtil::ReadFloat(b, i);
        Name = ByteUtil::ReadString(b, i);
        Effect = ByteUtil::ReadString(b, i);
        std::string buffs = ByteUtil::ReadString(b, i);
        std::string attrs = ByteUtil::ReadString(b, i);
        // Checked before the cells are parsed, so that ReadList and ReadMap only see texts that
        // were read in full.
        if (ByteUtil::Failed(i)) return false;
        // For row 0 the first cell is "2000|2100", a list of two ints. The second holds two
        // Key,Value pairs separated by "|". If the first cell fails, the second is not parsed.
        return ConfigHelper::ReadList(buffs, "int", Buffs) && ConfigHelper::ReadMap(attrs, "Key,Value", "string,float", Attrs);
    }
};

class PlainConfig : public BaseLib::ConfigTable<PlainConfig, PlainDef> {
public:
    std::string GetConfigName() const override { return "BenchPlain"; }
};
class ListConfig : public BaseLib::ConfigTable<ListConfig, ListDef> {
public:
    std::string GetConfigName() const override { return "BenchList"; }
};

// Appends the low n bytes of v, lowest byte first: 10000 (0x2710) in 4 bytes becomes 10 27 00 00.
// n must not exceed 4, because shifting a 32-bit value by 32 or more is undefined.
void Put(std::vector<uint8_t>& b, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// A text is a 2-byte length followed by its bytes, without a terminator: "Skill_0" takes 2 + 7
// bytes. The length field holds at most 65535, far above the texts used here.
void PutStr(std::vector<uint8_t>& b, const std::string& s) {
    Put(b, static_cast<uint32_t>(s.size()), 2);
    b.insert(b.end(), s.begin(), s.end());
}

// Built once on the first call and then shared by the file and both parse benchmarks, so they all
// work on identical input. With 10,000 rows it comes to 928,894 bytes: the 4-byte count, then 90
// to 93 bytes per row depending on the digits in the name.
const std::vector<uint8_t>& TableBytes() {
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> b;
        Put(b, kRows, 4);
        for (int r = 0; r < kRows; ++r) {
            Put(b, static_cast<uint32_t>(1000 + r), 4);
            Put(b, static_cast<uint32_t>(r % 5 + 1), 4);
            Put(b, 3, 4);
            // Floats are stored as their raw bit pattern through the same byte order as the ints,
            // so no rounding through text takes place.
            Put(b, std::bit_cast<uint32_t>(1.25f), 4);
            Put(b, std::bit_cast<uint32_t>(0.8f), 4);
            Put(b, std::bit_cast<uint32_t>(1.5f), 4);
            PutStr(b, "Skill_" + std::to_string(r));
            PutStr(b, "Effect_Fire_Big");
            // The ids vary by row so that the cells are not all the same text: row 57 gives
            // "2007|2101".
            PutStr(b, std::to_string(2000 + r % 50) + "|" + std::to_string(2100 + r % 7));
            PutStr(b, "Attack,0.5|CriticalRate,10%");
        }
        return b;
    }();
    return bytes;
}

// Writes the table to a temporary file on first use. The process id in the name keeps two runs at
// the same time from overwriting each other's file. The stream closes when the lambda returns, so
// the file is complete before a caller can open it.
const std::filesystem::path& TableFile() {
    static const std::filesystem::path file = [] {
        auto p = std::filesystem::temp_directory_path() / ("lb_bench_table_" + std::to_string(::getpid()) + ".bytes");
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(TableBytes().data()), static_cast<std::streamsize>(TableBytes().size()));
        std::atexit([] { std::remove(TableFile().c_str()); });
        return p;
    }();
    return file;
}

void BM_ReadTableFileFromDisk(benchmark::State& state) {
    // Fetched outside the loop so that building and writing the table is not timed.
    const auto& file = TableFile();
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        // Opening the file, asking its size and zero-filling a new buffer are all part of the
        // measured time. The file was written by this process, so the system will usually serve it
        // from its cache.
        std::vector<uint8_t> bytes(std::filesystem::file_size(file));
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(TableBytes().size()));
}
BENCHMARK(BM_ReadTableFileFromDisk)->Unit(benchmark::kMicrosecond);

void BM_ParsePlainTableFromBytes(benchmark::State& state) {
    // One table object serves all iterations, so from the second pass on Deserialize runs on a
    // table that has already been loaded.
    PlainConfig table;
    for (auto _ : state) {
        bool ok = table.Deserialize(TableBytes());
        benchmark::DoNotOptimize(ok);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows);
}
BENCHMARK(BM_ParsePlainTableFromBytes)->Unit(benchmark::kMicrosecond);

void BM_ParseListTableFromBytes(benchmark::State& state) {
    ListConfig table;
    for (auto _ : state) {
        bool ok = table.Deserialize(TableBytes());
        benchmark::DoNotOptimize(ok);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows);
}
BENCHMARK(BM_ParseListTableFromBytes)->Unit(benchmark::kMicrosecond);

// The default data set: each loaded table's class with its compiled file.
struct DefaultTable {
    // Owns the language tables, but only refers to those that belong to the ConfigManager.
    std::shared_ptr<BaseLib::BaseConfig> table;
    std::filesystem::path file;
    size_t size = 0;
};

// Compiles the data set, pairs each compiled table with the class that reads it and writes its
// bytes to a folder of this process. All of this happens once, on the first call, so callers
// should make that call before their timed loop.
const std::vector<DefaultTable>& DefaultTables() {
    static const std::vector<DefaultTable> tables = [] {
        contentbuild::BuildReport report;
        auto compiled = contentbuild::TableCompiler::CompileFolder(std::filesystem::path(LB_SOURCE_DIR) / "content" / "tables", report);
        if (!compiled) {
            std::fprintf(stderr, "the default data set does not compile\n");
            std::exit(1);
        }
        // The classes the init stage registers (the game data's own Skill and Buff stand in for the
        // battle's, same layouts) and the language tables the localisation loads.
        auto& manager = BaseLib::ConfigManager::Instance();
        // Has to run before the GetConfig lookups below, which find the tables registered here.
        Hotfix::ConfigGenerator::AddConfigs();
        std::map<std::string, std::shared_ptr<BaseLib::BaseConfig>> byName;
        std::vector<std::shared_ptr<BaseLib::BaseConfig>> langs = {
            std::make_shared<Hotfix::Lang_CNConfig>(), std::make_shared<Hotfix::Lang_ENConfig>(),
            std::make_shared<Hotfix::Lang_HKConfig>(), std::make_shared<Hotfix::Lang_HNConfig>(),
            std::make_shared<Hotfix::Lang_JPNConfig>()};
        for (auto& l : langs) byName[l->GetConfigName()] = l;
        auto dir = std::filesystem::temp_directory_path() / ("lb_bench_tables_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::vector<DefaultTable> out;
        for (const auto& t : *compiled) {
            // The language tables are looked up first and the registry is the fallback. Testing
            // count first avoids adding an empty entry to the map for each name it lacks.
            std::shared_ptr<BaseLib::BaseConfig> table = byName.count(t.name) ? byName[t.name] : nullptr;
            if (!table && manager.GetConfig(t.name)) {
                // The registry owns the instance; share it without taking it over.
                table = std::shared_ptr<BaseLib::BaseConfig>(manager.GetConfig(t.name), [](BaseLib::BaseConfig*) {});
            }
            // A skipped table gets no file and adds nothing to the byte total or the "tables"
            // counter.
            if (!table) continue;  // never loaded by the game
            auto file = dir / (t.name + ".bytes");
            // The stream is a temporary, so it is flushed and closed at the end of this statement.
            std::ofstream(file, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(t.bytes.data()), static_cast<std::streamsize>(t.bytes.size()));
            out.push_back({table, file, t.bytes.size()});
        }
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(DefaultTables().front().file.parent_path(), ec);
        });
        return out;
    }();
    return tables;
}

// The size comes from the caller, so the file system is not asked for it. Both default-table
// benchmarks read through here, which keeps their read cost the same.
std::vector<uint8_t> ReadFile(const std::filesystem::path& file, size_t size) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes(size);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Counts the compiled bytes of one pass over all the loaded tables.
int64_t DefaultBytes() {
    int64_t n = 0;
    for (const auto& t : DefaultTables()) n += static_cast<int64_t>(t.size);
    return n;
}

void BM_ReadDefaultTableFiles(benchmark::State& state) {
    const auto& tables = DefaultTables();
    for (auto _ : state)
        for (const auto& t : tables) {
            auto bytes = ReadFile(t.file, t.size);
            benchmark::DoNotOptimize(bytes.data());
        }
    state.SetBytesProcessed(state.iterations() * DefaultBytes());
    state.counters["tables"] = static_cast<double>(tables.size());
}
BENCHMARK(BM_ReadDefaultTableFiles)->Unit(benchmark::kMicrosecond);

void BM_LoadDefaultTables(benchmark::State& state) {
    const auto& tables = DefaultTables();
    for (auto _ : state)
        for (const auto& t : tables) {
            // The buffer is read anew for each table, exactly as in BM_ReadDefaultTableFiles, so
            // the extra time is Deserialize alone.
            auto bytes = ReadFile(t.file, t.size);
            bool ok = t.table->Deserialize(bytes);
            benchmark::DoNotOptimize(ok);
        }
    // The same byte total as the read benchmark, so the two throughputs can be divided directly:
    // 1000 MB/s read against 200 MB/s loaded means loading takes 5 times as long.
    state.SetBytesProcessed(state.iterations() * DefaultBytes());
}
BENCHMARK(BM_LoadDefaultTables)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
