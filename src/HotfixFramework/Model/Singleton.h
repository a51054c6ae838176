// The application layer's managers that live for the whole run (the stage, window and sound
// managers, the HTTP manager ...): one instance per class, created on first use with the class's
// constructor without arguments and never cleared while the game runs.
//
//     class StageManager : public Singleton<StageManager> { friend Singleton<StageManager>; ... };
//     StageManager::Instance().EnterStage(...);
//
// It is the start-up library's single-instance holder under the name the application layer uses,
// so both layers share one rule (ResetForTests included). Main thread only.
#pragma once

#include "BaseLib/Module/SingleInstance.h"

namespace Hotfix {

template <class T>
using Singleton = BaseLib::SingleInstance<T>;

}  // namespace Hotfix
