/*
 * Drives a monster's hit-point bar from a cached or freshly loaded UI object. Create takes a bar
 * and starts Bind, which awaits Init and then either hands the bar over or returns it through
 * Collect. From then on OnUpdate compares the current share of hit points with the last one and,
 * on a change, sets the main fill through UpdateBar and the trailing fill either at once or
 * through PlayBarTipsAni. Collect detaches a bar for reuse while Dispose strips it of its object,
 * so Init has to cope with bars in both states.
 */
#include "Game/Unit/HpBar.h"

#include <cmath>

#include <fmt/format.h>

#include "BaseLib/SpriteAtlas/SpriteAtlasMgr.h"
#include "BaseLib/Utils/TimeUtil.h"
#include "Game/Common/GameResPathUtils.h"
#include "Game/Common/MathUtil.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Manager/ModelResPool.h"
#include "Game/Unit/Monster.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/RectTransform.h"
#include "engine/Rendering/Camera.h"
#include "engine/Tweens/Tweens.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransformUtility.h"
#include "engine/UI/Text.h"

namespace Game {

using engine::Transform;
using engine::Vector3;

// The order matters: layer n uses entry n % 3, so neighbouring layers always differ in sprite.
const std::array<std::string, 3> HpBar::_bars = {"battle_bosslife_progress", "battle_bosslife_progress_yellow",
                                                  "battle_bosslife_progress_orange"};

namespace {

// Looks one level down only, because the groups hold children of the same names; a deep search
// could return the "bar" of another group. The first match wins, and a null parent gives null, so
// lookups can be chained.
Transform* DirectChild(Transform* parent, std::string_view name) {
    if (!parent) return nullptr;
    for (int i = 0; i < parent->ChildCount(); ++i)
        if (Transform* child = parent->GetChild(i); child && child->gameObject()->Name() == name) return child;
    return nullptr;
}

template <class T>
T* ComponentOn(Transform* node) {
    if (!node) return nullptr;
    engine::GameObject* go = node->gameObject();
    if (T* found = go->GetComponent<T>()) return found;
    // A node with a plain Transform gets its RectTransform before the image or text is added.
    if (!dynamic_cast<engine::RectTransform*>(node)) go->AddComponent<engine::RectTransform>();
    return go->AddComponent<T>();
}

}  // namespace

HpBar::HpBar() : _hpPath(GameResPathUtils::GetModelPath("hpBar")), m_alive(std::make_shared<bool>(true)) {}

// Running tween callbacks hold a raw `this`; the cleared flag tells them not to touch it, even if
// the kill finds no image.
HpBar::~HpBar() {
    *m_alive = false;
    if (engine::Image* tips = _barTips.Get()) engine::Tweens::Kill(tips);
}

std::deque<std::shared_ptr<HpBar>>& HpBar::Caches() {
    static std::deque<std::shared_ptr<HpBar>> caches;
    return caches;
}

void HpBar::Create(Monster* unit, std::function<void(std::shared_ptr<HpBar>)> callback) {
    if (!unit) return;
    std::shared_ptr<HpBar> bar;
    auto& caches = Caches();
    if (!caches.empty()) {
        // The bar leaves the cache before the load starts, so a second Create during the wait
        // cannot pick the same one.
        bar = std::move(caches.front());
        caches.pop_front();
    } else {
        bar = std::make_shared<HpBar>();
    }
    // Needs a unit owned by a shared_ptr, as shared_from_this throws otherwise. The weak reference
    // keeps a pending load from prolonging the monster's life.
    std::weak_ptr<Monster> weak = std::static_pointer_cast<Monster>(unit->shared_from_this());
    engine::Fire(BattleManager::Instance().Scope(), Bind(std::move(bar), std::move(weak), std::move(callback)));
}

// Static, with the bar passed by value: the coroutine frame owns it, so `bar` outlives the
// suspension inside Init.
engine::Task<> HpBar::Bind(std::shared_ptr<HpBar> bar, std::weak_ptr<Monster> unit,
                           std::function<void(std::shared_ptr<HpBar>)> callback) {
    const bool bound = co_await bar->Init(std::move(unit));
    if (!bound) {
        Collect(std::move(bar));
        co_return;
    }
    if (callback) callback(std::move(bar));
}

engine::Task<bool> HpBar::Init(std::weak_ptr<Monster> unit) {
    // Only hard and boss monsters fill these two again below, so a bar reused for a common monster
    // must drop the old ones here.
    _hpNum.Reset();
    _barNext.Reset();
    if (!_isInitialed || !_hpObject.Alive()) {
        _isInitialed = false;
        engine::GameObject* obj = co_await ModelResPool::ConstructObject(_hpPath);
        if (!obj) co_return false;
        _hpObject = obj;
    }
    // Locked only after the possible wait, since the monster may go while the object loads.
    // Nothing below suspends, so this strong reference covers the rest of the binding.
    std::shared_ptr<Monster> monster = unit.lock();
    if (!monster || !_hpObject.Alive()) {
        if (!monster) Dispose();
        co_return false;
    }
    _transform = _hpObject->transform();
    // A cached object may still show the group of its previous monster; all are hidden and just
    // the chosen one is turned on below.
    for (int i = 0; i < _transform->ChildCount(); ++i) _transform->GetChild(i)->gameObject()->SetActive(false);
    const MonsterData* data = monster->GetMonsterData();
    _bossType = data ? data->BossType : 0;
    // Type 1 picks "hard", 2 picks "boss", and everything else, including a monster without data,
    // picks "common".
    const char* group = _bossType == 1 ? "hard" : _bossType == 2 ? "boss" : "common";
    Transform* node = DirectChild(_transform.Get(), group);
    if (_bossType != 0) {
        _barNext = ComponentOn<engine::Image>(DirectChild(node, "barNext"));
        _hpNum = ComponentOn<engine::Text>(DirectChild(node, "hpNum"));
    }
    _bar = ComponentOn<engine::Image>(DirectChild(node, "bar"));
    _barTips = ComponentOn<engine::Image>(DirectChild(node, "barTips"));
    _isInitialed = true;
    if (node) node->gameObject()->SetActive(true);
    _fightUnit = monster;
    _hpTrans = monster->GetHpTransform();
    _transform->SetParent(BattleManager::Instance().HpRoot.Get(), false);
    const float scale = data ? data->Scale : 1.0f;
    _transform->SetLocalScale(Vector3(scale, scale, scale));
    _transform->SetLocalRotation(engine::Quaternion::Identity());
    _lastTipsPercent = 1;
    // A cached bar starts over: a share equal to its last monster's must still show.
    _lastPercent = 1;
    // No layer number of a non-negative share is -1, so the first layered update always writes the
    // counter. The cleared names likewise force both sprites to be chosen again.
    m_shownLayer = -1;
    m_barSprite.clear();
    m_barNextSprite.clear();
    Show(false);
    // OnUpdate positions the bar before it decides on visibility, so in the step that first shows
    // it the bar still sits at this far-off place.
    _transform->SetLocalPosition(Vector3(0, -9999, 0));
    co_return true;
}

bool HpBar::IsShown() const {
    const Transform* root = _transform.Get();
    return root && root->gameObject()->ActiveSelf();
}

void HpBar::Show(bool shown) {
    if (Transform* root = _transform.Get()) root->gameObject()->SetActive(shown);
}

int32_t HpBar::Layers() const { return _bossType == 0 ? 0 : _bossType == 1 ? 5 : 10; }

// Part of the monster's step: no allocation unless the layer counter changes.
void HpBar::OnUpdate(float /*deltaTime*/) {
    if (!_isInitialed || !_transform.Alive()) return;
    std::shared_ptr<Monster> monster = _fightUnit.lock();
    BattleManager& battle = BattleManager::Instance();
    if (IsShown() && monster) {
        Transform* anchor = _hpTrans.Get();
        engine::Camera* camera = battle.MainCamera();
        auto* layer = dynamic_cast<engine::RectTransform*>(battle.HpRoot.Get());
        if (anchor && camera && layer) {
            // The anchor goes from world to screen to the local space of HpRoot, because the bar
            // is a child of HpRoot and is placed by local position.
            const Vector3 screen = camera->WorldToScreenPoint(anchor->Position());
            engine::Vector2 local;
            if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                    layer, engine::Vector2(screen.x, screen.y), battle.UICamera(), local))
                _transform->SetLocalPosition(Vector3(local.x, local.y, 0));
        }
    }
    const FighterDataBase* data = monster ? monster->FighterData() : nullptr;
    // The fill reaches zero by repeated float subtraction and may end slightly off it, hence the
    // 0.01 margin. Until then a dead monster's bar stays up.
    if ((!monster || monster->IsDeath()) && _lastTipsPercent <= 0.01f) {
        Show(false);
        return;
    }
    if (!data) return;
    const int64_t now = BaseLib::TimeUtil::Now();
    // The floor of 1 prevents a division by zero. With 125 of 250.7 hit points the share is 125 /
    // 250 = 0.5.
    float p = static_cast<float>(data->CurHp) / std::max(1.0f, std::floor(data->GetMaxHp()));
    if (!MathUtil::Equal(p, _lastPercent)) {
        p = std::max(p, 0.0f);
        Show(!MathUtil::Equal(p, 1));
        _lastTime = now;
        UpdateBar(_bar.Get(), p);
        // Compares with the previous share, so _lastPercent may be overwritten only after this
        // choice.
        if (MathUtil::Equal(p, 1) || p > _lastPercent)
            UpdateBar(_barTips.Get(), p);
        else
            PlayBarTipsAni(p);
        _lastPercent = p;
    } else if (now - _lastTime > kHideAfterMs) {
        Show(false);
        _transform->SetLocalPosition(Vector3(0, -9999, 0));
    }
}

