// The base of every game model: a single instance per model class that is also an event source,
// with a one-time Init and a Dispose after which the next Instance() is a new, uninitialised model
// with an empty listener map (see ModelCore for what Init and Dispose do).
//
//     class CardModel : public ModelBase<CardModel> { ... void DoInit() override; };
//     CardModel::Instance().Init();
//
// Lifetime: a disposed model object is kept until the next dispose of its class, so that the code
// that disposed it (possibly one of its own operations) may finish; it is never handed out again.
// Routines and timers of the old run end with its Dispose (RunScope, AddTimer). Main thread only.
#pragma once

#include <memory>

#include "HotfixFramework/Model/ModelCore.h"

namespace Hotfix {

template <class T>
class ModelBase : public ModelCore {
public:
    // The live model, created on first use.
    static T& Instance() {
        if (!_instance) _instance.reset(new T());
        return *_instance;
    }
    // The live model, or nullptr when none exists (never creates one).
    static T* Existing() { return _instance.get(); }

    void Dispose() override {
        ModelCore::Dispose();
        if (_instance.get() == this) _retired = std::move(_instance);
    }

    // Tests only: forgets the live and the retired model.
    static void ResetForTests() {
        _instance.reset();
        _retired.reset();
    }

protected:
    ModelBase() = default;

private:
    static inline std::shared_ptr<T> _instance;
    static inline std::shared_ptr<T> _retired;
};

}  // namespace Hotfix
