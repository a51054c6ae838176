// The screen-space hit-point bar that follows a monster: a main fill that jumps to the monster's
// share of hit points, a "tips" fill behind it that runs down to a loss in ten steps of 0.05 s (a
// heal shows at once on both), and for hard and boss monsters a layered bar (5 or 10 layers in
// three alternating sprites of the atlas "Game") with the layer counter "x<n>". A monster at full
// hit points shows no bar; a dead monster's bar hides once its tips fill has run out.
//
// Bars are cached between monsters (up to 10; further ones are disposed): a cached bar keeps its
// object ("Model/hpBar.prefab" from the model pool) and skips the load on its next Init. Giving a
// bar back kills its running tips sequence, so that no tween drives a bar a new monster uses.
// Clear (at the end of a battle) gives every cached bar's object back to the model pool.
//
// The bar object holds the groups "common", "hard" and "boss" below its root, each with "bar",
// "barTips" and (hard, boss) "barNext" and "hpNum"; a node without its image or text gets one.
//
// The monster is known weakly; one that is gone counts as dead. Main thread only; the step builds
// the counter text only when the layer changes and allocates nothing otherwise.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/Core/Object.h"
#include "engine/Routines/Task.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Game {

class Monster;

class HpBar : public std::enable_shared_from_this<HpBar> {
public:
    static constexpr size_t kMaxCaches = 10;
    static constexpr int kTipsSteps = 10;
    static constexpr float kTipsStepTime = 0.05f;
    static constexpr int64_t kHideAfterMs = 10000000;
    static constexpr const char* kAtlas = "Game";
    static const std::array<std::string, 3> _bars;

    HpBar();
    ~HpBar();
    HpBar(const HpBar&) = delete;
    HpBar& operator=(const HpBar&) = delete;

    // Takes a cached bar or makes one, binds it to `unit` (in the battle's scope) and hands it to
    // `callback`; a bar that cannot bind (its object does not load, the unit is gone) is given back
    // and the callback is not called.
    static void Create(Monster* unit, std::function<void(std::shared_ptr<HpBar>)> callback);
    engine::Task<bool> Init(std::weak_ptr<Monster> unit);
    void OnUpdate(float deltaTime);
    static void Collect(std::shared_ptr<HpBar> hpBar);
    void ResetData();
    void Dispose();
    static void Clear();
    static size_t CacheCount() { return Caches().size(); }
    // Empties the cache (after Clear); for tests.
    static void ResetForTests() { Caches().clear(); }

    void UpdateBar(engine::Image* img, float percent);
    void PlayBarTipsAni(float percent);

    bool IsInitialed() const { return _isInitialed; }
    bool IsShown() const;
    int32_t BossType() const { return _bossType; }
    int32_t Layers() const;
    float LastPercent() const { return _lastPercent; }
    float LastTipsPercent() const { return _lastTipsPercent; }
    engine::Image* Bar() const { return _bar.Get(); }
    engine::Image* BarTips() const { return _barTips.Get(); }
    engine::Image* BarNext() const { return _barNext.Get(); }
    engine::Text* HpNum() const { return _hpNum.Get(); }
    // The sprite names last chosen for the main and the next layer (empty for none).
    const std::string& BarSprite() const { return m_barSprite; }
    const std::string& BarNextSprite() const { return m_barNextSprite; }
    engine::Transform* Root() const { return _transform.Get(); }

private:
    static std::deque<std::shared_ptr<HpBar>>& Caches();
    static engine::Task<> Bind(std::shared_ptr<HpBar> bar, std::weak_ptr<Monster> unit,
                               std::function<void(std::shared_ptr<HpBar>)> callback);
    void SetSprite(engine::Image* img, const std::string& name, std::string& chosen);
    void Show(bool shown);

    engine::Ref<engine::GameObject> _hpObject;
    engine::Ref<engine::Transform> _transform;
    std::weak_ptr<Monster> _fightUnit;
    engine::Ref<engine::Transform> _hpTrans;
    engine::Ref<engine::Image> _bar;
    engine::Ref<engine::Image> _barTips;
    engine::Ref<engine::Image> _barNext;
    engine::Ref<engine::Text> _hpNum;
    bool _isInitialed = false;
    std::string _hpPath;
    int32_t _bossType = 0;
    float _lastPercent = 0;
    float _lastTipsPercent = 1;
    int64_t _lastTime = 0;
    int32_t m_shownLayer = -1;  // the counter's value, rebuilt only when it changes
    std::string m_barSprite;
    std::string m_barNextSprite;
    std::shared_ptr<bool> m_alive;  // read by the tips sequence's calls
};

}  // namespace Game
