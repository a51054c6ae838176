// The game models the log-in starts, once the saved record is loaded: each model registers the
// call that initialises it under its slot, and the log-in model runs them in slot order (user, map,
// item, hero, card, role, shop, task, sign-in, guide). A slot nobody registered is skipped.
//
// Each model registers itself at start-up (RegisterGameModels, called by the init stage before the
// log-in); registering a slot again replaces the call. Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <functional>

namespace Hotfix {

class GameModelRegistry {
public:
    enum class Slot { User, Map, Item, Hero, Card, Role, Shop, Task, SignIn, Guide };
    static constexpr size_t kSlots = 10;

    static void Register(Slot slot, std::function<void()> init);
    // Initialises the registered models in slot order.
    static void InitAll();
    static bool IsRegistered(Slot slot);
    // Forgets every registration (tests).
    static void Clear();

private:
    static std::array<std::function<void()>, kSlots>& Inits();
};

// Registers every game model that exists in this build; the init stage calls it once at start-up.
void RegisterGameModels();

}  // namespace Hotfix
