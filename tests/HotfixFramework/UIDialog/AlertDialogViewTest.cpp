/*
 * Drives dialogs through launching, covering, closing and mask reuse. Stacked dialogs cover one
 * another, and closing the current one brings back the one below it; listed dialogs stand beside
 * the current one. The fixture supplies small in-memory layouts and sound rows, and its dialogs
 * record refreshes and closes in a shared trace. A table of step scripts compares that trace with
 * the final state, while two separate tests look at sounds, deferred closing, layers and the mask
 * pool. Layouts arrive over frames, so whether a script runs frames between two launches changes
 * its result.
 */
#include "HotfixFramework/UIDialog/AlertDialogView.h"

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HotfixFramework/support/ShellFixture.h"
#include "engine/Audio/AudioLog.h"

namespace {

using Hotfix::AlertDialogView;
using Hotfix::AlertType;

// Points at the running fixture's trace. It is set before any dialog is launched and cleared after
// the base TearDown, because Refresh and OnDestroy write through it unchecked.
std::vector<std::string>* g_trace = nullptr;

// A dialog of the scenarios, on the layout "Test/<name>" whose root is "Dlg<name>"; names starting
// with L are listed, the others stacked.
class TestDialog : public AlertDialogView {
public:
    // The base receives its "Test/" name before name is moved into m_name. That prefix is what
    // substr(5) strips again when names are compared.
    explicit TestDialog(std::string name, bool showAni = true)
        : AlertDialogView("Test/" + name), m_name(std::move(name)), m_showAni(showAni) {}
    bool InStack() override { return m_name[0] != 'L'; }
    bool ShowAni() override { return m_showAni; }
    bool HasDialogMask() override { return mask; }
    AlertType GetAlertType() override { return type; }
    void Refresh(const engine::Args& arg) override { g_trace->push_back(m_name + "+" + engine::ArgAt<std::string>(arg, 0)); }
    // Plain fields behind the overrides, so a test can change them on the dialog before launching
    // it.
    bool mask = true;
    AlertType type = AlertType::Normal;

protected:
    void ParseComponent() override {}
    void OnDestroy() override { g_trace->push_back(m_name + "~"); }

private:
    std::string m_name;
    bool m_showAni;
};

class DialogFixture : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        g_trace = &trace;
        Windows();  // gives the dialogs their roots
        // Each name gets a layout of just a root; "A" becomes UI/Test/A.prefab with the root
        // "DlgA". A new dialog name has to be added here and to the same list in the scenario
        // test.
        for (const char* n : {"A", "B", "C", "H", "H1", "H2", "L", "L1", "L2"})
            loader->Put(std::string("UI/Test/") + n + ".prefab", engine::AssetKind::Layout,
                        std::string(R"({"root": {"name": "Dlg)") + n + R"("}})");
        Hotfix::SoundManager::SetSoundVolRows([] {
            return std::vector<Hotfix::SoundVolRow>{{1, "ui/window_open", 1, 0, 0, ""}, {2, "ui/window_close", 1, 0, 0, ""}};
        });
    }
    void TearDown() override {
        ShellFixture::TearDown();
        g_trace = nullptr;
    }
    std::shared_ptr<TestDialog> Launch(const std::string& name, bool showAni = true) {
        // The map keeps the dialog reachable by name after the shell has let go of it, so later
        // steps can still close it. Launching the same name again replaces the entry.
        auto d = std::make_shared<TestDialog>(name, showAni);
        dialogs[name] = d;
        AlertDialogView::Launch(d, engine::MakeArgs(name + "-arg"));
        return d;
    }
    static std::string Names(const std::vector<AlertDialogView*>& list) {
        std::string s;
        for (auto* d : list) s += d->UIName().substr(5) + " ";
        return s;
    }
    std::string Trace() { return shelltest::TakeTrace(trace); }
    std::vector<std::string> trace;
    std::map<std::string, std::shared_ptr<TestDialog>> dialogs;
};