// `chosen` is the caller's memory for one image, so the main and the next layer are tracked
// separately.
void HpBar::SetSprite(engine::Image* img, const std::string& name, std::string& chosen) {
    if (chosen == name) return;
    chosen = name;
    // Only from a loaded atlas: an unknown sprite would warn at every change.
    if (img && BaseLib::SpriteAtlasMgr::Instance().GetCachedAtlas(kAtlas)) img->SetSprite(kAtlas, name);
}

void HpBar::UpdateBar(engine::Image* img, float percent) {
    if (!img) return;
    img->SetFillAmount(percent);
    const int32_t layers = Layers();
    if (layers == 0) return;
    const float s = percent * static_cast<float>(layers);
    if (img == _barTips.Get()) {
        // The trailing fill shows just the fraction within its own layer: 0.85 of ten layers is
        // 8.5, so half full.
        img->SetFillAmount(s - std::floor(s));
        return;
    }
    if (img != _bar.Get() || !_hpNum.Alive()) return;
    const int32_t n = static_cast<int32_t>(std::floor(s));
    if (n != m_shownLayer) {
        m_shownLayer = n;
        _hpNum->SetText(fmt::format("x{}", n + 1));
    }
    // C++ keeps the sign in %, so the added 3 holds the index within 0 to 2 even for a negative n:
    // -1 gives 2.
    SetSprite(img, _bars[static_cast<size_t>(((n % 3) + 3) % 3)], m_barSprite);
    img->SetFillAmount(s - static_cast<float>(n));
    if (engine::Image* next = _barNext.Get()) {
        // n + 2 equals n - 1 modulo 3, which is the sprite of the layer that appears once this one
        // is empty. On the last layer, n = 0, nothing lies beneath and the image is hidden.
        SetSprite(next, _bars[static_cast<size_t>((((n + 2) % 3) + 3) % 3)], m_barNextSprite);
        next->gameObject()->SetActive(n > 0);
    }
}

