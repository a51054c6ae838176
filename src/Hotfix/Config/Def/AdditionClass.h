// An attribute addition of the tables: Key is the name of a battle attribute type, Value the
// amount. The element of the role-equipment category addition columns.
#pragma once

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace Hotfix {

struct AdditionClass {
    std::string Key;
    float Value = 0;

    AdditionClass() = default;
    AdditionClass(std::string key, float value) : Key(std::move(key)), Value(value) {}

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(AdditionClass, Key, Value)
};

}  // namespace Hotfix
