/*
 * Lets the player pick one of several skill cards while the battle is held, and sometimes offers a
 * second card on top. Refresh takes in the offers once and UpdateView draws them; a tapped card
 * comes back through OnItemChoose, which either closes the dialog or draws a lucky card and
 * switches to UpdateLucky. The refresh button replaces the offers once, after an advertisement.
 * The flags m_opened, m_done and m_redrawn keep the intake, the choice and the redraw to one time
 * each, and a timer closes the dialog when the game stage is left.
 */
#include "Hotfix/UI/Game/RogueDialog.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "BaseLib/Timer/TimerHeap.h"
#include "BaseLib/UI/UIExtensions.h"
#include "BaseLib/Utils/Logger.h"
#include "Game/Data/AttributeType.h"
#include "Game/Common/BattleUtil.h"
#include "Hotfix/Config/RougeSkillConfig.h"
#include "Hotfix/Data/Analytics/Report.h"
#include "Hotfix/Data/Common/RandomWeight.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/Data/Guide/Model/GuideModel.h"
#include "Hotfix/Data/Hero/Model/HeroModel.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/Data/Rogue/Model/RogueModel.h"
#include "Hotfix/SDK/AdsModel.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/Stage/StageManager.h"
#include "Hotfix/UI/Game/RogueIcon.h"
#include "Hotfix/UI/Game/RogueItem.h"
#include "HotfixFramework/Extensions/StructExtensions.h"
#include "engine/Math/Random.h"
#include "engine/UI/HorizontalLayoutGroup.h"

namespace Hotfix {

const ViewBind<RogueDialog> RogueDialog::kBindings[10] = {
    {"SafeArea/Content", &RogueDialog::_content},
    {"SafeArea/Content/RogueItem", &RogueDialog::_rogueItemNode},
    {"SafeArea/Content/btnRefresh", &RogueDialog::_btnRefresh},
    {"SafeArea/Content/select", &RogueDialog::_select},
    {"SafeArea/Content/select/icons", &RogueDialog::_icons},
    {"SafeArea/Content/select/RogueIcon", &RogueDialog::_rogueIconNode},
    {"SafeArea/Content/lucky", &RogueDialog::_lucky},
    {"SafeArea/Content/lucky/btnGetLucky", &RogueDialog::_btnGetLucky},
    {"SafeArea/Content/lucky/btnSkip", &RogueDialog::_btnSkip},
    {"SafeArea/Content/rogues", &RogueDialog::_rogues},
};

namespace {

// An uninitialised map counts as no map, so the helpers below fall back to top level 1 and chapter
// level 0 instead of reading unfilled data.
const MapModel* Map() {
    const MapModel* map = MapModel::Existing();
    return map && map->IsInitialized() ? map : nullptr;
}
int32_t TopLevel() { return Map() ? Map()->GetTopLevel() : 1; }
int32_t ChapterLevel() { return Map() ? Map()->GetLevel() : 0; }
// Without a run this gives 1, which the dialog treats as the start of a battle: no refresh button
// and no lucky offer.
int32_t BattleLevel() {
    const GameModel* run = GameModel::Existing();
    return run ? run->GetLevel() : 1;
}
// While the hero data is not ready every hero counts as locked, which keeps cards for unavailable
// heroes out of the pools.
bool HeroUnlocked(int32_t heroId) {
    const HeroModel* heroes = HeroModel::Existing();
    return heroes && heroes->IsInitialized() && heroes->CheckHeroUnLock(heroId);
}
void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}
void SetActive(const engine::Ref<engine::Button>& button, bool active) {
    if (button) button->gameObject()->SetActive(active);
}

}  // namespace

RogueDialog::RogueDialog() : AlertDialogView(kLayout) {}

// The timer's callback holds a bare pointer to the dialog, so the timer must not outlive it.
RogueDialog::~RogueDialog() { RemoveTimer(); }

