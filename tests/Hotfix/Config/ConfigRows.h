// Table rows for tests, written as the content build writes them: a record's own columns walked
// in order (numbers 1 unless given, texts as given; floats may have a fraction; booleans true unless
// given as "false" or "0").
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Hotfix/Config/GlobalConfig.h"
#include "tools/contentbuild/lib/ByteWriter.h"

namespace configrows {

// Writes rows of a record by walking its own columns: numbers 1 unless given, texts as given.
struct RowWriter {
    contentbuild::ByteWriter& w;
    const std::map<std::string, std::string>& cells;
    std::string Cell(const char* n) const {
        auto it = cells.find(n);
        return it == cells.end() ? std::string() : it->second;
    }
    int32_t Number(const char* n) const {
        auto it = cells.find(n);
        return it == cells.end() ? 1 : std::stoi(it->second);
    }
    void Int(const char* n, int32_t&) { w.WriteSignedInt(Number(n)); }
    void Float(const char* n, float&) {
        auto it = cells.find(n);
        w.WriteFloat(it == cells.end() ? 1.0f : std::stof(it->second));
    }
    // True unless the cell says "false" or "0".
    void Bool(const char* n, bool&) {
        const std::string cell = Cell(n);
        w.WriteBoolean(cell != "false" && cell != "0");
    }
    void String(const char* n, std::string&) { w.WriteString(Cell(n)); }
    template <class T>
    void List(const char* n, const char*, T&) {
        w.WriteString(Cell(n));
    }
    template <class T>
    void Obj(const char* n, const char*, const char*, T&) {
        w.WriteString(Cell(n));
    }
    template <class T>
    void Map(const char* n, const char*, const char*, T&) {
        w.WriteString(Cell(n));
    }
};

template <class Def>
std::vector<uint8_t> Rows(const std::vector<std::map<std::string, std::string>>& rows) {
    contentbuild::ByteWriter w;
    w.WriteSignedInt(static_cast<int32_t>(rows.size()));
    for (const auto& cells : rows) {
        Def def{};
        RowWriter r{w, cells};
        def.Fields(r);
    }
    return w.Take();
}

// Loads a "Global" table of one row 1 that passes the table's checks, with `cells` over it.
inline bool LoadGlobal(std::map<std::string, std::string> cells = {}) {
    std::map<std::string, std::string> row = {
        {"ID", "1"}, {"HeroQualityWeight", "60|30|10"}, {"CollectQualityWeight", "50|30|15|5"}, {"ItemUnlockChapter", "2|3|4"},
        {"TowerQualityAdd", "0|0.2"}, {"HeroAdFragTimes", "3|2|1"}, {"CardAdFragTimes", "3|3|2|1"}};
    for (auto& [k, v] : cells) row[k] = v;
    return Hotfix::GlobalConfig().Deserialize(Rows<Hotfix::GlobalDef>({row}));
}

}  // namespace configrows
