// Test components that record their lifecycle calls as "<object>:<hook>" into Probe::s_log.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Core/ComponentT.h"
#include "engine/Platform/Log.h"

namespace enginetest {

// Each lifecycle override appends an entry to the shared log first and then calls the matching
// function if one is set, so a test can check the order of calls and act inside them. Pause, focus
// and quit are recorded only. Self is the concrete probe, handed to the callbacks by its own type.
// LogCapture stands apart from the probes and watches the engine's log through a subscription.
template <class Self>
class ProbeBase : public engine::ComponentT<Self> {
public:
    // Not owned; null turns recording off. Probe and Probe2 each have their own copy of this
    // static, so set both to record both.
    static inline std::vector<std::string>* s_log = nullptr;
    static inline std::function<void(Self&)> s_onAwake;  // runs inside Awake of every instance

    std::function<void(Self&)> onStart, onUpdate, onFixedUpdate, onLateUpdate, onEnable, onDisable, onDestroy;
    std::string suffix;  // told apart when one object has several probes

    // Object "A" with suffix "#2" in Start gives "A#2:Start".
    void Rec(const char* hook) {
        if (s_log) s_log->push_back(this->gameObject()->Name() + suffix + ":" + hook);
    }

protected:
    // The cast is unchecked: Self must be the class deriving from ProbeBase<Self>.
    Self& Me() { return static_cast<Self&>(*this); }
    void Awake() override {
        Rec("Awake");
        if (s_onAwake) s_onAwake(Me());
    }
    void OnEnable() override {
        Rec("OnEnable");
        if (onEnable) onEnable(Me());
    }
    void Start() override {
        Rec("Start");
        if (onStart) onStart(Me());
    }
    void FixedUpdate() override {
        Rec("FixedUpdate");
        if (onFixedUpdate) onFixedUpdate(Me());
    }
    void Update() override {
        Rec("Update");
        if (onUpdate) onUpdate(Me());
    }
    void LateUpdate() override {
        Rec("LateUpdate");
        if (onLateUpdate) onLateUpdate(Me());
    }
    void OnDisable() override {
        Rec("OnDisable");
        if (onDisable) onDisable(Me());
    }
    void OnDestroy() override {
        Rec("OnDestroy");
        if (onDestroy) onDestroy(Me());
    }
    void OnApplicationPause(bool p) override { Rec(p ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool f) override { Rec(f ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Rec("Quit"); }
};

class Probe : public ProbeBase<Probe> {};
class Probe2 : public ProbeBase<Probe2> {};

// Collects log lines of error and warning level while alive.
class LogCapture {
public:
    LogCapture() {
        m_token = engine::Log::Subscribe([this](const std::string& text, const std::string&, engine::LogType type) {
            // Drops plain messages only; whatever has another type is kept.
            if (type == engine::LogType::Log) return;
            lines.push_back(text);
        });
    }
    ~LogCapture() { engine::Log::Unsubscribe(m_token); }
    bool Contains(const std::string& part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    int m_token;
};

}  // namespace enginetest