// Gives the dialog's own bindings together with those of its two templates, whose paths are
// relative to their own node. A card row "a/b" thus becomes "SafeArea/Content/RogueItem/a/b".
std::vector<BindingRow> RogueDialog::LayoutRows() {
    std::vector<BindingRow> rows = RowsOf(kBindings);
    for (const BindingRow& row : RowsOf(RogueItem::kBindings)) rows.push_back({"SafeArea/Content/RogueItem/" + row.path, row.kind});
    for (const BindingRow& row : RowsOf(RogueIcon::kBindings))
        rows.push_back({"SafeArea/Content/select/RogueIcon/" + row.path, row.kind});
    return rows;
}

void RogueDialog::ParseComponent() {
    Bind(*this, kBindings);
    // The nodes found in the layout serve as templates: they are switched off here, and AddCard
    // and RefreshRogueIcon show copies of them. If a template is missing, no copies of it are
    // made.
    if (_rogueItemNode) {
        _rogueItem = AddSubView(std::make_unique<RogueItem>());
        if (_rogueItem) _rogueItem->SetDisplayObject(_rogueItemNode.Get());
        _rogueItemNode->SetActive(false);
    }
    if (_rogueIconNode) {
        _rogueIcon = AddSubView(std::make_unique<RogueIcon>());
        if (_rogueIcon) _rogueIcon->SetDisplayObject(_rogueIconNode.Get());
        _rogueIconNode->SetActive(false);
    }
}

void RogueDialog::ParseComponentExt() {
    ListenButton(_btnRefresh.Get(), [this] { OnRefreshClick(); });
    ListenButton(_btnSkip.Get(), [this] { CloseAlert(); });
    ListenButton(_btnGetLucky.Get(), [this] { ClaimLucyRogue(); });
}

void RogueDialog::Refresh(const engine::Args& arg) {
    if (!m_opened) {
        // The launch arguments are read once: shown again after being covered, the dialog keeps
        // its offers as they stand (a redraw included) and does not shuffle them again.
        m_opened = true;
        if (const auto* offers = engine::ArgPtr<std::vector<const RougeSkillDef*>>(arg, 0)) {
            // Null offers are dropped here because the rest of the dialog dereferences the list
            // unchecked. The list only borrows the rows, so they must outlive the dialog.
            for (const RougeSkillDef* card : *offers)
                if (card) _rogueDataList.push_back(card);
        } else {
            BaseLib::Logger::LogError("RogueDialog.Refresh() => expected the offers; the dialog shows no card");
        }
        // The recommended card is the first one handed in, so its id has to be kept before the
        // shuffle. With offers 12, 7, 30 the mark stays on 12 wherever it ends up.
        if (engine::ArgAt<bool>(arg, 1) && !_rogueDataList.empty()) {
            _recommendId = _rogueDataList.front()->ID;
            StructExtensions::Shuffle(_rogueDataList);
        }
    }
    // A dialog covered during the lucky offer returns to that offer; UpdateView would hide it and
    // bring back the cards the player has already chosen from.
    if (m_chosen && _luckyRogueData)
        UpdateLucky(*m_chosen);
    else
        UpdateView();
    if (GameModel* run = GameModel::Running()) run->Hold(this);
    AddTimer();
}

void RogueDialog::ClearCards() {
    m_cards.clear();  // their views first: their loads then touch nothing
    if (_rogues) BaseLib::UIExtensions::RemoveAllChildren(_rogues.Get(), false);
}

// Builds one card from the template and keeps its view in m_cards. The card receives the address
// of the row rather than a copy, and its callbacks lead back to ReportAction and OnItemChoose. A
// copy that cannot be bound is destroyed so that no dead card stays in the row.
void RogueDialog::AddCard(const RougeSkillDef& card, bool lucky, bool recommend) {
    if (!_rogueItemNode || !_rogues) return;
    engine::GameObject* copy = engine::Instantiate(_rogueItemNode.Get(), _rogues.Get());
    if (!copy) return;
    copy->SetName("RogueItem" + std::to_string(m_cards.size()));  // one path per card
    copy->transform()->SetLocalScale({1, 1, 1});
    copy->transform()->SetLocalEulerAngles({0, 0, 0});
    auto item = std::make_unique<RogueItem>();
    if (!item->SetDisplayObject(copy)) {
        engine::Destroy(copy);
        return;
    }
    item->ReportAction = [this](int32_t id) { ReportAction(id); };
    item->Show(engine::MakeArgs(&card, lucky, recommend));
    item->SetCloseAlert([this](const RougeSkillDef& chosen) { return OnItemChoose(chosen); });
    m_cards.push_back(std::move(item));
}