void HpBar::PlayBarTipsAni(float percent) {
    engine::Image* tips = _barTips.Get();
    if (!tips) return;
    // Starts from where the trailing fill stands now, so a hit during a run-down continues without
    // a jump. From 0.8 to 0.5 each step takes 0.03.
    const float step = (_lastTipsPercent - percent) / kTipsSteps;
    engine::Tweens::Kill(tips);
    engine::TweenSequence sequence = engine::Tweens::Sequence();
    std::weak_ptr<bool> alive = m_alive;
    for (int i = 0; i < kTipsSteps; ++i) {
        // The callback precedes the interval, so the first drop comes without a delay.
        sequence.AppendCallback([this, alive, step] {
            std::shared_ptr<bool> lives = alive.lock();
            if (!lives || !*lives) return;
            engine::Image* img = _barTips.Get();
            if (!_isInitialed) {
                if (img) engine::Tweens::Kill(img);
                return;
            }
            _lastTipsPercent -= step;
            UpdateBar(img, _lastTipsPercent);
        });
        sequence.AppendInterval(kTipsStepTime);
    }
    // Ties the sequence to the image; every Kill on the tips image in this class depends on it to
    // stop the run-down.
    sequence.SetTarget(tips);
}

// Keeps _hpObject and _isInitialed, which is what lets the next Init skip the load.
void HpBar::ResetData() {
    // The tips sequence stops with the bar's monster: a cached bar must not run down for the next.
    if (engine::Image* tips = _barTips.Get()) engine::Tweens::Kill(tips);
    if (Transform* root = _transform.Get()) {
        root->SetParent(nullptr, false);
        root->gameObject()->SetActive(false);
    }
    _fightUnit.reset();
    _hpTrans.Reset();
}

void HpBar::Dispose() {
    // Must come before _barTips is reset, as the image is the handle for the kill. A repeated
    // Dispose finds empty references and gives nothing back twice.
    if (engine::Image* tips = _barTips.Get()) engine::Tweens::Kill(tips);
    if (engine::GameObject* obj = _hpObject.Get()) ModelResPool::CollectObject(_hpPath, obj);
    _hpObject.Reset();
    _transform.Reset();
    _bar.Reset();
    _barTips.Reset();
    _barNext.Reset();
    _hpNum.Reset();
    _fightUnit.reset();
    _hpTrans.Reset();
    _isInitialed = false;
}

void HpBar::Collect(std::shared_ptr<HpBar> hpBar) {
    // An empty pointer is accepted, so a monster that never got a bar can pass its own.
    if (!hpBar) return;
    auto& caches = Caches();
    if (caches.size() >= kMaxCaches) {
        hpBar->Dispose();
        return;
    }
    hpBar->ResetData();
    caches.push_back(std::move(hpBar));
}

void HpBar::Clear() {
    // The emptied bars stay in the cache; a later Create may take one, and its Init then loads an
    // object again.
    for (auto& bar : Caches()) bar->Dispose();
}

}  // namespace Game
