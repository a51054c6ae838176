/*
 * Follows a view through attaching, showing, refreshing, hiding and disposing, and checks what
 * happens to its observers, children, wired controls and life tokens along the way. Test views
 * write their callbacks into one trace owned by the fixture, and a test compares that text, so the
 * order of callbacks is checked as well as their number. Taking the trace empties it, which is why
 * some tests take it once just to drop setup entries. Events come from the fixture's source, and
 * time moves when a test advances the application.
 */
#include "HotfixFramework/UIBase/UIBaseView.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HotfixFramework/Event/EventSupport.h"
#include "HotfixFramework/support/ShellFixture.h"
#include "engine/UI/Button.h"
#include "engine/UI/InputField.h"
#include "engine/FrameLoop/Application.h"
#include "engine/Routines/Routines.h"
#include "engine/UI/UITestSupport.h"
#include "support/LogCapture.h"

namespace {

using Hotfix::BaseEvent;
using Hotfix::EventListener;
using Hotfix::EventObserver;

// A view that records what the base does to it into one shared trace.
class TraceView : public Hotfix::UIBaseView {
public:
    // The base is initialized before the members, so it copies name while the string is still
    // whole; the move into m_name comes after. A null source gives a view without observers.
    TraceView(std::string name, std::vector<std::string>* trace, Hotfix::EventSupport* source, bool autoShow = true)
        : UIBaseView(name), m_name(std::move(name)), m_trace(trace), m_source(source), m_autoShow(autoShow) {}

