// Execution semantics of behaviour trees: composites, decorators, conditional aborts, restart,
// random composites and shared variables.
#include <algorithm>
#include <set>

#include "TestTasks.h"
#include "engine/Math/Random.h"
#include "engine/Support/SmallObjectPool.h"

using namespace bttest;

namespace {

class BehaviourTreeTest : public BehaviourFixture {
protected:
    // The log entries of one kind ("update", "start", ...) since the last Take, by id.
    std::string Only(const std::string& what) {
        std::string s;
        for (const auto& e : log) {
            auto colon = e.find(':');
            if (e.compare(colon + 1, std::string::npos, what) == 0) s += (s.empty() ? "" : " ") + e.substr(0, colon);
        }
        log.clear();
        return s;
    }
    std::vector<Json> Acts(const std::vector<std::string>& scripts) {
        std::vector<Json> v;
        for (size_t i = 0; i < scripts.size(); ++i) v.push_back(Act(std::string(1, char('a' + i)), scripts[i]));
        return v;
    }
    // Makes the tree of `doc`, ticks it, sets the bool variables of `after`, ticks again, and checks
    // both ticks' logs (the first without the awakes); the tree is destroyed at the end.
    void ExpectTwoTicks(const Json& doc, const std::vector<std::pair<const char*, bool>>& after, const char* first,
                        const char* second) {
        BehaviourTree* t = Make(doc);
        ASSERT_TRUE(t);
        manager.Tick();
        std::string got;
        for (const auto& e : log)
            if (e.find(":awake") == std::string::npos) got += (got.empty() ? "" : " ") + e;
        log.clear();
        EXPECT_EQ(got, first);
        for (const auto& [name, value] : after) t->Variables().SetBool(name, value);
        manager.Tick();
        EXPECT_EQ(Take(), second);
        manager.Destroy(t);
        log.clear();
    }
};

struct CompositeCase {
    const char* type;
    std::vector<std::string> scripts;  // one per child, named a, b, c ...
    std::vector<std::string> statuses;  // root status after each tick
    const char* updates;               // children updated, in order, over all ticks
};

TEST_F(BehaviourTreeTest, CompositesRunTheirChildrenAsTheirKindSays) {
    const CompositeCase cases[] = {
        {"Sequence", {"S", "S"}, {"Success"}, "a b"},
        {"Sequence", {"S", "F", "S"}, {"Failure"}, "a b"},
        {"Sequence", {"RS", "S"}, {"Running", "Success"}, "a a b"},
        {"Sequence", {}, {"Success"}, ""},
        {"Selector", {"F", "S", "S"}, {"Success"}, "a b"},
        {"Selector", {"F", "F"}, {"Failure"}, "a b"},
        {"Selector", {"RF", "RS"}, {"Running", "Running", "Success"}, "a a b b"},
        {"Selector", {}, {"Failure"}, ""},
        // every unfinished child each tick; success when all have succeeded
        {"Parallel", {"RRS", "RS"}, {"Running", "Running", "Success"}, "a b a b a"},
        {"Parallel", {"S", "S"}, {"Success"}, "a b"},
        // failure as soon as one fails; the later child is not ticked any more
        {"Parallel", {"RRR", "RF", "RRR"}, {"Running", "Failure"}, "a b c a b"},
        {"Parallel", {}, {"Success"}, ""},
        {"RandomSequence", {"S"}, {"Success"}, "a"},
        {"RandomSelector", {"F"}, {"Failure"}, "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + Json(c.scripts).dump());
        BehaviourTree* t = Make(Doc(Comp(c.type, Acts(c.scripts))));
        ASSERT_TRUE(t);
        for (const auto& expected : c.statuses) EXPECT_EQ(TickStatus(t), expected);
        EXPECT_EQ(Only("update"), c.updates);
        manager.Destroy(t);
        log.clear();
    }
}

TEST_F(BehaviourTreeTest, ParallelFailureEndsTheChildrenStillRunning) {
    BehaviourTree* t = Make(Doc(Comp("Parallel", Acts({"RRR", "RF", "RRR"}))));
    ASSERT_TRUE(t);
    manager.Tick();
    EXPECT_EQ(Take(), "a:awake b:awake c:awake a:start a:update b:start b:update c:start c:update");
    manager.Tick();
    EXPECT_EQ(Take(), "a:update b:update b:end a:end c:end");
    EXPECT_EQ(t->LastStatus(), TaskStatus::Failure);
}

struct DecoratorCase {
    const char* name;
    Json node;  // the child is always "a"
    std::vector<std::string> statuses;
    int childStarts;
};

TEST_F(BehaviourTreeTest, DecoratorsChangeOrRepeatTheirChild) {
    auto repeater = [](const std::string& script, Json opts) {
        Json j = Deco("Repeater", Act("a", script));
        j.update(opts);
        return j;
    };
    const DecoratorCase cases[] = {
        {"inverter of success", Deco("Inverter", Act("a", "S")), {"Failure"}, 1},
        {"inverter of failure", Deco("Inverter", Act("a", "F")), {"Success"}, 1},
        {"inverter of running", Deco("Inverter", Act("a", "RS")), {"Running", "Failure"}, 1},
        {"repeater 3", repeater("S", {{"count", 3}}), {"Running", "Running", "Success"}, 3},
        {"repeater 2 of failures", repeater("F", {{"count", 2}}), {"Running", "Success"}, 2},
        {"repeater ends on failure", repeater("SF", {{"count", 3}, {"endOnFailure", true}}), {"Running", "Failure"}, 2},
        {"repeater 0", repeater("S", {{"count", 0}}), {"Success"}, 0},
        {"repeater of a running child", repeater("RSRS", {{"count", 2}}), {"Running", "Running", "Running", "Success"}, 2},
        {"repeater forever", repeater("S", {{"repeatForever", true}}), {"Running", "Running", "Running", "Running"}, 4},
        {"until success", Deco("UntilSuccess", Act("a", "FFS")), {"Running", "Running", "Success"}, 3},
        {"until failure", Deco("UntilFailure", Act("a", "SSF")), {"Running", "Running", "Failure"}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BehaviourTree* t = Make(Doc(c.node));
        ASSERT_TRUE(t);
        for (const auto& expected : c.statuses) EXPECT_EQ(TickStatus(t), expected);
        std::string starts = Only("start");
        EXPECT_EQ(static_cast<int>(std::count(starts.begin(), starts.end(), 'a')), c.childStarts) << starts;
        manager.Destroy(t);
        log.clear();
    }
}

TEST_F(BehaviourTreeTest, RestartCallsOnStartAgainButNotOnAwake) {
    BehaviourTree* t = Make(Doc(Comp("Sequence", {Act("a", "RS")})));
    ASSERT_TRUE(t);
    manager.Tick();
    EXPECT_EQ(Take(), "a:awake a:start a:update");
    manager.Tick();
    EXPECT_EQ(Take(), "a:update a:end");
    EXPECT_EQ(t->LastStatus(), TaskStatus::Success);
    EXPECT_FALSE(t->IsRunning());
    manager.Tick();  // the root completed: it starts again
    EXPECT_EQ(Take(), "a:start a:update a:end");
    // disabled and enabled again: from the root, still no second awake
    manager.DisableBehaviour(t);
    manager.EnableBehaviour(t);
    manager.Tick();
    EXPECT_EQ(Take(), "a:start a:update a:end");
}

TEST_F(BehaviourTreeTest, WithoutRestartATreeDisablesItselfWhenItsRootCompletes) {
    BehaviourTree* t = Make(Doc(Act("a", "RS")));
    ASSERT_TRUE(t);
    t->SetRestartWhenComplete(false);
    manager.Tick();
    manager.Tick();
    EXPECT_FALSE(t->IsEnabled());
    EXPECT_EQ(t->LastStatus(), TaskStatus::Success);
    Take();
    manager.Tick();
    EXPECT_EQ(Take(), "");
}

struct AbortCase {
    const char* abortType;
    bool inverted;   // the condition sits under an Inverter
    bool before;     // flag during the first tick
    bool after;      // flag during the second tick
    const char* first;
    const char* second;
};

// Selector[ Sequence(abortType)[ c? , a ], b ] with the condition c reading "flag".
TEST_F(BehaviourTreeTest, ConditionalAbortsReevaluateAndAbortTheRunningBranch) {
    const AbortCase cases[] = {
        // a lower-priority branch runs; the guarded condition starts to hold: b ends, a starts
        {"LowerPriority", false, false, true, "c:no b:start b:update", "c:yes b:end a:start a:update"},
        // re-evaluated, unchanged: nothing aborted
        {"LowerPriority", false, false, false, "c:no b:start b:update", "c:no b:update"},
        // lower priority only: the composite's own branch is not watched
        {"LowerPriority", false, true, false, "c:yes a:start a:update", "a:update"},
        {"LowerPriority", true, true, false, "c:yes b:start b:update", "c:no b:end a:start a:update"},
        // self: the composite's own running branch ends when the condition changes
        {"Self", false, true, false, "c:yes a:start a:update", "c:no a:end b:start b:update"},
        {"Self", false, false, true, "c:no b:start b:update", "b:update"},
        {"Self", true, false, true, "c:no a:start a:update", "c:yes a:end b:start b:update"},
        {"Both", false, false, true, "c:no b:start b:update", "c:yes b:end a:start a:update"},
        {"Both", false, true, false, "c:yes a:start a:update", "c:no a:end b:start b:update"},
        {"None", false, false, true, "c:no b:start b:update", "b:update"},
        {"None", false, true, false, "c:yes a:start a:update", "a:update"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.abortType) + (k.inverted ? " inverted" : "") + (k.before ? " true->" : " false->") +
                     (k.after ? "true" : "false"));
        Json cond = Cond("c", "flag");
        if (k.inverted) cond = Deco("Inverter", cond);
        Json doc = Doc(Comp("Selector", {Comp("Sequence", {cond, Act("a", "R")}, k.abortType), Act("b", "R")}),
                       {Var("flag", "Bool", k.before)});
        ExpectTwoTicks(doc, {{"flag", k.after}}, k.first, k.second);
    }
}

// Several watched conditionals in one composite: they are re-evaluated in the composite's order
// and the first whose result changed aborts (the later ones are not asked); an action between them
// is not a watched child.
// Selector[ Sequence(abortType)[ c1?, Inverter(c2?), d (S), a (R) ], b (R) ]; c3 in a Self case
// sits behind a, so that it is never reached.
TEST_F(BehaviourTreeTest, WatchedConditionalsAreAskedInOrderUntilOneChanged) {
    struct Case {
        const char* abortType;
        bool f1, f2;        // flags during the first tick
        bool g1, g2;        // during the second
        const char* first;  // first tick, without the awakes
        const char* second;
    };
    const Case cases[] = {
        // the sequence failed at the inverted c2; b runs and both are watched
        {"LowerPriority", true, true, true, true, "c1:yes c2:yes b:start b:update", "c1:yes c2:yes b:update"},
        {"LowerPriority", true, true, true, false, "c1:yes c2:yes b:start b:update",
         "c1:yes c2:no b:end d:start d:update d:end a:start a:update"},
        {"LowerPriority", true, true, false, false, "c1:yes c2:yes b:start b:update", "c1:no b:end b:start b:update"},
        // the sequence failed at c1: c2 has no result to compare with and is not asked
        {"LowerPriority", false, false, false, true, "c1:no b:start b:update", "c1:no b:update"},
        {"LowerPriority", false, false, true, false,
         "c1:no b:start b:update", "c1:yes b:end c2:no d:start d:update d:end a:start a:update"},
        // the sequence's own branch runs: both are watched by Self, neither by LowerPriority
        {"Self", true, false, true, false, "c1:yes c2:no d:start d:update d:end a:start a:update",
         "c1:yes c2:no a:update"},
        {"Self", true, false, true, true, "c1:yes c2:no d:start d:update d:end a:start a:update",
         "c1:yes c2:yes a:end b:start b:update"},
        {"Both", true, false, false, true, "c1:yes c2:no d:start d:update d:end a:start a:update",
         "c1:no a:end b:start b:update"},
        {"LowerPriority", true, false, false, true, "c1:yes c2:no d:start d:update d:end a:start a:update",
         "a:update"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.abortType) + " " + std::to_string(k.f1) + std::to_string(k.f2) + "->" +
                     std::to_string(k.g1) + std::to_string(k.g2));
        Json doc = Doc(Comp("Selector", {Comp("Sequence", {Cond("c1", "f1"), Deco("Inverter", Cond("c2", "f2")), Act("d", "S"),
                                                           Act("a", "R"), Cond("c3", "f1")},
                                              k.abortType),
                                         Act("b", "R")}),
                       {Var("f1", "Bool", k.f1), Var("f2", "Bool", k.f2)});
        ExpectTwoTicks(doc, {{"f1", k.g1}, {"f2", k.g2}}, k.first, k.second);
    }
}

// A random composite's watched conditionals are re-evaluated in the order the tree drew for it at
// its entry, which differs between draws.
TEST_F(BehaviourTreeTest, ARandomCompositesConditionalsAreWatchedInItsDrawnOrder) {
    for (const char* type : {"RandomSelector", "RandomSequence"}) {
        SCOPED_TRACE(type);
        // A selector of failing conditions fails after asking them all; a sequence of holding ones
        // fails at the inverted last, wherever it was drawn (then only those before it are watched).
        const bool selector = std::string(type) == "RandomSelector";
        std::vector<Json> conds;
        for (const char* id : {"p", "q", "r", "s"}) conds.push_back(Cond(id, "flag"));
        if (!selector) conds.push_back(Deco("Inverter", Cond("z", "flag")));
        const Json doc = Doc(Comp("Selector", {Comp(type, conds, "LowerPriority"), Act("b", "R")}),
                             {Var("flag", "Bool", !selector)});
        std::set<std::string> drawn;
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            engine::Random::InitState(seed);
            BehaviourTree* t = Make(doc);
            ASSERT_TRUE(t);
            manager.Tick();
            std::string entered;
            for (const auto& e : log)
                if (e[0] != 'b' && e.find(":awake") == std::string::npos) entered += e[0];  // the conditions asked
            log.clear();
            manager.Tick();
            std::string watched;
            for (const auto& e : log)
                if (e[0] != 'b') watched += e[0];
            log.clear();
            EXPECT_EQ(watched, entered) << "seed " << seed;
            drawn.insert(entered);
            manager.Destroy(t);
            log.clear();
        }
        EXPECT_GT(drawn.size(), 1u);
    }
}

