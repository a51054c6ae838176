/*
 * Queues the unlock pop-ups so that one is up at a time. Raise adds a request unless an equal one
 * is showing or waiting, OpenNext launches the next dialog with OnGone as its close callback, and
 * OnGone frees the slot, tells the requester and opens the following one. The queue moves on only
 * through that callback, so each dialog launched here must report its end.
 */
#include "Hotfix/UI/Home/Main/UnlockPopups.h"

#include <algorithm>

#include "Hotfix/Data/Common/DataServices.h"
#include "Hotfix/UI/Home/Hero/HeroUnlockDialog.h"
#include "Hotfix/UI/Home/Main/ItemUnlockDialog.h"
#include "Hotfix/UI/Home/Main/UnlockDialog.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"

namespace Hotfix {

UnlockPopups::State& UnlockPopups::S() {
    static State state;
    return state;
}

void UnlockPopups::ResetForTests() { S() = State{}; }

void UnlockPopups::Install() {
    // Entries still waiting are dropped here without their close callbacks being run.
    ResetForTests();
    DataServices& services = DataServices::Installed();
    services.ShowHeroUnlock = [](int32_t heroId, bool offerRescue, std::function<void()> onClose) {
        Hero(heroId, offerRescue, std::move(onClose));
    };
    services.ShowItemUnlock = [](int32_t itemId) { Booster(itemId); };
}

// The trailing 0 is the order number, which Raise fills in when the entry is queued.
void UnlockPopups::Feature(UnlockType type, std::function<void()> onClose) {
    Raise({Kind::Feature, static_cast<int32_t>(type), false, std::move(onClose), 0});
}

void UnlockPopups::Hero(int32_t heroId, bool offerRescue, std::function<void()> onClose) {
    Raise({Kind::Hero, heroId, offerRescue, std::move(onClose), 0});
}

void UnlockPopups::Booster(int32_t itemId, std::function<void()> onClose) {
    Raise({Kind::Booster, itemId, false, std::move(onClose), 0});
}

// The dialog is held weakly, so this is also null once the dialog object is gone.
AlertDialogView* UnlockPopups::Current() {
    State& s = S();
    return s.showing ? s.current.lock().get() : nullptr;
}

size_t UnlockPopups::Waiting() { return S().waiting.size(); }

void UnlockPopups::Raise(Entry entry) {
    State& s = S();
    // The callback is not compared, but the rescue flag is: the same hero with and without the
    // offer makes two pop-ups.
    auto same = [&](const Entry& e) { return e.kind == entry.kind && e.id == entry.id && e.rescue == entry.rescue; };
    // The current entry counts only while showing, because its kind and id stay behind after the
    // close.
    if ((s.showing && same(s.currentEntry)) || std::any_of(s.waiting.begin(), s.waiting.end(), same)) {
        // Already up or waiting: one pop-up is enough; a chain that waits for this one goes on.
        if (entry.onClose) entry.onClose();
        return;
    }
    entry.order = ++s.next;
    s.waiting.push_back(std::move(entry));
    OpenNext();
}

void UnlockPopups::OpenNext() {
    State& s = S();
    if (s.showing || s.waiting.empty()) return;
    // The order of the Kind enumerators sets the priority, and within a kind the earliest request
    // wins: of two boosters numbered 4 and 6, number 4 opens first. A dialog already up is not
    // interrupted.
    auto first = std::min_element(s.waiting.begin(), s.waiting.end(), [](const Entry& a, const Entry& b) {
        return a.kind != b.kind ? a.kind < b.kind : a.order < b.order;
    });
    // Moved out before the erase, which would destroy it.
    Entry entry = std::move(*first);
    s.waiting.erase(first);
    std::shared_ptr<AlertDialogView> dialog;
    engine::Args args;
    switch (entry.kind) {
        case Kind::Feature: {
            auto d = std::make_shared<UnlockDialog>();
            d->SetCloseCallback(&UnlockPopups::OnGone);
            args = engine::MakeArgs(static_cast<UnlockType>(entry.id));
            dialog = d;
            break;
        }
        case Kind::Hero: {
            auto d = std::make_shared<HeroUnlockDialog>();
            d->SetCloseCallback(&UnlockPopups::OnGone);
            args = engine::MakeArgs(entry.id, entry.rescue);
            dialog = d;
            break;
        }
        case Kind::Booster: {
            auto d = std::make_shared<ItemUnlockDialog>();
            d->SetCloseCallback(&UnlockPopups::OnGone);
            args = engine::MakeArgs(entry.id);
            dialog = d;
            break;
        }
    }
    // The slot is marked taken before the launch, so a request raised during it waits in the queue
    // and an early close report is not ignored.
    s.currentEntry = std::move(entry);
    s.current = dialog;
    s.showing = true;
    AlertDialogView::Launch(dialog, std::move(args));
}

void UnlockPopups::OnGone() {
    State& s = S();
    // A repeated report finds the slot free and does nothing.
    if (!s.showing) return;
    s.showing = false;
    s.current.reset();
    // Taken out of the state before it runs, since the callback may raise another pop-up and so
    // overwrite the current entry. The slot is already free by then, so that pop-up can open at
    // once, and the OpenNext below then finds the slot taken and returns.
    std::function<void()> onClose = std::move(s.currentEntry.onClose);
    s.currentEntry.onClose = nullptr;
    if (onClose) onClose();
    OpenNext();
}

}  // namespace Hotfix
