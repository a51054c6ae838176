// Task types and helpers shared by the behaviour tree tests.
//
//   "T.Act"   action; fields: "id", "script" (one of S/F/R per update, the last one repeats),
//             "hook" (awake/start/update/end) + "do" (what to do, once, in that hook: destroySelf,
//             disableSelf, destroyVictim, disableVictim, enableVictim, tick, setAsset)
//   "T.Cond"  conditional; fields: "id", "flag" ({"var": Bool}); Success while the flag is set
//   "T.Inc"   action; fields: "counter" ({"var": Int}); adds 1 per update, Success
// Every hook of T.Act and every update of T.Cond is written to the owner's log as "id:hook".
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/BehaviourTree/Action.h"
#include "engine/BehaviourTree/BehaviourManager.h"
#include "engine/BehaviourTree/Conditional.h"
#include "engine/BehaviourTree/IBehaviourOwner.h"
#include "engine/BehaviourTree/TaskFields.h"
#include "engine/BehaviourTree/TaskRegistry.h"
#include "engine/Platform/Log.h"

namespace bttest {

using namespace engine::bt;
using Json = nlohmann::json;

struct TestOwner : IBehaviourOwner {
    std::vector<std::string>* log = nullptr;
    BehaviourTree* victim = nullptr;
    void Write(const std::string& id, const char* what) {
        if (log && !id.empty()) log->push_back(id + ":" + what);
    }
};

class ActTask : public Action {
public:
    void OnLoad(const TaskFields& f) override {
        m_id = f.GetString("id");
        m_script = f.GetString("script", "S");
        if (m_script.empty()) m_script = "S";
        for (char c : m_script)
            if (c != 'S' && c != 'F' && c != 'R') f.Error("script", "only S, F and R");
        m_hook = f.GetString("hook");
        m_do = f.GetString("do");
    }
    void OnAwake() override { Hook("awake"); }
    void OnStart() override { Hook("start"); }
    TaskStatus OnUpdate() override {
        char c = m_script[m_next < m_script.size() ? m_next : m_script.size() - 1];
        ++m_next;
        Hook("update");
        return c == 'S' ? TaskStatus::Success : c == 'F' ? TaskStatus::Failure : TaskStatus::Running;
    }
    void OnEnd() override { Hook("end"); }

private:
    void Hook(const char* what) {
        auto* o = OwnerAs<TestOwner>();
        if (o) o->Write(m_id, what);
        if (m_done || m_hook != what || !o) return;
        m_done = true;
        BehaviourManager& m = Tree().Manager();
        if (m_do == "destroySelf") m.Destroy(&Tree());
        else if (m_do == "disableSelf") m.DisableBehaviour(&Tree());
        else if (m_do == "destroyVictim") m.Destroy(o->victim);
        else if (m_do == "disableVictim") m.DisableBehaviour(o->victim);
        else if (m_do == "enableVictim") m.EnableBehaviour(o->victim);
        else if (m_do == "tick") m.Tick();
        else if (m_do == "setAsset") o->Write(m_id, Tree().SetAsset(nullptr) ? "setAsset=true" : "setAsset=false");
    }

