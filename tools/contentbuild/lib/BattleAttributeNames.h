// The names of the battle's attribute types, in the order of their values (0 to 76). Tables name
// attributes by exactly these texts; the content build refuses any other name.
//
// This is the one list the content build holds; it mirrors the battle's AttributeType enumeration
// and is meant to be read from it once the build can see the battle's code.
#pragma once

#include <span>
#include <string_view>

namespace contentbuild {

std::span<const std::string_view> BattleAttributeNames();
bool IsBattleAttributeName(std::string_view name);

}  // namespace contentbuild