    std::vector<EventObserver> EventObservers() override {
        if (!m_source) return {};
        return {EventObserver(m_source, "ItemEvent.ItemChange", EventListener(this, &TraceView::OnItem))};
    }
    bool AutoShow() override { return m_autoShow; }
    void Refresh(const engine::Args& arg) override {
        m_trace->push_back(m_name + " refresh " + engine::ArgAt<std::string>(arg, 0));
    }
    void OnItem(const BaseEvent&) { m_trace->push_back(m_name + " event"); }

protected:
    // Both parse hooks are traced so that a test sees their order, and sees when an attach was
    // refused before parsing began.
    void ParseComponent() override { m_trace->push_back(m_name + " parse"); }
    void ParseComponentExt() override { m_trace->push_back(m_name + " parseExt"); }

private:
    std::string m_name;
    std::vector<std::string>* m_trace;
    Hotfix::EventSupport* m_source;
    bool m_autoShow;
};

class UIBaseViewTest : public uitest::UIFixture {
protected:
    engine::GameObject* Object(const char* name) { return engine::GameObject::CreateUI(name); }
    std::string Trace() { return shelltest::TakeTrace(trace, "; "); }
    // Views hold raw pointers to trace and source. Views are locals of the test bodies and so are
    // destroyed before these fixture members.
    std::vector<std::string> trace;
    Hotfix::EventSupport source;
};

TEST_F(UIBaseViewTest, ShowsBeforeTheObjectArriveAreCarriedOutOnceWithTheLast) {
    TraceView view("v", &trace, &source);
    view.Show(engine::MakeArgs("a"));
    // A show without an object is remembered, not queued: the second call replaces the arguments
    // of the first, so "a" never reaches Refresh.
    view.Show(engine::MakeArgs("b"));
    EXPECT_TRUE(view.HasPendingShow());
    // Attaching parses first and then carries out the remembered show, so Refresh can rely on
    // parsed components.
    ASSERT_TRUE(view.SetDisplayObject(Object("V")));
    EXPECT_EQ(Trace(), "v parse; v parseExt; v refresh b; ");
    EXPECT_FALSE(view.HasPendingShow());
    EXPECT_TRUE(view.IsShow());

    // A Hide cancels a pending show: parsed, hidden, nothing registered.
    TraceView other("w", &trace, &source);
    other.Show(engine::MakeArgs("a"));
    other.Hide(true);
    other.SetDisplayObject(Object("W"));
    EXPECT_EQ(Trace(), "w parse; w parseExt; ");
    // v is still shown and answers the event. w was parsed but never shown, so its observer is not
    // registered and it stays silent.
    source.DispatchEvent("ItemEvent.ItemChange");
    EXPECT_EQ(Trace(), "v event; ");
}

TEST_F(UIBaseViewTest, ObserversOncePerShownPeriodAndChildrenFromTheLast) {
    auto parent = std::make_unique<TraceView>("p", &trace, &source);
    parent->SetDisplayObject(Object("P"));
    // The parent owns the child and the returned pointer is borrowed. The checks after Dispose
    // read a and b, so disposing must leave the child views allocated until the parent itself is
    // destroyed.
    TraceView* a = parent->AddSubView(std::make_unique<TraceView>("a", &trace, nullptr));
    // This child opts out of automatic showing and gets no object either, so "row" must not appear
    // in any trace below.
    parent->AddSubView(std::make_unique<TraceView>("row", &trace, nullptr, false));
    TraceView* b = parent->AddSubView(std::make_unique<TraceView>("b", &trace, &source));
    a->SetDisplayObject(Object("A"));
    b->SetDisplayObject(Object("B"));
    // Drops the parse entries of the three attached views, so the next comparison starts with the
    // shows.
    Trace();
    int hidden = 0;
    parent->OnHide = [&](Hotfix::UIBaseView&) { ++hidden; };

    // The parent refreshes first, then its children from the last added to the first: p, b, a.
    parent->Show(engine::MakeArgs("x"));
    parent->Show(engine::MakeArgs("y"));  // a refresh: nothing registered twice
    EXPECT_EQ(Trace(), "p refresh x; b refresh x; a refresh x; p refresh y; b refresh y; a refresh y; ");
    // a was built without a source, so p and b alone answer. One entry for each also shows that
    // the second Show did not register them again.
    source.DispatchEvent("ItemEvent.ItemChange");
    EXPECT_EQ(Trace(), "p event; b event; ");

    parent->Hide(false);  // the children keep their shown state and observers
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(b->IsShow());
    source.DispatchEvent("ItemEvent.ItemChange");
    EXPECT_EQ(Trace(), "b event; ");
    parent->Hide(false);  // not shown: no second OnHide
    EXPECT_EQ(hidden, 1);

    // b is still shown and registered at this point, because the parent was hidden without its
    // children. Dispose has to reach it for the source to end up without listeners.
    parent->Dispose();
    EXPECT_TRUE(a->IsDisposed());
    EXPECT_TRUE(b->IsDisposed());
    EXPECT_FALSE(source.HasEventListener("ItemEvent.ItemChange"));
    EXPECT_EQ(parent->DisplayObject(), nullptr);
}

TEST_F(UIBaseViewTest, HideOfAViewNeverShownDeactivatesOnly) {
    TraceView view("v", &trace, &source);
    engine::GameObject* go = Object("V");
    view.SetDisplayObject(go);
    int hidden = 0;
    view.OnHide = [&](Hotfix::UIBaseView&) { ++hidden; };
    // The object is switched off although the view was never shown, but OnHide reports the end of
    // a showing, and there was none.
    view.Hide(true);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(hidden, 0);
}

TEST_F(UIBaseViewTest, ADisposedViewIsNeverAttachedOrShownAndDisposesOnce) {
    testsupport::LogCapture log;
    TraceView view("v", &trace, &source);
    view.Show(engine::MakeArgs("a"));
    // Disposed with a show still pending. The empty trace further down proves that neither the
    // late object nor the later Show revives it.
    view.Dispose();
    view.Dispose();  // a second dispose does nothing
    EXPECT_FALSE(view.SetDisplayObject(Object("Late")));  // the layout arrived after the dispose
    view.Show(engine::MakeArgs("b"));
    EXPECT_EQ(view.DisplayObject(), nullptr);
    EXPECT_FALSE(view.IsShow());
    EXPECT_EQ(Trace(), "");
    EXPECT_FALSE(source.HasEventListener("ItemEvent.ItemChange"));

    TraceView unattached("u", &trace, &source);
    EXPECT_FALSE(unattached.SetDisplayObject(nullptr));
    // The count covers the whole test, so the refused attach of the disposed view above must not
    // log this message; the null object accounts for the one entry.
    EXPECT_EQ(log.CountErrors("设置显示对象为null"), 1);
}

TEST_F(UIBaseViewTest, WiringButtonsAndInputFields) {
    testsupport::LogCapture log;
    TraceView view("v", &trace, &source);
    engine::GameObject* root = Object("V");
    engine::GameObject* btnGo = engine::GameObject::CreateUI("btnOk", root->transform());
    auto* button = btnGo->AddComponent<engine::Button>();
    engine::GameObject* inputGo = engine::GameObject::CreateUI("Name", root->transform());
    auto* input = inputGo->AddComponent<engine::InputField>();
    view.SetDisplayObject(root);

    int clicks = 0;
    view.ListenButton(nullptr, [&] { ++clicks; });  // ignored, no message
    view.ListenButton("missing/btn", std::function<void(int)>([&](int n) { clicks += n; }), 5);
    EXPECT_EQ(log.CountContaining("获取Button失败，path:missing/btn"), 1);
    // The trailing 5 is passed to the handler on a click. A total of exactly 5 afterwards shows
    // that the null path and the missing path wired nothing.
    view.ListenButton("btnOk", std::function<void(int)>([&](int n) { clicks += n; }), 5);
    button->OnClick().Invoke();
    EXPECT_EQ(clicks, 5);

    std::string edited;
    EXPECT_FALSE(view.ListenInput("missing/input", nullptr, nullptr, "x"));  // refused, logged
    EXPECT_EQ(log.CountContaining("获取InputField失败，path:missing/input"), 1);
    // The default text goes into the field at once; the handler runs when editing ends.
    EXPECT_TRUE(view.ListenInput("Name", [&](const std::string& s) { edited = s; }, nullptr, "default"));
    EXPECT_EQ(input->GetText(), "default");
    input->OnEndEdit().Invoke("typed");
    EXPECT_EQ(edited, "typed");

    // The controls are fired once more through the kept pointers. Unchanged values, 5 and "typed",
    // show that the view removed its handlers.
    view.Dispose();  // unwires both
    button->OnClick().Invoke();
    input->OnEndEdit().Invoke("again");
    EXPECT_EQ(clicks, 5);
    EXPECT_EQ(edited, "typed");
}

// A routine a screen starts while shown: waits, then asks the token and writes into its view.
engine::Task<> WaitThenTouch(Hotfix::UIBaseView* view, std::weak_ptr<void> alive, float seconds,
                             std::vector<std::string>* trace, std::string what) {
    // The token and the text are taken by value, so they live in the coroutine's frame across the
    // wait. The view is a bare pointer and may be used only after the token has been checked.
    co_await engine::Delay(seconds);
    // The check comes after the wait, with no suspension between it and the use of the view; a
    // check made before the wait would say nothing about the moment of the write.
    if (alive.expired()) co_return;
    trace->push_back(what + " touched " + (view->IsShow() ? "shown" : "hidden"));
}

TEST_F(UIBaseViewTest, TheLifeTokenBelongsToOneShowing) {
    // Compared again at the end, so routines fired elsewhere do not matter as long as this test's
    // own have ended.
    const size_t routinesBefore = engine::Routines::FiredCount();
    TraceView view("v", &trace, &source);
    view.SetDisplayObject(Object("V"));
    view.Show(engine::MakeArgs("a"));
    Trace();
    engine::Fire(WaitThenTouch(&view, view.Alive(), 0.5f, &trace, "first"));
    view.Hide(true);
    EXPECT_TRUE(view.Alive().expired()) << "a hide kills the token at once";
    EXPECT_FALSE(view.DisposeToken().expired()) << "the view itself lives on";
    engine::Application::Advance(1.0);
    EXPECT_EQ(Trace(), "") << "the continuation after the hide does not touch the view";

    // Shown again (a reused window): a fresh token; the earlier showing's routine stays cancelled.
    engine::Fire(WaitThenTouch(&view, view.Alive(), 0.5f, &trace, "stale"));  // taken while hidden
    // The "stale" routine holds a token that had already expired when it was taken, so this Show
    // does not revive it. Both routines wake at 0.5 of the 1.0 seconds advanced below, yet
    // "second" alone leaves an entry.
    view.Show(engine::MakeArgs("b"));
    ASSERT_FALSE(view.Alive().expired());
    engine::Fire(WaitThenTouch(&view, view.Alive(), 0.5f, &trace, "second"));
    view.Show(engine::MakeArgs("c"));  // a refresh of the shown view keeps its token
    engine::Application::Advance(1.0);
    EXPECT_EQ(Trace(), "v refresh b; v refresh c; second touched shown; ");

    // A hide inside a handler of the hide finds the token already dead; a dispose kills both.
    bool expiredInOnHide = false;
    view.OnHide = [&](Hotfix::UIBaseView& v) { expiredInOnHide = v.Alive().expired(); };
    view.Hide(true);
    EXPECT_TRUE(expiredInOnHide);
    view.Show(engine::MakeArgs("d"));
    // DisposeToken lasts as long as the view is not disposed, across hides, while Alive ends with
    // the showing. This weak copy is taken before the dispose to see that very token die.
    std::weak_ptr<void> life = view.DisposeToken();
    view.Dispose();
    EXPECT_TRUE(view.Alive().expired());
    EXPECT_TRUE(life.expired());
    view.Show(engine::MakeArgs("e"));
    EXPECT_TRUE(view.Alive().expired()) << "a disposed view gets no new token";
    EXPECT_EQ(engine::Routines::FiredCount(), routinesBefore) << "every routine ended";
}

TEST_F(UIBaseViewTest, AChildHiddenWithItsParentLosesItsToken) {
    auto parent = std::make_unique<TraceView>("p", &trace, nullptr);
    parent->SetDisplayObject(Object("P"));
    TraceView* child = parent->AddSubView(std::make_unique<TraceView>("c", &trace, nullptr));
    child->SetDisplayObject(Object("C"));
    parent->Show(engine::MakeArgs("a"));
    // One weak copy is watched through both hides. It survives Hide(false), which stays with the
    // parent, and expires with Hide(true), which passes on to the child.
    std::weak_ptr<void> childToken = child->Alive();
    parent->Hide(false);
    EXPECT_FALSE(childToken.expired()) << "a parent's Hide(false) leaves its children shown";
    parent->Show(engine::MakeArgs("b"));
    parent->Hide(true);
    EXPECT_TRUE(childToken.expired());
}

}  // namespace
