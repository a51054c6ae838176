/*
 * Looks at the battle screens and offers the scripted player its next move, either as a path to
 * tap or as a gesture run on the driver. Each play first checks that its own screen is up and
 * returns nothing otherwise. The hero drag and the booster play share one BattleMemory, held by
 * both closures, which limits each of them to one move per run. FightOnScreen is their common
 * gate, while the roulette play makes its own, looser checks.
 */
#include "Hotfix/UI/Play/BattlePlays.h"

#include <memory>
#include <optional>
#include <string>

#include "Game/Manager/BattleManager.h"
#include "Game/Unit/Hero.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/UI/Game/BoosterView.h"
#include "Hotfix/UI/Game/BuyItemDialog.h"
#include "Hotfix/UI/Game/GameWindow.h"
#include "Hotfix/UI/Guide/GuideWindow.h"
#include "Hotfix/UI/Play/PlayLook.h"
#include "Hotfix/UI/Play/ScriptedPlayer.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "HotfixFramework/UIWindows/WindowManager.h"
#include "engine/Rendering/Camera.h"
#include "engine/UI/UITestDriver.h"

namespace Hotfix {

namespace {

using Move = ScriptedPlayer::Move;

constexpr int kDragFrames = 12;

// What the player did in the battle being played.
struct BattleMemory {
    // The run the two flags belong to. It is only compared, never dereferenced, so it may outlive
    // the model it points to.
    const GameModel* run = nullptr;
    bool dragged = false;
    bool boosted = false;
    // Forgets the last battle once another run is played.
    void Follow(const GameModel* now) {
        if (now == run) return;
        run = now;
        dragged = false;
        boosted = false;
    }
};

// Gives the window only when it is shown and has its display object, so callers can build paths
// from it without testing again.
GameWindow* ShownBattleWindow() {
    auto* window = WindowManager::Instance().GetWindow<GameWindow>(GameWindow::kWindowId);
    return window && window->IsShow() && window->DisplayObject() ? window : nullptr;
}

// Shown on screen (it and its parents active); read without a driver, which would reset the input.
bool Shown(const std::string& path) {
    const engine::GameObject* go = engine::UITestDriver::Find(path);
    return go && go->ActiveInHierarchy();
}

using play::PathIn;

// The battle is being fought and nothing covers the battle window.
GameModel* FightOnScreen() {
    GameModel* run = GameModel::Running();
    if (!run || !run->StartGame() || run->IsPause() || run->IsSettle() || !ShownBattleWindow()) return nullptr;
    if (AlertDialogView::HasAnyDialogShow() || GuideWindow::Visible()) return nullptr;
    return run;
}

// Projects the hero's world position through the battle camera and drops the depth. The result is
// empty when the hero, its transform or the camera is missing, and the caller then makes no move.
std::optional<engine::Vector2> HeroOnScreen(int64_t uid) {
    Game::BattleManager& bm = Game::BattleManager::Instance();
    const Game::Hero* hero = bm.GetHeroByUid(uid);
    const engine::Transform* node = hero ? hero->UnitTransform.Get() : nullptr;
    if (!node || !bm.MainCamera()) return std::nullopt;
    const engine::Vector3 screen = bm.MainCamera()->WorldToScreenPoint(node->Position());
    return engine::Vector2(screen.x, screen.y);
}

std::optional<Move> GuidePlay(ScriptedPlayer&) {
    auto* guide = WindowManager::Instance().GetWindow<GuideWindow>(GuideWindow::kWindowId);
    if (!guide || !guide->ContentShown() || !guide->AcceptsTaps()) return std::nullopt;
    const std::optional<engine::Vector2> from = guide->PointerScreenPoint();
    // A drag needs both points. With a pointer but no target the step falls through to the tap
    // below. The points are copied into the closure, so the gesture uses the positions seen when
    // the move was chosen, not the guide's state when it runs.
    if (const std::optional<engine::Vector2> to = guide->DragTargetScreenPoint(); from && to) {
        return Move{"drags where the guide shows", "", [from = *from, to = *to](engine::UITestDriver& driver) {
                        driver.Drag(from, to, kDragFrames);
                        return true;
                    }};
    }
    if (from) {
        return Move{"taps where the guide points", "", [at = *from](engine::UITestDriver& driver) {
                        driver.Tap(at);
                        return true;
                    }};
    }
    // A step without a pointer: its own close button, when it has one shown.
    const std::string root = engine::UITestDriver::PathOf(guide->DisplayObject());
    // Steps without a pointer are closed through the first of these buttons that is active
    // together with its parents. When neither is, the play offers nothing.
    for (const char* close : {"SafeArea/content/step/MarketTips/btnMarketTipsClose", "SafeArea/content/step/BattleTips1/btnBattleTips1Close"}) {
        const std::string path = root + "/" + close;
        if (Shown(path)) return Move{"closes the guide's tips", path, {}};
    }
    return std::nullopt;
}

std::optional<Move> BuyBoosterPlay(ScriptedPlayer&) {
    auto* dialog = dynamic_cast<BuyItemDialog*>(AlertDialogView::CurrentStacked());
    if (!dialog || !dialog->IsShow() || dialog->IsClosing() || !dialog->DisplayObject()) return std::nullopt;
    const std::string root = engine::UITestDriver::PathOf(dialog->DisplayObject());
    ItemModel* items = ItemModel::Existing();
    // A missing or uninitialized item model counts as too few gems, so the dialog is closed rather
    // than left open.
    const bool gems = items && items->IsInitialized() && items->CheckItemEnough(BuyItemDialog::kGemItem, BuyItemDialog::Cost);
    if (gems) return Move{"buys the booster for gems", root + "/SafeArea/Content/btnDiamonds", {}};
    return Move{"closes the booster purchase", root + "/SafeArea/Content/frame/btnClose", {}};
}

std::optional<Move> RoulettePlay(ScriptedPlayer&) {
    GameWindow* window = ShownBattleWindow();
    // FightOnScreen is not used here, so the result can be taken even while the run is paused or
    // not yet started.
    if (!window || AlertDialogView::HasAnyDialogShow() || GuideWindow::Visible()) return std::nullopt;
    const std::string take = PathIn(*window, "SafeArea/ComboRandomView/btnClose");
    if (!Shown(take)) return std::nullopt;
    return Move{"takes the roulette's result", take, {}};
}

std::optional<Move> DragPlay(const std::shared_ptr<BattleMemory>& memory) {
    GameModel* run = FightOnScreen();
    // Follow runs before the early return, and with the existing run rather than the one being
    // fought. The flags are thus cleared even on a turn without a move, and also when no run
    // exists at all.
    memory->Follow(GameModel::Existing());
    // With fewer than two heroes the first and the last of the column would be the same one, and
    // there would be nothing to drag.
    if (!run || memory->dragged || run->GetHeroNum() < 2) return std::nullopt;
    const std::vector<int64_t>& column = run->GetHeroUidList();
    // The drag goes from the end of the list to its start: for uids 7, 8, 9 it takes hero 9 to the
    // place of hero 7.
    const std::optional<engine::Vector2> from = HeroOnScreen(column.back());
    const std::optional<engine::Vector2> to = HeroOnScreen(column.front());
    if (!from || !to) return std::nullopt;
    // Set only once both points are known, so a hero that cannot be located yet leaves the drag
    // open for a later turn.
    memory->dragged = true;
    return Move{"drags a hero to the top of the column", "", [from = *from, to = *to](engine::UITestDriver& driver) {
                    driver.Drag(from, to, kDragFrames);
                    return true;
                }};
}

std::optional<Move> BoosterPlay(const std::shared_ptr<BattleMemory>& memory) {
    GameModel* run = FightOnScreen();
    memory->Follow(GameModel::Existing());
    if (!run || memory->boosted) return std::nullopt;
    const MapModel* map = MapModel::Existing();
    ItemModel* items = ItemModel::Existing();
    if (!map || !map->IsInitialized() || !items || !items->IsInitialized()) return std::nullopt;
    // Not tested for null because FightOnScreen has already required a shown battle window.
    const GameWindow* window = ShownBattleWindow();
    const bool gems = items->CheckItemEnough(BuyItemDialog::kGemItem, BuyItemDialog::Cost);
    for (int idx = 0; idx < BoosterView::kBoosterCount; ++idx) {
        if (map->GetTopLevel() < BoosterView::UnlockLevel(idx)) continue;
        const bool stocked = items->CheckItemEnough(BoosterView::kBoosters[static_cast<size_t>(idx)].itemId, 1);
        const std::string path = PathIn(*window, std::string("SafeArea/bot/BoosterView/") + BoosterView::ButtonPath(idx));
        // A booster is passed over when it is neither in stock nor payable with gems, or when its
        // button is not visible. With none in stock but enough gems, the same button is tapped to
        // ask for the purchase.
        if ((!stocked && !gems) || !Shown(path)) continue;
        // A purchase request uses up the battle's one booster move just as a real use does, so a
        // declined purchase is not asked for again in the same run.
        memory->boosted = true;
        return Move{stocked ? "uses a booster" : "asks to buy a booster", path, {}};
    }
    return std::nullopt;
}

}  // namespace

void AddBattlePlays(ScriptedPlayer& player) {
    // The guide is on top of everything it points at.
    player.Add("guide window", GuidePlay);
    // Needed by the booster play below: its tap on an unstocked booster asks for a purchase, and
    // this play then answers the dialog.
    player.Add("booster purchase", BuyBoosterPlay);
    // The battle window's plays wait while a dialog or the guide is up.
    auto memory = std::make_shared<BattleMemory>();
    player.Add("roulette", RoulettePlay);
    player.Add("hero drag", [memory](ScriptedPlayer&) { return DragPlay(memory); });
    player.Add("booster", [memory](ScriptedPlayer&) { return BoosterPlay(memory); });
}

}  // namespace Hotfix
