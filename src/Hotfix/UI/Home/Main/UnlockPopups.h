// The one-time unlock pop-ups of the home screen, one at a time: the feature pop-up
// (UnlockDialog), the hero pop-up (HeroUnlockDialog, with or without its rescue offer) and the
// booster pop-up (ItemUnlockDialog). Several models raise them from one refresh of the main page
// (its feature unlock, then the hero model's rescue offers, then its booster check, or a hero's
// first shard from a claimed box); each unlock pop-up goes through here, so they never stand over
// one another and open in a fixed order.
//
// What callers rely on:
// - At most one of these pop-ups is up. The next opens when the one up is gone: of those waiting,
//   features first, then heroes, then boosters, and within a kind the order they were raised in.
// - Each pop-up opens once: raising one that is already up or waiting (the same kind, id and
//   rescue offer) adds nothing; its close action runs at once, so a chain goes on.
// - A pop-up's close action runs when its dialog is gone, before the next one opens, so what the
//   action raises takes its place in the order.
// - Install puts the hero and booster pop-ups in the game models' dialog slots and starts empty.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Hotfix/LocalData/Data/UnlockType.h"

namespace Hotfix {

class AlertDialogView;

class UnlockPopups {
public:
    enum class Kind : int32_t { Feature = 0, Hero = 1, Booster = 2 };

    UnlockPopups() = delete;

    static void Install();
    static void Feature(UnlockType type, std::function<void()> onClose = {});
    static void Hero(int32_t heroId, bool offerRescue, std::function<void()> onClose = {});
    static void Booster(int32_t itemId, std::function<void()> onClose = {});

    // The pop-up up now (nullptr when none) and how many wait.
    static AlertDialogView* Current();
    static size_t Waiting();
    static void ResetForTests();

private:
    struct Entry {
        Kind kind;
        int32_t id;
        bool rescue;
        std::function<void()> onClose;
        uint64_t order;
    };
    struct State {
        std::vector<Entry> waiting;
        std::weak_ptr<AlertDialogView> current;
        Entry currentEntry{};
        bool showing = false;
        uint64_t next = 0;
    };
    static State& S();
    static void Raise(Entry entry);
    static void OpenNext();
    static void OnGone();
};

}  // namespace Hotfix
