// What the advertisement model asks of the advertisement-wait window (window 8, made by the
// screens): the window covers the screen while a rewarded advertisement is asked for, and when the
// advertisement does not come within its wait it shows its tip, calls the failure action it was
// given and closes itself. The screens' window class derives from UIWindowBase and from this.
#pragma once

#include <functional>

namespace Hotfix {

class IAdsWaitWindow {
public:
    virtual ~IAdsWaitWindow() = default;
    // The action the window calls when it gives up waiting (replacing the one set before).
    virtual void SetFailCallBack(std::function<void()> failCb) = 0;
};

}  // namespace Hotfix
