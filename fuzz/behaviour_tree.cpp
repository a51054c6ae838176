// Behaviour-tree assets: the input is the asset's text. A tree that is accepted is made and ticked
// a few times, with two task types standing in for the game's: an action whose outcome comes from
// its fields (and which reads one field of each type) and a conditional.
#include "FuzzSupport.h"
#include "engine/BehaviourTree/Action.h"
#include "engine/BehaviourTree/BehaviourManager.h"
#include "engine/BehaviourTree/BehaviourTreeAsset.h"
#include "engine/BehaviourTree/Conditional.h"
#include "engine/BehaviourTree/TaskFields.h"
#include "engine/BehaviourTree/TaskRegistry.h"

namespace {

using engine::bt::TaskStatus;

TaskStatus StatusOf(int32_t n) {
    switch (n % 3) {
        case 0: return TaskStatus::Failure;
        case 1: return TaskStatus::Success;
        default: return TaskStatus::Running;
    }
}

class FuzzAction : public engine::bt::Action {
public:
    void OnLoad(const engine::bt::TaskFields& f) override {
        m_status = StatusOf(static_cast<int32_t>(static_cast<uint32_t>(f.GetInt("status"))));
        f.GetFloat("speed");
        f.GetBool("flag");
        f.GetString("text");
        f.GetVector3("at");
        f.GetVariable("target", engine::bt::VariableType::Object);
        f.GetVariable("count", engine::bt::VariableType::Int);
    }
    TaskStatus OnUpdate() override { return m_status; }

private:
    TaskStatus m_status = TaskStatus::Success;
};

class FuzzCheck : public engine::bt::Conditional {
public:
    void OnLoad(const engine::bt::TaskFields& f) override { m_pass = f.GetBool("pass", true); }
    TaskStatus OnUpdate() override {
        m_pass = !m_pass;
        return m_pass ? TaskStatus::Success : TaskStatus::Failure;
    }

private:
    bool m_pass = true;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    static const bool registered = [] {
        engine::bt::TaskRegistry::Register<FuzzAction>("FuzzAction");
        engine::bt::TaskRegistry::Register<FuzzCheck>("FuzzCheck");
        return true;
    }();
    (void)registered;
    auto asset = engine::bt::BehaviourTreeAsset::Parse(fuzzsupport::Text(data, size), "fuzz");
    if (!asset) return 0;
    engine::bt::BehaviourManager manager;
    engine::bt::BehaviourTree* tree = manager.Create(asset);
    manager.EnableBehaviour(tree);
    for (int i = 0; i < 8; ++i) manager.Tick();
    manager.DestroyAll();
    return 0;
}
