// Awaiting an engine operation (a scene load) from a routine: yields whether it succeeded.
#pragma once

#include <memory>

#include "engine/Core/AsyncOperation.h"
#include "engine/Routines/CompletionSource.h"
#include "engine/Routines/Task.h"

namespace engine {

inline Task<bool> Await(std::shared_ptr<AsyncOperation> op) {
    if (!op) co_return false;
    CompletionSource<bool> done;
    op->OnCompleted([done](AsyncOperation& o) mutable { done.TrySetResult(o.Succeeded()); });
    co_return co_await done;
}

}  // namespace engine