// Conditionals whose OnStart / OnEnd come from a base class, are not public, or are not there at
// all: the tree skips only the hooks Task's own empty ones stand for.
class LoggedHooks : public Conditional {
public:
    void OnLoad(const TaskFields& f) override { m_id = f.GetString("id"); }
    void OnStart() override { Write("start"); }
    void OnEnd() override { Write("end"); }

protected:
    void Write(const char* what) {
        if (auto* o = OwnerAs<TestOwner>()) o->Write(m_id, what);
    }
    std::string m_id;
};
class InheritedHooks final : public LoggedHooks {
public:
    TaskStatus OnUpdate() override {
        Write("update");
        return TaskStatus::Success;
    }
};
class HiddenHooks final : public LoggedHooks {
public:
    TaskStatus OnUpdate() override {
        Write("update");
        return TaskStatus::Success;
    }

private:
    void OnStart() override { Write("hidden-start"); }
    void OnEnd() override { Write("hidden-end"); }
};
class NoHooks final : public Conditional {
public:
    void OnLoad(const TaskFields& f) override { m_id = f.GetString("id"); }
    TaskStatus OnUpdate() override {
        if (auto* o = OwnerAs<TestOwner>()) o->Write(m_id, IsRunning() ? "update-running" : "update-idle");
        return TaskStatus::Success;
    }

private:
    std::string m_id;
};