struct DialogScenario {
    const char* what;
    // The steps "out" and "close" need a dialog launched earlier in the same script. "hold" must
    // come before the launch whose layout it delays.
    std::vector<std::string> steps;  // "launch A", "out A", "close A", "closeall", "hold A", "release A", "frame"
    const char* trace;  // refreshes (+) and closes (~); a close hands over before its OnDestroy
    // "-" stands for none. The current dialog is not part of the stack column, which lists the
    // hidden ones beneath it: with A alone on screen, current is "A" and the stack is empty.
    const char* current;
    const char* stack;  // bottom first
    const char* list;
    const char* shown;  // the dialogs whose objects are active
};

class DialogScenarioTest : public DialogFixture, public ::testing::WithParamInterface<DialogScenario> {
protected:
    // Splits the step at the space; name stays empty for "frame" and "closeall". The operation
    // words must match exactly, since other words do nothing.
    void Run(const std::string& step) {
        std::istringstream in(step);
        std::string op, name;
        in >> op >> name;
        if (op == "launch") Launch(name);
        else if (op == "out") dialogs[name]->DialogOut();
        else if (op == "close") dialogs[name]->DoCloseAlert();
        else if (op == "closeall") AlertDialogView::CloseAll();
        else if (op == "hold") loader->Hold("UI/Test/" + name + ".prefab");
        else if (op == "release") loader->Release("UI/Test/" + name + ".prefab");
        else if (op == "frame") Frames(2);
    }
};

TEST_P(DialogScenarioTest, Runs) {
    const DialogScenario& s = GetParam();
    for (const auto& step : s.steps) Run(step);
    // Lets closes and loads from the last step settle, so a script need not end with "frame".
    Frames(2);
    std::string shown;
    // Collected in the order of this list, not in stack order, so the expected text must follow it
    // too. The "(Clone)" suffix marks the instance made from the layout.
    for (const char* n : {"A", "B", "C", "H", "H1", "H2", "L", "L1", "L2"})
        if (engine::GameObject::Find(std::string("Dlg") + n + "(Clone)")) shown += std::string(n) + " ";
    AlertDialogView* current = AlertDialogView::CurrentStacked();
    EXPECT_EQ(Trace(), s.trace) << s.what;
    EXPECT_EQ(current ? current->UIName().substr(5) : "-", s.current) << s.what;
    EXPECT_EQ(Names(AlertDialogView::StackDialogs()), s.stack) << s.what;
    EXPECT_EQ(Names(AlertDialogView::ListDialogs()), s.list) << s.what;
    EXPECT_EQ(shown, s.shown) << s.what;
}

// Take the CloseAll row. H1, H2 and C are launched with no frame between them, so H1 and H2 are
// covered before their layouts arrive and C alone refreshes. Closing takes L1 and L2 first.
// Closing C then shows H2 before C's own OnDestroy, giving "H2+H2-arg C~", and H2 hands over to H1
// in the same way: "H1+H1-arg H2~ H1~". The two hidden dialogs thus get their first refresh during
// the closing.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogScenarioTest,
    ::testing::Values(
        DialogScenario{"B covers A; closing B shows A again with its launch arguments",
                       {"launch A", "frame", "launch B", "frame", "close B"}, "A+A-arg B+B-arg A+A-arg B~ ", "A", "", "", "A "},
        DialogScenario{"a listed dialog shows beside the current stacked one",
                       {"launch A", "launch L", "frame"}, "A+A-arg L+L-arg ", "A", "", "L ", "A L "},
        DialogScenario{"a launch during a pending close closes it once; what it brought back stays reachable",
                       {"launch H", "frame", "launch A", "frame", "out A", "launch B", "frame", "frame", "closeall"},
                       "H+H-arg A+A-arg H+H-arg A~ B+B-arg H+H-arg B~ H~ ", "-", "", "", ""},
        DialogScenario{"CloseAll: listed first, then the current one and every hidden one from the top",
                       {"launch H1", "launch H2", "launch C", "launch L1", "launch L2", "frame", "closeall"},
                       "C+C-arg L1+L1-arg L2+L2-arg L1~ L2~ H2+H2-arg C~ H1+H1-arg H2~ H1~ ", "-", "", "", ""},
        DialogScenario{"closed while its layout loads: never shown",
                       {"hold A", "launch A", "close A", "release A", "frame"}, "A~ ", "-", "", "", ""},
        DialogScenario{"a hidden dialog closed on its own leaves the stack; the current one stays",
                       {"launch A", "launch B", "frame", "close A", "frame", "close B"}, "B+B-arg A~ B~ ", "-", "", "", ""},
        DialogScenario{"covered while its layout loads: hidden until it comes back",
                       {"hold A", "launch A", "launch B", "frame", "release A", "frame", "close B"}, "B+B-arg A+A-arg B~ ", "A",
                       "", "", "A "}),
    [](const auto& info) { return std::to_string(info.index); });