void RogueDialog::UpdateView() {
    ClearCards();
    for (const RougeSkillDef* card : _rogueDataList) AddCard(*card, false, card->ID == _recommendId);
    // Three cards stand 50 apart. Any other number gets a negative gap, so that each card starts
    // 150 before the end of its neighbour.
    if (_rogues)
        if (auto* row = _rogues->gameObject()->GetComponent<engine::HorizontalLayoutGroup>())
            row->SetSpacing(_rogueDataList.size() == 3 ? 50.0f : -150.0f);
    SetActive(_btnRefresh, BattleLevel() > 1 && !m_redrawn);
    RefreshRogueIcon();
    SetActive(_lucky, false);
}

// Rebuilds the strip of skills selected so far, one icon per skill with its star count, and hides
// the strip when there are none. The views go before their nodes, as in ClearCards. The template
// lies beside "icons", not in it, so emptying the strip leaves it intact.
void RogueDialog::RefreshRogueIcon() {
    const RogueModel* rogue = RogueModel::Existing();
    const std::map<int32_t, int32_t> stars = rogue ? rogue->GetSelectRogueStars() : std::map<int32_t, int32_t>{};
    SetActive(_select, !stars.empty());
    m_iconViews.clear();
    if (_icons) BaseLib::UIExtensions::RemoveAllChildren(_icons.Get(), false);
    if (!_rogueIconNode || !_icons) return;
    for (const auto& [key, count] : stars) {
        engine::GameObject* copy = engine::Instantiate(_rogueIconNode.Get(), _icons.Get());
        if (!copy) continue;
        auto icon = std::make_unique<RogueIcon>();
        if (!icon->SetDisplayObject(copy)) {
            engine::Destroy(copy);
            continue;
        }
        icon->Show(engine::MakeArgs(key, count));
        m_iconViews.push_back(std::move(icon));
    }
}

// Collects the cards that may come as the lucky extra. A unit card needs an unlocked hero and a
// HeroSkin value of 3. Any other card needs quality 3 and a skill held at exactly two stars that
// is not the chosen one. With stars 101:2, 102:1, 103:2 and a chosen skill 101, only the quality-3
// rows of skill 103 pass.
std::vector<const RougeSkillDef*> RogueDialog::LuckyCandidates(const RougeSkillDef& chosen) {
    std::vector<const RougeSkillDef*> out;
    const RogueModel* rogue = RogueModel::Existing();
    std::vector<int32_t> twice;
    if (rogue)
        for (const auto& [key, count] : rogue->GetSelectRogueStars())
            if (count == 2) twice.push_back(key);
    for (const RougeSkillDef& row : RougeSkillConfig::GetDefDic()) {
        if (row.Skill == RogueModel::kUnitCard) {
            const Game::AttributeMap attrs = RogueModel::GetRogueAttributes(row);
            if (!attrs.Contains(Game::AttributeType::AddUnit)) continue;
            if (!HeroUnlocked(static_cast<int32_t>(attrs.Get(Game::AttributeType::AddUnit)))) continue;
            if (static_cast<int32_t>(attrs.Get(Game::AttributeType::HeroSkin)) != 3) continue;
            out.push_back(&row);
            // Unit cards are settled by their own tests and never reach the quality and star tests
            // below.
            continue;
        }
        if (row.Quality != 3 || row.Skill == chosen.Skill) continue;
        if (std::find(twice.begin(), twice.end(), row.Skill) != twice.end()) out.push_back(&row);
    }
    return out;
}

