// Values a cell of the adventure map carries on the content: its kind, chapter and rewards text.
// Nothing in this layer reads them.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Core/ComponentT.h"

namespace BaseLib {

class AdventureGrid : public engine::ComponentT<AdventureGrid> {
public:
    enum class Type : int32_t {
        Empty = 0,
        Level = 1,
        Reward = 2,
    };

    Type type = Type::Empty;
    int32_t chapter = -1;
    std::string rewards;
};

}  // namespace BaseLib
