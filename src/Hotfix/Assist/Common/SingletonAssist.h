// A single-instance base for services that refresh against the server time and save themselves
// as JSON: `Instance()` creates the one T with its constructor without arguments on first use and
// keeps it for the run (ResetForTests drops it). The four operations are the service's own; the
// base bodies do nothing (Init succeeds, RefreshStatus reports nothing available, the saved form
// is an empty JSON object). Main thread only; no lock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Hotfix::Assist {

enum class ServiceStatus : int32_t { NONE = 0, ItemAvailable = 1 };
enum class RefreshType : int32_t { Normal = 0, Daily = 1, Weekly = 2 };

template <class T>
class SingletonAssist {
public:
    virtual ~SingletonAssist() = default;

    static T& Instance() {
        if (!_instance) _instance.reset(new T());
        return *_instance;
    }
    static void ResetForTests() { _instance.reset(); }

    virtual bool Init() { return true; }
    virtual ServiceStatus RefreshStatus(int64_t cur_srv_time) {
        (void)cur_srv_time;
        return ServiceStatus::NONE;
    }
    virtual std::string SerializeToJson() { return "{}"; }
    virtual void LoadFromJson(const std::string& json, int64_t cur_srv_time) {
        (void)json;
        (void)cur_srv_time;
    }

protected:
    SingletonAssist() = default;

private:
    static inline std::unique_ptr<T> _instance;
};

}  // namespace Hotfix::Assist
