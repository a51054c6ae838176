// The season pass state of the saved record (user model).
#pragma once

#include <cstdint>
#include <vector>

namespace Hotfix {

struct RoyalPass {
    int32_t openDay = 0;  // server day the current cycle began
    int32_t exp = 0;      // keys collected in the current cycle
    int32_t round = 1;    // the current cycle, counting from 1
    std::vector<int32_t> claimList;  // one entry per pass level with a claimed reward

    template <class V>
    void Fields(V& v) {
        v("openDay", openDay);
        v("exp", exp);
        v("round", round);
        v("claimList", claimList);
    }
};

}  // namespace Hotfix
