// Life cycle of trees in the manager: start order, enable/disable, destroy, and changes made by
// tasks while a tick runs.
#include "TestTasks.h"
#include "engine/Core/Object.h"

using namespace bttest;
using engine::Ref;

namespace {

// Adds a way to read two interleaved trees apart to the shared fixture, which provides the
// manager, the owners and the log.
class BehaviourManagerTest : public BehaviourFixture {
protected:
    // Splits the log since the last call into the entries of tree "z" and the others.
    void Split(std::string& mine, std::string& z) {
        mine.clear();
        z.clear();
        for (const auto& e : log) {
            // Entries look like "x:start", so the first character is enough to pick the tree. Ids
            // of the other tree must therefore not begin with a z.
            std::string& to = e[0] == 'z' ? z : mine;
            to += (to.empty() ? "" : " ") + e;
        }
        log.clear();
    }
};

TEST_F(BehaviourManagerTest, TicksEnabledTreesInStartOrder) {
    std::vector<BehaviourTree*> trees;
    for (const char* id : {"A", "B", "C"}) {
        // Built by hand because Make returns trees that are already enabled, while this test needs
        // to choose the order of enabling. The owners are kept in the fixture so that they outlive
        // the loop.
        owners.push_back(std::make_unique<TestOwner>());
        owners.back()->log = &log;
        trees.push_back(manager.Create(Load(Doc(Act(id, "R")))));
        trees.back()->SetOwner(owners.back().get());
    }
    manager.EnableBehaviour(trees[1]);
    manager.EnableBehaviour(trees[0]);
    manager.EnableBehaviour(trees[2]);
    manager.EnableBehaviour(trees[1]);  // already enabled: keeps its place
    EXPECT_EQ(manager.EnabledCount(), 3u);
    // The first tick also logs awakes and starts. It is thrown away so that the second shows
    // nothing but the update order, B A C, which is the order of enabling and not of creation.
    manager.Tick();
    log.clear();
    manager.Tick();
    EXPECT_EQ(Take(), "B:update A:update C:update");
    manager.DisableBehaviour(trees[1]);
    EXPECT_EQ(Take(), "B:end");
    manager.EnableBehaviour(trees[1]);  // to the end of the order, started over
    manager.Tick();
    // B starts again but isn't awakened again: awake runs once in a tree's life, start after each
    // enabling.
    EXPECT_EQ(Take(), "A:update C:update B:start B:update");
}

TEST_F(BehaviourManagerTest, DisableEndsRunningTasksAndADisabledTreeIsNotTicked) {
    BehaviourTree* t = Make(Doc(Comp("Parallel", {Act("a", "R"), Act("b", "R")})));
    ASSERT_TRUE(t);
    manager.Tick();
    Take();
    manager.DisableBehaviour(t);
    // The tasks end inside DisableBehaviour itself, in child order, without waiting for a tick.
    EXPECT_EQ(Take(), "a:end b:end");
    EXPECT_FALSE(t->IsEnabled());
    EXPECT_FALSE(t->IsRunning());
    manager.DisableBehaviour(t);  // twice: nothing more
    manager.Tick();
    EXPECT_EQ(Take(), "");
}

TEST_F(BehaviourManagerTest, DestroyEndsRunningTasksAndAnswersDestroyedAtOnce) {
    BehaviourTree* t = Make(Doc(Act("a", "R")));
    ASSERT_TRUE(t);
    // A weak handle: it doesn't keep the tree alive but can be asked afterwards, when the plain
    // pointer must no longer be used.
    Ref<BehaviourTree> ref(t);
    manager.Tick();
    Take();
    manager.Destroy(t);
    EXPECT_EQ(Take(), "a:end");
    EXPECT_FALSE(ref.Alive());
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(manager.TreeCount(), 0u);
    EXPECT_EQ(manager.EnabledCount(), 0u);
    manager.Destroy(ref.Get());  // null: ignored
    manager.Tick();
    EXPECT_EQ(Take(), "");
}

TEST_F(BehaviourManagerTest, TheManagerGoingAwayEndsRunningTasks) {
    // The asset, the owner and the handle are declared outside the inner block because the
    // manager's destructor still runs the tasks' end hooks, which write through the owner to the
    // log.
    auto asset = Load(Doc(Act("a", "R")));
    TestOwner owner;
    owner.log = &log;
    Ref<BehaviourTree> ref;
    {
        BehaviourManager m;
        BehaviourTree* t = m.Create(asset, &owner);
        ref = Ref<BehaviourTree>(t);
        m.EnableBehaviour(t);
        m.Tick();
        Take();
    }
    EXPECT_EQ(Take(), "a:end");
    EXPECT_FALSE(ref.Alive());
}

// One row for a task that destroys or disables its own tree from inside one of its hooks.
struct SelfCase {
    const char* hook;
    const char* action;
    const char* first;   // log of the tree's first tick
    const char* second;  // log of the next tick (a disabled tree is enabled again before it)
};

// Tree X: Sequence[x (does something to its own tree in one hook), y]; tree Z ticks after it.
TEST_F(BehaviourManagerTest, ATreeChangedByItsOwnTaskAbandonsTheRestOfItsTick) {
    // A task that has started gets its end even when the tree goes away in its start hook, before
    // any update. One that was merely awakened gets none. Acting from within end doesn't cause a
    // second end, and y never starts in that tick. The second logs run through to y:end, so the
    // action happens once and isn't repeated when the tree starts over.
    const SelfCase cases[] = {
        {"awake", "destroySelf", "x:awake", ""},
        {"start", "destroySelf", "x:awake y:awake x:start x:end", ""},
        {"update", "destroySelf", "x:awake y:awake x:start x:update x:end", ""},
        {"end", "destroySelf", "x:awake y:awake x:start x:update x:end", ""},
        // disabled: ended like a destroy; enabled again it starts over (the awakes left are done first)
        {"awake", "disableSelf", "x:awake", "y:awake x:start x:update x:end y:start y:update y:end"},
        {"start", "disableSelf", "x:awake y:awake x:start x:end", "x:start x:update x:end y:start y:update y:end"},
        {"update", "disableSelf", "x:awake y:awake x:start x:update x:end",
         "x:start x:update x:end y:start y:update y:end"},
        {"end", "disableSelf", "x:awake y:awake x:start x:update x:end",
         "x:start x:update x:end y:start y:update y:end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " in " + c.hook);
        BehaviourTree* x = Make(Doc(Comp("Sequence", {ActDoing("x", "S", c.hook, c.action), Act("y", "S")})));
        ASSERT_TRUE(x);
        // Made second and thus ticked after x, it shows that losing or disabling a tree in the
        // middle of a tick doesn't upset the manager's walk over the rest.
        BehaviourTree* z = Make(Doc(Act("z", "R")));
        ASSERT_TRUE(z);
        Ref<BehaviourTree> ref(x);
        manager.Tick();
        std::string first, others;
        Split(first, others);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(others, "z:awake z:start z:update");  // the other tree still ticks
        const bool destroyed = std::string(c.action) == "destroySelf";
        EXPECT_EQ(ref.Alive(), !destroyed);
        if (!destroyed) {
            EXPECT_FALSE(x->IsEnabled());
            EXPECT_FALSE(x->IsRunning());
            // The hook left the tree disabled, and without enabling it here the second tick would
            // log nothing for it.
            manager.EnableBehaviour(x);
        }
        manager.Tick();
        Split(first, others);
        EXPECT_EQ(first, c.second);
        // For a destroyed tree the handle gives null, which Destroy ignores, so one line serves
        // both kinds of case.
        manager.Destroy(ref.Get());
        // The manager is shared by all cases; a tree left behind would tick in the next one and
        // spoil its log and the count.
        manager.Destroy(z);
        log.clear();
        EXPECT_EQ(manager.TreeCount(), 0u);
    }
}

struct OtherCase {
    const char* name;
    int actor;    // index of the tree whose task acts (A, B, C ticked in that order)
    int victim;
    const char* action;
    const char* firstTick;
    const char* secondTick;
};

TEST_F(BehaviourManagerTest, ATaskChangingAnotherTreeMidTick) {
    // The middle case guards the walk itself: with B gone during A's turn, C moves up one place
    // and must be neither skipped nor ticked twice. Trees that hadn't had their first turn leave
    // no entries at all, not even an end, since none of their tasks had started.
    const OtherCase cases[] = {
        // a later tree destroyed before its turn is not ticked at all
        {"destroy later", 0, 2, "destroyVictim", "A:awake A:start A:update B:awake B:start B:update",
         "A:update B:update"},
        // an earlier tree, running, gets OnEnd at once
        {"destroy earlier", 2, 0, "destroyVictim",
         "A:awake A:start A:update B:awake B:start B:update C:awake C:start C:update A:end", "B:update C:update"},
        {"disable later", 0, 2, "disableVictim", "A:awake A:start A:update B:awake B:start B:update",
         "A:update B:update"},
        {"destroy middle", 0, 1, "destroyVictim", "A:awake A:start A:update C:awake C:start C:update",
         "A:update C:update"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BehaviourTree*> t;
        std::vector<Ref<BehaviourTree>> refs;
        for (int i = 0; i < 3; ++i) {
            std::string id(1, char('A' + i));
            t.push_back(Make(Doc(i == c.actor ? ActDoing(id, "R", "update", c.action) : Act(id, "R"))));
            ASSERT_TRUE(t.back());
            refs.emplace_back(t.back());
        }
        // Set once all three trees exist, because the victim may be created after the actor.
        OwnerOf(t[c.actor]).victim = t[c.victim];
        manager.Tick();
        EXPECT_EQ(Take(), c.firstTick);
        manager.Tick();
        EXPECT_EQ(Take(), c.secondTick);
        const bool destroyed = std::string(c.action) == "destroyVictim";
        EXPECT_EQ(refs[c.victim].Alive(), !destroyed);
        // Goes through the handles, as one of the plain pointers may refer to a destroyed tree by
        // now.
        for (auto& r : refs) manager.Destroy(r.Get());
        log.clear();
    }
}

TEST_F(BehaviourManagerTest, ARunningLaterTreeDestroyedMidTickEndsAtOnceAndIsNotTicked) {
    // A: Sequence[a1 running one tick, a2 destroying B when it starts]; B runs from the first tick
    BehaviourTree* a = Make(Doc(Comp("Sequence", {Act("a1", "RS"), ActDoing("a2", "R", "start", "destroyVictim")})));
    ASSERT_TRUE(a);
    BehaviourTree* b = Make(Doc(Act("b", "R")));
    ASSERT_TRUE(b);
    // The script "RS" gives running in the first tick and success in the second, so a2 starts, and
    // destroys b, in the second tick, when b is already running.
    OwnerOf(a).victim = b;
    Ref<BehaviourTree> ref(b);
    manager.Tick();
    Take();
    manager.Tick();
    // b:end stands between a2:start and a2:update: the end hook runs inside the Destroy call, in
    // the middle of the other task's work. No b:update follows, although b's turn was still to
    // come.
    EXPECT_EQ(Take(), "a1:update a1:end a2:start b:end a2:update");
    EXPECT_FALSE(ref.Alive());
    EXPECT_EQ(manager.TreeCount(), 1u);
}

TEST_F(BehaviourManagerTest, TreesEnabledDuringATickStartAtTheNextTick) {
    BehaviourTree* a = Make(Doc(ActDoing("a", "R", "update", "enableVictim")));
    ASSERT_TRUE(a);
    BehaviourTree* b = Make(Doc(Act("b", "R")));
    ASSERT_TRUE(b);
    // Disabled before any tick, so b hasn't been awakened and its awake shows up with its real
    // first turn.
    manager.DisableBehaviour(b);
    OwnerOf(a).victim = b;
    manager.Tick();
    EXPECT_EQ(Take(), "a:awake a:start a:update");
    // The flag changes at once, while the first update waits for the next tick, even though b
    // would come after a in this one.
    EXPECT_TRUE(b->IsEnabled());
    manager.Tick();
    EXPECT_EQ(Take(), "a:update b:awake b:start b:update");
}

TEST_F(BehaviourManagerTest, TickAndSetAssetFromInsideATaskAreRefused) {
    ErrorLog errors;
    // The first task succeeds so that the sequence reaches the second within the same tick, and
    // both forbidden calls are tried in one pass.
    BehaviourTree* t = Make(Doc(Comp("Sequence", {ActDoing("a", "S", "update", "tick"),
                                                  ActDoing("b", "R", "update", "setAsset")})));
    ASSERT_TRUE(t);
    manager.Tick();
    // No awake, start or update appears twice, so the nested tick did nothing. The result of
    // setAsset is logged as false, which means the caller can notice the refusal.
    EXPECT_EQ(Take(), "a:awake b:awake a:start a:update a:end b:start b:update b:setAsset=false");
    EXPECT_NE(errors.Joined().find("BehaviourManager.Tick: called from inside a behaviour task"), std::string::npos);
    EXPECT_NE(errors.Joined().find("BehaviourTree.SetAsset: refused"), std::string::npos);
    // A refusal is an error in the log but no failure of the task: b still reports running and the
    // tree carries on.
    EXPECT_TRUE(t->IsRunning());
}

TEST_F(BehaviourManagerTest, TasksReachTheirOwnerAndTree) {
    BehaviourTree* t = Make(Doc(Act("a", "R")));
    ASSERT_TRUE(t);
    // The task can be found by name before the first tick, so its links to tree, owner and
    // variables hold before any hook has run.
    Task* task = t->FindTask("a");
    ASSERT_TRUE(task);
    // Addresses are compared, here and for the variables, to show that the task sees the tree's
    // own objects and not copies.
    EXPECT_EQ(&task->Tree(), t);
    EXPECT_EQ(task->OwnerAs<TestOwner>(), &OwnerOf(t));
    EXPECT_EQ(&task->Variables(), &t->Variables());
    EXPECT_EQ(task->NodeName(), "a");
    EXPECT_FALSE(task->IsRunning());
    manager.Tick();
    EXPECT_TRUE(task->IsRunning());
}

}  // namespace
