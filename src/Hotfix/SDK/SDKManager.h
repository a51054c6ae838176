// The SDK manager the init stage creates. It holds nothing and its Init does nothing: the
// advertisement wrapper and the analytics SDK are started by the start-up framework.
#pragma once

#include "HotfixFramework/Model/Singleton.h"

namespace Hotfix {

class SDKManager : public Singleton<SDKManager> {
public:
    void Init() {}

private:
    friend Singleton<SDKManager>;
    SDKManager() = default;
};

}  // namespace Hotfix
