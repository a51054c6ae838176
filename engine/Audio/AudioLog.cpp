/*
 * Keeps a bounded process-wide history of audio requests and forwards each new one to a single
 * listener.
 */
#include "engine/Audio/AudioLog.h"

namespace engine {

namespace {
std::deque<AudioLog::Entry>& L() {
    static std::deque<AudioLog::Entry> log;
    return log;
}
AudioLog::Listener& Heard() {
    static AudioLog::Listener listener;
    return listener;
}
}  // namespace

void AudioLog::Add(Entry entry) {
    auto& l = L();
    // Dropping the oldest entry before adding keeps the log at 1024 entries or fewer.
    if (l.size() >= kCapacity) l.pop_front();
    l.push_back(std::move(entry));
    // Runs after the entry is stored, so the listener already finds it in Entries.
    if (Heard()) Heard()(l.back());
}

void AudioLog::SetListener(Listener listener) { Heard() = std::move(listener); }

const std::deque<AudioLog::Entry>& AudioLog::Entries() { return L(); }

int AudioLog::Count(Action action, const std::string& clip) {
    int n = 0;
    for (const auto& e : L())
        if (e.action == action && (clip.empty() || e.clip == clip)) ++n;
    return n;
}

void AudioLog::Clear() { L().clear(); }

}  // namespace engine
