// Loading and validating tree assets.
#include "TestTasks.h"

using namespace bttest;

namespace {

class BehaviourTreeAssetTest : public ::testing::Test {
protected:
    // The parser refuses task types it doesn't know, so the test types must be registered before
    // any asset that names them is loaded.
    void SetUp() override { RegisterTestTasks(); }
};

TEST_F(BehaviourTreeAssetTest, LoadsTheNodeTreeInPreOrder) {
    auto a = BehaviourTreeAsset::Parse(R"({
        "comment": "two branches",
        "variables": [{"name": "flag", "type": "Bool", "value": true}, {"name": "me", "type": "Object"}],
        "root": {"type": "Selector", "name": "root", "children": [
            {"type": "Sequence", "abortType": "LowerPriority", "children": [
                {"type": "Inverter", "child": {"type": "T.Cond", "fields": {"flag": {"var": "flag"}}}},
                {"type": "T.Act", "name": "attack", "fields": {"script": "R"}}]},
            {"type": "Repeater", "count": 2, "endOnFailure": true, "child": {"type": "T.Act"}}]}})",
                                       "two");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Name(), "two");
    // Composites and decorators count as nodes but not as tasks: of the seven, the three T. leaves
    // are tasks.
    ASSERT_EQ(a->NodeCount(), 7);
    EXPECT_EQ(a->TaskCount(), 3);
    const char* types[] = {"Selector", "Sequence", "Inverter", "T.Cond", "T.Act", "Repeater", "T.Act"};
    // A parent comes before its children and a whole branch before its next sibling, so a node's
    // index follows from its place in the text.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(a->NodeAt(i).type, types[i]);
    // The path follows the keys of the JSON text, with "children/1" for the second child, and is
    // the same form that error messages use for a position.
    EXPECT_EQ(a->NodeAt(4).path, "/root/children/0/children/1");
    EXPECT_EQ(a->NodeAt(4).name, "attack");
    // The first branch takes up indices 1 to 4, so the root's second child, the Repeater, is at 5.
    // Child numbers and node indices are different things.
    EXPECT_EQ(a->ChildOf(a->NodeAt(0), 1), 5);
    EXPECT_TRUE(a->NodeAt(3).conditional);
    EXPECT_FALSE(a->NodeAt(4).conditional);
    // the inverted condition is what the aborting sequence re-evaluates
    EXPECT_EQ(a->NodeAt(2).condTask, 3);
    EXPECT_TRUE(a->NodeAt(2).condInvert);
    // Holds the index of the one composite with an abort type; the Selector at 0 has none and is
    // left out.
    EXPECT_EQ(a->AbortComposites(), std::vector<int32_t>{1});
    EXPECT_EQ(a->NodeAt(5).repeatCount, 2);
    EXPECT_TRUE(a->NodeAt(5).endOnFailure);
    ASSERT_EQ(a->Variables().size(), 2u);
    EXPECT_TRUE(a->Variables()[0].GetBool());
    // Declared without a value, which is allowed; the type is still known.
    EXPECT_EQ(a->Variables()[1].Type(), VariableType::Object);
}

// One asset that must be refused, with pieces of the messages it must cause.
struct RefusedCase {
    const char* name;
    const char* text;
    std::vector<const char*> messages;  // each appears in the logged errors
};