TEST_F(BehaviourTreeTest, OnlyTheStartAndEndHooksATaskTypeHasAreSkipped) {
    TaskRegistry::Register<InheritedHooks>("T.HooksInherited");
    TaskRegistry::Register<HiddenHooks>("T.HooksHidden");
    TaskRegistry::Register<NoHooks>("T.HooksNone");
    auto task = [](const char* type, const char* id) { return Json{{"type", type}, {"fields", {{"id", id}}}}; };
    BehaviourTree* t = Make(Doc(Comp("Sequence",
                                     {task("T.HooksInherited", "i"), task("T.HooksHidden", "h"),
                                      task("T.HooksNone", "n"), Act("a", "R")},
                                     "Self")));
    ASSERT_TRUE(t);
    const char* expected =
        "i:start i:update i:end h:hidden-start h:update h:hidden-end n:update-running";
    manager.Tick();
    EXPECT_EQ(Take(), "a:awake " + std::string(expected) + " a:start a:update");
    manager.Tick();  // the three are re-evaluated, unchanged
    EXPECT_EQ(Take(), std::string(expected) + " a:update");
    TaskRegistry::Unregister("T.HooksInherited");
    TaskRegistry::Unregister("T.HooksHidden");
    TaskRegistry::Unregister("T.HooksNone");
}

