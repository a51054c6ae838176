// Base of every configuration table class. The table loader calls Deserialize with the bytes of
// the table's file, found by GetConfigName. The base itself does nothing; table classes derive
// from ConfigTable<Derived, Def> (ConfigTable.h), which supplies Deserialize, Get and GetDefDic.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace BaseLib {

class BaseConfig {
public:
    virtual ~BaseConfig() = default;
    // Replaces the table's rows with those of the file; false (and a logged error naming the
    // table) when the file is damaged. The base does nothing and succeeds.
    virtual bool Deserialize(std::span<const uint8_t> bytes) {
        (void)bytes;
        return true;
    }
    // The table's fixed name, also the base name of its byte file; empty in the base.
    virtual std::string GetConfigName() const { return {}; }
    // What the last failed Deserialize logged (table, row and column); empty after a success and
    // in the base.
    virtual const std::string& LastError() const {
        static const std::string none;
        return none;
    }
};

}  // namespace BaseLib