TEST_F(BehaviourTreeAssetTest, RefusesBadAssetsNamingTheProblemAndWhere) {
    // The rows go from broken JSON through the shape of nodes and their fields to variables. Many
    // messages carry a path, which is checked too because it is how an author finds the place in a
    // large tree. The last row has two faults and expects both, so loading must not stop at the
    // first one.
    const RefusedCase cases[] = {
        {"unknown task type",
         R"({"root": {"type": "Sequence", "children": [{"type": "T.Act"}, {"type": "Nope"}]}})",
         {"Behaviour tree \"bad\" refused: unknown task type \"Nope\" (at /root/children/1)"}},
        {"malformed JSON", R"({"root": {"type": "Sequence", "children": [}})", {"malformed JSON", "parse error"}},
        {"truncated", R"({"root": {"type": "Sequ)", {"malformed JSON"}},
        {"empty text", "", {"malformed JSON"}},
        {"not an object", "[1, 2]", {"the document must be an object"}},
        {"no root", R"({"variables": []})", {"no \"root\" node"}},
        {"node not an object", R"({"root": {"type": "Sequence", "children": [3]}})",
         {"a node must be an object (at /root/children/0)"}},
        {"node without type", R"({"root": {"children": []}})", {"a node needs a \"type\" string (at /root)"}},
        {"children not an array", R"({"root": {"type": "Selector", "children": {}}})",
         {"Selector needs a \"children\" array (at /root)"}},
        {"decorator without child", R"({"root": {"type": "Sequence", "children": [{"type": "Inverter"}]}})",
         {"Inverter needs a \"child\" node (at /root/children/0)"}},
        {"bad abort type", R"({"root": {"type": "Sequence", "abortType": "Lower", "children": []}})",
         {"\"abortType\" must be None, Self, LowerPriority or Both"}},
        {"abort on parallel", R"({"root": {"type": "Parallel", "abortType": "Self", "children": []}})",
         {"a Parallel takes no abort type"}},
        {"negative count", R"({"root": {"type": "Repeater", "count": -1, "child": {"type": "T.Act"}}})",
         {"\"count\" must be an integer of at least 0"}},
        {"misspelt key", R"({"root": {"type": "Sequence", "abortTyp": "Self", "children": []}})",
         {"unknown key \"abortTyp\" (at /root)"}},
        {"children on a task", R"({"root": {"type": "T.Act", "children": []}})", {"unknown key \"children\""}},
        {"field of the wrong type",
         R"({"root": {"type": "Sequence", "children": [{"type": "T.Act", "fields": {"script": 5}}]}})",
         {"field \"script\" of task \"T.Act\": expected a string (at /root/children/0/fields/script)"}},
        {"task's own field check", R"({"root": {"type": "T.Act", "fields": {"script": "SX"}}})",
         {"field \"script\" of task \"T.Act\": only S, F and R"}},
        {"fields not an object", R"({"root": {"type": "T.Act", "fields": [1]}})", {"\"fields\" must be an object"}},
        {"unknown variable", R"({"root": {"type": "T.Cond", "fields": {"flag": {"var": "nope"}}}})",
         {"unknown shared variable \"nope\""}},
        {"variable of another type",
         R"({"variables": [{"name": "flag", "type": "Int"}],
             "root": {"type": "T.Cond", "fields": {"flag": {"var": "flag"}}}})",
         {"shared variable \"flag\" is Int, expected Bool"}},
        {"variable reference malformed", R"({"root": {"type": "T.Cond", "fields": {"flag": "flag"}}})",
         {"expected {\"var\": \"variableName\"}"}},
        {"variable bad type", R"({"variables": [{"name": "v", "type": "Double"}], "root": {"type": "T.Act"}})",
         {"variable \"v\": \"type\" must be", "(at /variables/0)"}},
        {"variable bad value", R"({"variables": [{"name": "v", "type": "Vector3", "value": [1, 2]}], "root": {"type": "T.Act"}})",
         {"bad value for the Vector3 variable \"v\" (at /variables/0/value)"}},
        {"int variable out of range",
         R"({"variables": [{"name": "v", "type": "Int", "value": 3000000000}], "root": {"type": "T.Act"}})",
         {"bad value for the Int variable \"v\""}},
        {"variable twice",
         R"({"variables": [{"name": "v", "type": "Int"}, {"name": "v", "type": "Int"}], "root": {"type": "T.Act"}})",
         {"variable \"v\" declared twice (at /variables/1)"}},
        {"variables not an array", R"({"variables": {}, "root": {"type": "T.Act"}})", {"\"variables\" must be an array"}},
        {"every error is reported",
         R"({"root": {"type": "Sequence", "children": [{"type": "A1"}, {"type": "A2"}]}})",
         {"unknown task type \"A1\"", "unknown task type \"A2\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorLog errors;
        // Parse answers null for any fault, so a half-valid tree is never handed out. The name
        // passed here is the one quoted in the message.
        EXPECT_EQ(BehaviourTreeAsset::Parse(c.text, "bad"), nullptr);
        // Stops here if nothing was logged, as the message checks would then have nothing to
        // search.
        ASSERT_FALSE(errors.lines.empty());
        // Looks for parts of the text rather than whole lines, so a row can list just what
        // matters, and additional errors don't fail it.
        for (const char* m : c.messages) EXPECT_NE(errors.Joined().find(m), std::string::npos) << errors.Joined();
    }
}

TEST_F(BehaviourTreeAssetTest, RefusesNestingDeeperThanTheLimit) {
    // Wraps one task in the given number of Inverters. With depth 2 that gives Inverter, Inverter,
    // task, so the task lies two levels below the root.
    auto nest = [](int depth) {
        Json j = Act("a");
        for (int i = 0; i < depth; ++i) j = Deco("Inverter", j);
        return Doc(j);
    };
    ErrorLog errors;
    // 64 decorators above the task are still accepted, 65 are not. Both sides of the limit are
    // tested to catch a count that is off by one.
    EXPECT_TRUE(BehaviourTreeAsset::FromJson(nest(64), "deep"));
    EXPECT_FALSE(BehaviourTreeAsset::FromJson(nest(65), "deep"));
    EXPECT_NE(errors.Joined().find("nodes nested deeper than 64"), std::string::npos);
}

TEST_F(BehaviourTreeAssetTest, RegistryRefusesBuiltInNamesAndForgetsUnregisteredTypes) {
    ErrorLog errors;
    // Built-in node names are reserved: a task registered as "Sequence" would make the type in an
    // asset ambiguous. An empty name is refused as well.
    EXPECT_FALSE(TaskRegistry::Register<ActTask>("Sequence"));
    EXPECT_FALSE(TaskRegistry::Register<ActTask>(""));
    EXPECT_TRUE(TaskRegistry::Register<ActTask>("T.Temp"));
    const char* text = R"({"root": {"type": "T.Temp"}})";
    auto loaded = BehaviourTreeAsset::Parse(text, "temp");
    ASSERT_TRUE(loaded);
    // Also returns the registry, which all tests share, to the state it had before.
    EXPECT_TRUE(TaskRegistry::Unregister("T.Temp"));
    EXPECT_FALSE(TaskRegistry::IsRegistered("T.Temp"));
    // The same text that loaded a moment ago is refused now, since type names are looked up while
    // parsing.
    EXPECT_FALSE(BehaviourTreeAsset::Parse(text, "temp"));
    // an asset loaded before keeps working
    BehaviourManager m;
    // Creating a tree makes its task from the loaded asset and no longer needs the registered
    // name.
    BehaviourTree* t = m.Create(loaded);
    m.EnableBehaviour(t);
    m.Tick();
    // The task has no script and succeeds in its first update, so one tick is enough to show that
    // it really ran.
    EXPECT_EQ(t->LastStatus(), TaskStatus::Success);
}

}  // namespace
