// The headless audio back end: a record of what the audio sources were asked to play and stop
// (the last kCapacity entries), for tests and tools.
#pragma once

#include <cstdint>
#include <deque>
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
    };
    static constexpr size_t kCapacity = 1024;

    static void Add(Entry entry);
    static const std::deque<Entry>& Entries();
    // Entries of one action for one clip (all clips for an empty name).
    static int Count(Action action, const std::string& clip = {});
    static void Clear();
};

}  // namespace engine
