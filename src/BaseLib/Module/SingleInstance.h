// One process-wide instance of a manager class, created on first use:
//
//     class ConfigManager : public SingleInstance<ConfigManager> { ... };
//     ConfigManager::Instance().Load(...);
//
// T needs a constructor without arguments (it may be private if T befriends SingleInstance<T>).
// The instance lives until the process ends; the game never releases it. ResetForTests() destroys it
// so that the next Instance() builds a fresh one; only tests call it.
//
// Main thread only: Instance() takes no lock.
#pragma once

#include <memory>

namespace BaseLib {

template <class T>
class SingleInstance {
public:
    static T& Instance() {
        if (!_instance) _instance.reset(new T());
        return *_instance;
    }

    // Tests only: destroys the instance; the next Instance() creates a new one.
    static void ResetForTests() { _instance.reset(); }

protected:
    SingleInstance() = default;
    ~SingleInstance() = default;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

private:
    static inline std::unique_ptr<T> _instance;
};

}  // namespace BaseLib