TEST_F(BehaviourTreeTest, LowerPriorityAbortEndsEveryTaskRunningInTheLowerBranch) {
    BehaviourTree* t = Make(Doc(
        Comp("Selector", {Comp("Sequence", {Cond("c", "flag"), Act("a", "R")}, "LowerPriority"),
                          Comp("Sequence", {Act("d", "S"), Comp("Parallel", {Act("p", "R"), Act("q", "R")})})}),
        {Var("flag", "Bool", false)}));
    ASSERT_TRUE(t);
    manager.Tick();
    log.clear();
    manager.Tick();
    EXPECT_EQ(Take(), "c:no p:update q:update");
    t->Variables().SetBool("flag", true);
    manager.Tick();
    // d finished long ago and is not ended again
    EXPECT_EQ(Take(), "c:yes p:end q:end a:start a:update");
    // the branch that aborted is now the running one: no more re-evaluation of its condition
    manager.Tick();
    EXPECT_EQ(Take(), "a:update");
}

TEST_F(BehaviourTreeTest, HigherPriorityConditionAbortsAcrossNestedComposites) {
    // the guarded composite sits two levels above the running task
    BehaviourTree* t = Make(Doc(Comp("Selector", {Comp("Selector", {Cond("c", "flag")}, "LowerPriority"),
                                                   Comp("Sequence", {Comp("Sequence", {Act("b", "R")})})}),
                                {Var("flag", "Bool", false)}));
    ASSERT_TRUE(t);
    manager.Tick();
    log.clear();
    t->Variables().SetBool("flag", true);
    manager.Tick();
    EXPECT_EQ(Take(), "c:yes b:end");
    EXPECT_EQ(t->LastStatus(), TaskStatus::Success);
}