    std::string m_id, m_script, m_hook, m_do;
    size_t m_next = 0;
    bool m_done = false;
};

class CondTask : public Conditional {
public:
    void OnLoad(const TaskFields& f) override {
        m_id = f.GetString("id");
        m_flag = f.GetVariable("flag", VariableType::Bool);
    }
    TaskStatus OnUpdate() override {
        bool set = m_flag && m_flag->GetBool();
        if (auto* o = OwnerAs<TestOwner>()) o->Write(m_id, set ? "yes" : "no");
        return set ? TaskStatus::Success : TaskStatus::Failure;
    }

private:
    std::string m_id;
    SharedVariable* m_flag = nullptr;
};

class IncTask : public Action {
public:
    void OnLoad(const TaskFields& f) override { m_counter = f.GetVariable("counter", VariableType::Int); }
    TaskStatus OnUpdate() override {
        if (m_counter) m_counter->SetInt(m_counter->GetInt() + 1);
        return TaskStatus::Success;
    }

private:
    SharedVariable* m_counter = nullptr;
};

inline void RegisterTestTasks() {
    TaskRegistry::Register<ActTask>("T.Act");
    TaskRegistry::Register<CondTask>("T.Cond");
    TaskRegistry::Register<IncTask>("T.Inc");
}

// Node builders.
inline Json Act(const std::string& id, const std::string& script = "S") {
    return {{"type", "T.Act"}, {"name", id}, {"fields", {{"id", id}, {"script", script}}}};
}
inline Json ActDoing(const std::string& id, const std::string& script, const std::string& hook, const std::string& what) {
    Json j = Act(id, script);
    j["fields"]["hook"] = hook;
    j["fields"]["do"] = what;
    return j;
}
inline Json Cond(const std::string& id, const std::string& flag) {
    return {{"type", "T.Cond"}, {"fields", {{"id", id}, {"flag", {{"var", flag}}}}}};
}
inline Json Comp(const std::string& type, std::vector<Json> children, const std::string& abort = "None") {
    Json j = {{"type", type}, {"children", children}};
    if (abort != "None") j["abortType"] = abort;
    return j;
}
inline Json Deco(const std::string& type, Json child) { return {{"type", type}, {"child", std::move(child)}}; }
// The variables come as a list, not as a Json: a braced single variable, {Var(...)}, would be an array
// to one compiler and the variable itself to another.
inline Json Doc(Json root, std::vector<Json> variables = {}) {
    return {{"variables", std::move(variables)}, {"root", std::move(root)}};
}
inline Json Var(const std::string& name, const std::string& type, Json value = nullptr) {
    Json v = {{"name", name}, {"type", type}};
    if (!value.is_null()) v["value"] = std::move(value);
    return v;
}

// Collects error lines of the engine log while it lives (and keeps them off the console).
class ErrorLog {
public:
    ErrorLog() {
        engine::Log::SetEcho(false);
        m_token = engine::Log::Subscribe([this](const std::string& text, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error) lines.push_back(text);
        });
    }
    ~ErrorLog() {
        engine::Log::Unsubscribe(m_token);
        engine::Log::SetEcho(true);
    }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;
    std::string Joined() const {
        std::string s;
        for (const auto& l : lines) s += l + "\n";
        return s;
    }
    std::vector<std::string> lines;

private:
    int m_token = 0;
};

// A manager, a shared log and owners writing to it.
class BehaviourFixture : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestTasks(); }

    std::shared_ptr<const BehaviourTreeAsset> Load(const Json& doc) {
        auto a = BehaviourTreeAsset::FromJson(doc, "test");
        EXPECT_TRUE(a) << doc.dump();
        return a;
    }
    // A new enabled tree with its own owner.
    BehaviourTree* Make(const Json& doc) {
        auto asset = Load(doc);
        if (!asset) return nullptr;
        owners.push_back(std::make_unique<TestOwner>());
        owners.back()->log = &log;
        BehaviourTree* t = manager.Create(asset, owners.back().get());
        manager.EnableBehaviour(t);
        return t;
    }
    TestOwner& OwnerOf(BehaviourTree* t) { return *static_cast<TestOwner*>(t->Owner()); }
    // The log since the last call, space separated.
    std::string Take() {
        std::string s;
        for (const auto& e : log) s += (s.empty() ? "" : " ") + e;
        log.clear();
        return s;
    }
    // The root status after one tick, as text.
    std::string TickStatus(BehaviourTree* t) {
        manager.Tick();
        auto s = t->LastStatus();
        return s ? TaskStatusName(*s) : "none";
    }

    std::vector<std::string> log;
    std::vector<std::unique_ptr<TestOwner>> owners;  // outlive the manager's trees (declared first)
    BehaviourManager manager;
};

}  // namespace bttest
