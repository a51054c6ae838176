// One attribute bonus of a skill or buff row's AttrList cell: an attribute name (as the names of
// AttributeType) and its value.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Game {

struct AttrListClass {
    std::string Key;
    float Value = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AttrListClass, Key, Value)

}  // namespace Game