// Collects the quality-4 cards for a redraw. Unlike in LuckyCandidates, a unit card that names no
// unit to add is kept; only a named hero that is still locked rules a card out.
std::vector<const RougeSkillDef*> RogueDialog::QualityFourPool() {
    std::vector<const RougeSkillDef*> pool;
    for (const RougeSkillDef& row : RougeSkillConfig::GetDefDic()) {
        if (row.Quality != 4) continue;
        if (row.Skill == RogueModel::kUnitCard && row.AttrList) {
            // The hero of the last attribute that adds a unit must be unlocked.
            const RougeSkillDef::AttrListClass* unit = nullptr;
            // There is no break, so a later match replaces an earlier one.
            for (const auto& attr : *row.AttrList)
                if (Game::BattleUtil::GetAttributeType(attr.Key) == Game::AttributeType::AddUnit) unit = &attr;
            if (unit && !HeroUnlocked(static_cast<int32_t>(unit->Value))) continue;
        }
        pool.push_back(&row);
    }
    return pool;
}

// Takes the player's choice and decides what follows it. Returns false when a choice was made
// before or the dialog is closing, and true when this one counts, whether the dialog then closes
// or goes on to the lucky offer.
bool RogueDialog::OnItemChoose(const RougeSkillDef& chosen) {
    if (m_done || IsClosing() || IsClosed()) return false;
    // This also stops a redraw whose advertisement is still running: its callback checks the flag
    // and leaves the offers alone.
    m_done = true;
    if (BattleLevel() < 2) {
        // The start-of-battle choice never leads to a lucky offer.
        if (TopLevel() == kAdsUnitGuideTopLevel)
            if (GuideModel* guide = GuideModel::Existing(); guide && guide->IsInitialized()) guide->CheckGuide(GuideId::ClickAdsUnit);
        CloseAlert();
        return true;
    }
    if (TopLevel() >= kLuckyTopLevel && engine::Random::Value() < kLuckyChance) {
        const std::vector<const RougeSkillDef*> candidates = LuckyCandidates(chosen);
        RandomWeight<const RougeSkillDef*> draw;
        for (const RougeSkillDef* card : candidates) draw.Add(card, card->Weight);
        // A draw without a result, as when no card qualifies, falls through to the plain close
        // below.
        if (std::optional<const RougeSkillDef*> lucky = draw.Random(); lucky && *lucky) {
            // Both fields must be set before the redraw: UpdateLucky reads the lucky card, and
            // Refresh needs the pair to restore this state after the dialog was covered.
            _luckyRogueData = *lucky;
            m_chosen = &chosen;
            UpdateLucky(chosen);
            return true;
        }
    }
    CloseAlert();
    return true;
}

// Shows the chosen card and the lucky one side by side. A tap on either that reaches OnItemChoose
// gets false, since m_done is already set; the player leaves through the claim or skip button.
void RogueDialog::UpdateLucky(const RougeSkillDef& chosen) {
    SetActive(_lucky, true);
    SetActive(_btnRefresh, false);
    ClearCards();
    AddCard(chosen, true, false);
    if (_luckyRogueData) AddCard(*_luckyRogueData, true, false);
}

void RogueDialog::ClaimLucyRogue() {
    if (!_luckyRogueData || IsClosing() || IsClosed()) return;
    std::weak_ptr<void> alive = Alive();
    AdsModel::Instance().ShowRewardAds(
        ItemModel::GetDescription(ItemModel::ItemPlacement::RogueGetAll),
        [this, alive] {
            // m_done is already true during a lucky offer and cannot guard here. The closing state
            // does it instead: once one reward has closed the dialog, a second one grants nothing.
            if (alive.expired() || IsClosing() || IsClosed() || !_luckyRogueData) return;
            if (RogueModel* rogue = RogueModel::Existing()) rogue->SelectRogue(*_luckyRogueData, false);
            CloseAlert();
        },
        nullptr);
}