class AlertDialogViewTest : public DialogFixture {};

TEST_F(AlertDialogViewTest, SoundsAndTheDeferredClose) {
    auto a = Launch("A");
    Frames(2);
    auto b = Launch("B");
    Frames(2);
    // DialogOut only begins the close. Until the frames below have run, b is closing but still
    // counts as a dialog on show.
    b->DialogOut();
    EXPECT_TRUE(b->IsClosing());
    EXPECT_TRUE(AlertDialogView::HasAnyDialogShow());
    Frames(3);
    EXPECT_TRUE(b->IsClosed());
    EXPECT_EQ(AlertDialogView::CurrentStacked(), a.get());
    // Two launches played the open sound, the close one close sound; A coming back plays none.
    EXPECT_EQ(engine::AudioLog::Count(engine::AudioLog::Action::Play, "ui/window_open"), 2);
    EXPECT_EQ(engine::AudioLog::Count(engine::AudioLog::Action::Play, "ui/window_close"), 1);
    a->CloseAlert();
    // With the close requested, this check carries it out without waiting for a frame, and nothing
    // is left on show.
    EXPECT_TRUE(a->CheckClosing());  // closes at once
    EXPECT_FALSE(AlertDialogView::HasAnyDialogShow());
}

TEST_F(AlertDialogViewTest, MasksArePooledOnceAndPlacedBehind) {
    auto a = Launch("A");
    Frames(2);
    engine::Transform* root = a->RootRect();
    ASSERT_NE(root, nullptr);
    // The mask must be the first child, since later siblings are drawn over it.
    EXPECT_EQ(root->GetChild(0)->gameObject()->Name(), AlertDialogView::kMaskName);
    EXPECT_EQ(root->Parent(), Hotfix::WindowManager::Instance().LayerRoot(Hotfix::WindowLayer::Top));
    a->DoCloseAlert();
    // Had the second close returned the mask again, the pool would hold it twice and could give
    // one mask to two dialogs. The count of 1 and the two trace entries, "A+A-arg" and "A~", rule
    // that out.
    a->DoCloseAlert();  // a second close does nothing
    EXPECT_EQ(AlertDialogView::FreeMaskCount(), 1u);
    EXPECT_EQ(trace.size(), 2u);  // one refresh, one close

    // Built by hand instead of through the fixture's Launch, because type and mask have to be set
    // before the dialog is launched.
    auto b = std::make_shared<TestDialog>("B");
    b->type = AlertType::System;
    AlertDialogView::Launch(b, {});
    auto c = std::make_shared<TestDialog>("L");  // listed, beside B
    c->mask = false;
    AlertDialogView::Launch(c, {});
    Frames(2);
    // The pool goes from 1 to 0: B reuses the mask that A gave back, and the listed dialog asks
    // for none.
    EXPECT_EQ(AlertDialogView::FreeMaskCount(), 0u);  // B took the pooled one
    // The alert type selects the layer: System goes under Tip, while the Normal dialog above went
    // under Top.
    EXPECT_EQ(b->RootRect()->Parent(), Hotfix::WindowManager::Instance().LayerRoot(Hotfix::WindowLayer::Tip));
    EXPECT_EQ(c->RootRect()->Find(AlertDialogView::kMaskName), nullptr);
    AlertDialogView::CloseAll();
    EXPECT_EQ(AlertDialogView::FreeMaskCount(), 1u);  // L had none to give back
}

}  // namespace