TEST_F(BehaviourTreeTest, RandomCompositesShuffleWithTheEngineGeneratorAtEachEntry) {
    Json doc = Doc(Comp("RandomSequence", Acts({"S", "S", "S", "S"})));
    ASSERT_TRUE(Load(doc));
    auto orders = [&](uint32_t seed) {
        engine::Random::InitState(seed);
        BehaviourTree* t = Make(doc);
        std::vector<std::string> result;
        for (int i = 0; i < 12; ++i) {
            manager.Tick();
            result.push_back(Only("update"));
        }
        manager.Destroy(t);
        log.clear();
        return result;
    };
    std::vector<std::string> first = orders(7);
    std::set<std::string> distinct(first.begin(), first.end());
    for (const auto& o : first) {
        std::string sorted = o;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, "   abcd") << o;  // each child exactly once per run
    }
    EXPECT_GT(distinct.size(), 1u);
    EXPECT_EQ(orders(7), first);  // deterministic for a seed

    // a random selector stops at the one success, wherever it was shuffled to
    engine::Random::InitState(3);
    BehaviourTree* t = Make(Doc(Comp("RandomSelector", Acts({"F", "F", "S"}))));
    ASSERT_TRUE(t);
    std::set<size_t> lengths;
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(TickStatus(t), "Success");
        std::string u = Only("update");
        EXPECT_EQ(u.back(), 'c') << u;
        lengths.insert(u.size());
    }
    EXPECT_GT(lengths.size(), 1u);
}

TEST_F(BehaviourTreeTest, EachTreeHasItsOwnVariablesWithTheAssetsDefaults) {
    Json doc = Doc(Comp("Sequence", {{{"type", "T.Inc"}, {"fields", {{"counter", {{"var", "count"}}}}}}}),
                   {Var("count", "Int", 5), Var("speed", "Float", 1.5), Var("name", "String", "鬼"),
                    Var("home", "Vector3", {1, 2, 3}), Var("data", "Object")});
    BehaviourTree* t1 = Make(doc);
    ASSERT_TRUE(t1);
    BehaviourTree* t2 = Make(doc);
    ASSERT_TRUE(t2);
    EXPECT_EQ(t1->Variables().GetFloat("speed"), 1.5f);
    EXPECT_EQ(t1->Variables().GetString("name"), "鬼");
    EXPECT_EQ(t1->Variables().GetVector3("home"), engine::Vector3(1, 2, 3));
    manager.Tick();
    EXPECT_EQ(t1->Variables().GetInt("count"), 6);
    EXPECT_EQ(t2->Variables().GetInt("count"), 6);
    t1->Variables().SetInt("count", 100);
    manager.Tick();
    EXPECT_EQ(t1->Variables().GetInt("count"), 101);  // the task sees the value set by code
    EXPECT_EQ(t2->Variables().GetInt("count"), 7);

    // objects are typed: read as another type they are null
    struct Data { int v = 3; } data;
    struct Other {};
    ASSERT_TRUE(t1->Variables().SetObject("data", &data));
    EXPECT_EQ(t1->Variables().GetObject<Data>("data"), &data);
    EXPECT_EQ(t1->Variables().GetObject<Other>("data"), nullptr);
    EXPECT_EQ(t2->Variables().GetObject<Data>("data"), nullptr);
    // a variable keeps its type
    ErrorLog errors;
    EXPECT_FALSE(t1->Variables().SetFloat("count", 2.0f));
    EXPECT_EQ(t1->Variables().GetInt("count"), 101);
    EXPECT_EQ(t1->Variables().GetFloat("count", -1.0f), -1.0f);
    EXPECT_NE(errors.Joined().find("\"count\" is Int, not Float"), std::string::npos) << errors.Joined();
}