void RogueDialog::OnRefreshClick() {
    if (m_redrawn || m_done || IsClosing() || IsClosed()) return;
    std::weak_ptr<void> alive = Alive();
    AdsModel::Instance().ShowRewardAds(
        ItemModel::GetDescription(ItemModel::ItemPlacement::RogueRefresh),
        [this, alive] {
            // The state is checked again because a card may have been chosen, or another redraw
            // finished, while the advertisement ran.
            if (alive.expired() || m_redrawn || m_done || IsClosing() || IsClosed()) return;
            RogueModel* rogue = RogueModel::Existing();
            if (!rogue) return;
            bool fixed = false;
            // The call needs a variable for its third argument, but the value it leaves there is
            // not used.
            std::vector<const RougeSkillDef*> offers = rogue->RandomRogue(false, false, fixed);
            if (offers.empty()) return;  // nothing drawn: the offers and the button stay
            // The last offer becomes a quality-4 card not offered already; without one the new
            // draw stands as it is.
            std::vector<const RougeSkillDef*> pool;
            for (const RougeSkillDef* card : QualityFourPool())
                if (std::find(offers.begin(), offers.end(), card) == offers.end()) pool.push_back(card);
            if (const RougeSkillDef* four = StructExtensions::RandomValue(pool)) {
                // The offer that gives way is a random one, not necessarily the last; the new card
                // is then appended. With A, B, C and index 1 the result is A, C, four. The list is
                // not empty here, so there is an element to erase.
                offers.erase(offers.begin() + engine::Random::Range(0, static_cast<int32_t>(offers.size())));
                offers.push_back(four);
            }
            _rogueDataList = std::move(offers);
            // The old recommendation belonged to the replaced offers, so no card of the new draw
            // is to carry the mark.
            _recommendId = 0;
            // Set before UpdateView, which reads the flag to decide whether the refresh button is
            // shown.
            m_redrawn = true;
            UpdateView();
            SoundManager::Instance().PlaySound("ui/rouge_refresh", false, false);
            std::vector<int32_t> ids = GetRogueIdList(0);
            Report::Build("skill_refresh").AddProperties("skill_id", ids).AddProperties("level_id", ChapterLevel()).Track();
            SetActive(_btnRefresh, false);
        },
        nullptr);
}

// False as well when the lucky node is switched on but one of its parents is not.
bool RogueDialog::LuckyShown() const { return _lucky && _lucky->ActiveInHierarchy(); }

// Despite its name, the parameter is the id to leave out: offers 5, 8, 9 with 8 give 5, 9.
// OnRefreshClick passes 0 to list the whole new draw.
std::vector<int32_t> RogueDialog::GetRogueIdList(int32_t include) const {
    std::vector<int32_t> ids;
    for (const RougeSkillDef* card : _rogueDataList)
        if (card->ID != include) ids.push_back(card->ID);
    return ids;
}

// The unselected ids go out as one JSON text such as "[5,9]", whereas the refresh report passes
// its ids as a list. They come from the current offers, so after a redraw the replaced cards are
// not reported.
void RogueDialog::ReportAction(int32_t id) {
    Report::Build("skill_choose")
        .AddProperties("selected_skill_id", id)
        .AddProperties("unselected_skill_id", nlohmann::json(GetRogueIdList(id)).dump())
        .AddProperties("level_id", ChapterLevel())
        .AddProperties("level", BattleLevel())
        .Track();
}

void RogueDialog::AddTimer() {
    // Refresh can run again on the same dialog; without this the earlier timer would go on with
    // its key lost.
    RemoveTimer();
    _timerKey = BaseLib::TimerHeap::AddTimer(0, kWatchMs, [this] {
        if (StageManager::Instance().GetStage() != StageType::GameStage) CloseAlert();
    });
}

// A key of 0 stands for no timer, so repeated calls from Hide, AddTimer and the destructor do no
// harm.
void RogueDialog::RemoveTimer() {
    if (_timerKey == 0) return;
    BaseLib::TimerHeap::DelTimer(_timerKey);
    _timerKey = 0;
}

void RogueDialog::Hide(bool hideSubView) {
    AlertDialogView::Hide(hideSubView);
    // The timer and the views go even when the dialog is only covered, because the next Refresh
    // builds them again from the offers and flags that stay.
    RemoveTimer();
    m_iconViews.clear();
    m_cards.clear();
    if (HasInStack(this) && !IsClosed()) return;  // only covered: it still holds the battle
    // The hold is given back to whichever run exists, even one that no longer counts as running.
    if (GameModel* run = GameModel::Existing()) run->Release(this);
}

}  // namespace Hotfix
