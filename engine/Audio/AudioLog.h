// The headless audio back end: a record of what the audio sources were asked to play and stop
// (the last kCapacity entries), for tests and tools. A sounding back end (the desktop mixer) listens
// to the same requests as they are recorded.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace engine {

class AudioLog {
public:
    enum class Action { Play, Stop, Pause, UnPause, Finish };
    struct Entry {
        Action action;
        std::string clip;
        std::string object;  // the audio source's object
        float volume;
        bool loop;
        int64_t frame;
        double time;  // real seconds since start
        // The asking audio source, as an identity only (it may be gone by the time the entry is
        // read: never dereferenced).
        const void* source = nullptr;
    };
    using Listener = std::function<void(const Entry&)>;
    static constexpr size_t kCapacity = 1024;

    static void Add(Entry entry);
    static const std::deque<Entry>& Entries();
    // Entries of one action for one clip (all clips for an empty name).
    static int Count(Action action, const std::string& clip = {});
    static void Clear();
    // Called with every entry as it is added (empty: none). Main thread. Survives Clear.
    static void SetListener(Listener listener);
};

}  // namespace engine