TEST_F(BehaviourTreeTest, VariablesSetBeforeTheAssetKeepTheirValues) {
    auto asset = Load(Doc(Comp("Sequence", {{{"type", "T.Inc"}, {"fields", {{"counter", {{"var", "count"}}}}}}}),
                          {Var("count", "Int", 5), Var("rate", "Float", 2.0)}));
    BehaviourTree* t = manager.Create(nullptr);
    manager.EnableBehaviour(t);
    manager.Tick();  // no asset: nothing to tick
    EXPECT_FALSE(t->LastStatus());
    t->Variables().SetInt("count", 40);
    t->Variables().SetInt("rate", 9);  // declared Float: the declaration wins, with an error
    ErrorLog errors;
    ASSERT_TRUE(t->SetAsset(asset));
    EXPECT_NE(errors.Joined().find("variable \"rate\" was set as Int but is declared Float"), std::string::npos);
    EXPECT_EQ(t->Variables().GetFloat("rate"), 2.0f);
    manager.Tick();
    EXPECT_EQ(t->Variables().GetInt("count"), 41);
}

// Trees are made as monsters arrive: their tasks and variables take blocks from the small-object
// pool and give them back when the tree goes, so the next wave reuses them.
TEST_F(BehaviourTreeTest, ATreesTasksAndVariablesLiveInThePoolUntilItGoes) {
    using engine::SmallObjectPool;
    if (SmallObjectPool::BlockSize(1) == 0) GTEST_SKIP() << "built with AddressSanitizer: the pool passes to the heap";
    const bool oneClass = SmallObjectPool::BlockSize(sizeof(IncTask)) == SmallObjectPool::BlockSize(sizeof(SharedVariable));
    const size_t tasksBefore = SmallObjectPool::InUse(sizeof(IncTask));
    const size_t varsBefore = SmallObjectPool::InUse(sizeof(SharedVariable));
    const Json inc = {{"type", "T.Inc"}, {"fields", {{"counter", {{"var", "count"}}}}}};
    BehaviourTree* t = Make(Doc(Comp("Sequence", {inc, inc, inc}), {Var("count", "Int", 1), Var("speed", "Float", 2.0)}));
    ASSERT_TRUE(t);
    manager.Tick();
    EXPECT_EQ(t->Variables().GetInt("count"), 4);
    if (oneClass) {
        EXPECT_GE(SmallObjectPool::InUse(sizeof(IncTask)), tasksBefore + 5);
    } else {
        EXPECT_GE(SmallObjectPool::InUse(sizeof(IncTask)), tasksBefore + 3);
        EXPECT_GE(SmallObjectPool::InUse(sizeof(SharedVariable)), varsBefore + 2);
    }
    manager.Destroy(t);
    manager.Tick();
    EXPECT_EQ(SmallObjectPool::InUse(sizeof(IncTask)), tasksBefore);
    EXPECT_EQ(SmallObjectPool::InUse(sizeof(SharedVariable)), varsBefore);
}

TEST_F(BehaviourTreeTest, ReplacingTheAssetEndsTheOldTasksAndMakesNewOnes) {
    BehaviourTree* t = Make(Doc(Act("a", "R")));
    ASSERT_TRUE(t);
    manager.Tick();
    Take();
    ASSERT_TRUE(t->SetAsset(Load(Doc(Act("b", "R")))));
    EXPECT_EQ(Take(), "a:end");
    manager.Tick();
    EXPECT_EQ(Take(), "b:awake b:start b:update");
    EXPECT_EQ(t->FindTask("a"), nullptr);
    ASSERT_TRUE(t->FindTask("b"));
    EXPECT_TRUE(t->FindTask("b")->IsRunning());
    EXPECT_EQ(t->FindTask("b")->TypeName(), "T.Act");
}

}  // namespace
