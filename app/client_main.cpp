#include "engine/Log.h"

int main() {
    engine::Log::SetMainThread();
    engine::Log::Info("client: start-up not built yet");
    return 0;
}
