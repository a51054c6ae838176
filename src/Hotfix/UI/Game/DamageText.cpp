/*
 * Shows one damage or heal number as a row of digit sprites that pops up, drifts off and fades.
 * Refresh turns the report into a sprite prefix and a text, and each character becomes the sprite
 * named prefix plus character. If the atlas is already cached the digits are set on the spot,
 * otherwise a coroutine loads them one after another while the animation is already running. The
 * element can be shown again, so Refresh and PlayAnimation reset whatever an earlier showing left,
 * and at the end CollectCallBack is told that the number is done.
 */
#include "Hotfix/UI/Game/DamageText.h"

#include <cstdlib>

#include "BaseLib/SpriteAtlas/SpriteAtlasMgr.h"
#include "BaseLib/Utils/Logger.h"
#include "engine/Math/Random.h"
#include "engine/Tweens/TransformTweens.h"
#include "engine/Tweens/Tweens.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/SpriteAtlas.h"

namespace Hotfix {

const ViewBind<DamageText> DamageText::kBindings[1] = {
    {"attackNum", &DamageText::_attackNum},
};

namespace {
constexpr float kRowHeight = 80;

// The group is added at the first showing and found again at later ones, so reuse does not pile up
// components.
engine::CanvasGroup* GroupOf(engine::RectTransform* rect) {
    engine::GameObject* go = rect->gameObject();
    engine::CanvasGroup* group = go->GetComponent<engine::CanvasGroup>();
    return group ? group : go->AddComponent<engine::CanvasGroup>();
}
}  // namespace

// Collects the digit images in child order, which is the order in which the characters are filled
// in. Children without an Image are passed over, and the size of this list limits how many
// characters can be shown.
void DamageText::ParseComponentExt() {
    _attackList.clear();
    if (!_attackNum) return;
    for (int i = 0; i < _attackNum->ChildCount(); ++i)
        if (auto* image = _attackNum->GetChild(i)->gameObject()->GetComponent<engine::Image>()) _attackList.emplace_back(image);
}

// A skin applies to normal hits alone; the other types keep their fixed colour even when the
// report names one. The view returned may point into the report's own DamageSkin, so it must not
// outlive the report; Refresh copies it at once.
std::string_view DamageText::Prefix(const Game::DamageReport& report) {
    using T = Game::DamageReport::ReportType;
    switch (report.Type) {
        case T::Critical: return "orange_";
        case T::RecoverHp: return "green_";
        case T::RecoverShield: return "blue_";
        case T::WallHit: return "red_";
        case T::Normal: break;
    }
    return report.DamageSkin.empty() ? std::string_view("white_") : std::string_view(report.DamageSkin);
}

// Writes into the caller's string so that its buffer can be reused from hit to hit. A heal with a
// Damage of -35 gives "+35", which later asks for the sprites "green_+", "green_3" and "green_5".
void DamageText::FormatText(const Game::DamageReport& report, std::string& out) {
    out.clear();
    if (report.Type == Game::DamageReport::ReportType::RecoverHp) {
        // A heal arrives as a negative damage and reads "+amount"; widened so that the lowest
        // value does not overflow when negated.
        out.push_back('+');
        out += std::to_string(-static_cast<int64_t>(report.Damage));
        return;
    }
    out += std::to_string(report.Damage);
}

void DamageText::Refresh(const engine::Args& arg) {
    Game::DamageReport* const* report = engine::ArgPtr<Game::DamageReport*>(arg, 0);
    const engine::Vector2* local = engine::ArgPtr<engine::Vector2>(arg, 1);
    if (!report || !*report || !local || !_attackNum) {
        BaseLib::Logger::LogError("DamageText.Refresh() => expected a damage report and a local point; the number stays hidden");
        return;
    }
    _report = *report;
    if (engine::GameObject* go = DisplayObject()) go->transform()->SetLocalPosition({local->x, local->y + kLift, 0});
    _prefix.assign(Prefix(*_report));
    FormatText(*_report, _text);
    if (!SetImageNumCached()) {
        std::vector<engine::Ref<engine::Image>> images(_attackList.begin(), _attackList.end());
        // Images, prefix and text are handed over by value: the loading spans several waits, and a
        // later Refresh overwrites _prefix and _text in the meantime.
        engine::Fire(SetImageNum(_attackNum, std::move(images), _prefix, _text, Alive()));
    }
    PlayAnimation();
}

bool DamageText::SetImageNumCached() {
    std::shared_ptr<engine::SpriteAtlas> atlas = BaseLib::SpriteAtlasMgr::Instance().GetCachedAtlas(kAtlas);
    // False means that nothing was changed yet, and Refresh falls back to the loading coroutine.
    if (!atlas) return false;
    // The hot path of every hit once the atlas is loaded: no routine, names built in one buffer.
    for (const auto& image : _attackList)
        if (image) image->gameObject()->SetActive(false);
    float width = 0;
    size_t next = 0;
    for (char c : _text) {
        if (next >= _attackList.size()) break;  // longer than the layout's digits: cut
        // The slot is used up even when its image is gone, so that character is dropped and the
        // following ones keep their own places.
        engine::Image* image = _attackList[next++].Get();
        if (!image) continue;
        _spriteName.assign(_prefix);
        _spriteName.push_back(c);
        image->SetSprite(atlas->GetSprite(_spriteName));
        image->gameObject()->SetActive(true);
        // The order matters: the native size comes from the sprite just set, and the width summed
        // below comes from that size.
        image->SetNativeSize();
        width += image->rectTransform()->SizeDelta().x;
    }
    _attackNum->SetSizeDelta({width, kRowHeight});
    return true;
}

engine::Task<> DamageText::SetImageNum(engine::Ref<engine::RectTransform> parent,
                                       std::vector<engine::Ref<engine::Image>> images, std::string prefix,
                                       std::string text, std::weak_ptr<void> alive) {
    for (const auto& image : images)
        if (image) image->gameObject()->SetActive(false);
    float width = 0;
    size_t next = 0;
    for (char c : text) {
        if (next >= images.size()) break;
        std::shared_ptr<const engine::Sprite> sprite =
            co_await BaseLib::SpriteAtlasMgr::Instance().LoadSprite(kAtlas, prefix + c);
        // Shown again or hidden meanwhile: the newer showing draws its own digits.
        if (alive.expired()) co_return;
        engine::Image* image = images[next++].Get();
        if (!image) continue;
        image->SetSprite(sprite);
        image->gameObject()->SetActive(true);
        image->SetNativeSize();
        width += image->rectTransform()->SizeDelta().x;
    }
    if (parent) parent->SetSizeDelta({width, kRowHeight});
}

// Plays the whole life of the number: it fades in while growing to 0.8 by 0.1 s, swells to 1.5 by
// 0.2 s, drifts from 0.3 to 0.5 s and fades out from 0.8 to 0.9 s. It relies on Refresh having
// checked _attackNum.
void DamageText::PlayAnimation() {
    engine::RectTransform* row = _attackNum.Get();
    // Killed before the reset, or a sequence left from the last showing would go on writing over
    // the start values and could report the end of the new number too early.
    engine::Tweens::Kill(row);
    row->SetLocalScale({0, 0, 0});
    row->SetLocalPosition({0, 0, 0});
    engine::CanvasGroup* group = GroupOf(row);
    group->SetAlpha(0);
    engine::Ref<engine::CanvasGroup> groupRef(group);
    auto alpha = [groupRef](float a) {
        if (groupRef) groupRef->SetAlpha(a);
    };
    const float a = static_cast<float>(engine::Random::Range(10, 30));
    const float b = static_cast<float>(engine::Random::Range(65, 95));
    // Picks the side of the drift, so that numbers from the same spot spread out: with a = 20, b =
    // 80 and a sign of -1 the row ends at (-20, 80).
    const float sign = engine::Random::Value() > 0.5f ? 1.0f : -1.0f;
    engine::TweenSequence seq = engine::Tweens::Sequence();
    seq.Insert(0, engine::TransformTweens::Scale(row, {0.8f, 0.8f, 0.8f}, 0.1f));
    seq.Insert(0, engine::Tweens::FromTo(alpha, 0, 1, 0.1f));
    seq.Insert(0.1f, engine::TransformTweens::Scale(row, {1.5f, 1.5f, 1.5f}, 0.1f));
    seq.Insert(0.3f, engine::TransformTweens::LocalMove(row, {sign * a, b, 0}, 0.2f).SetEase(engine::Ease::OutSine));
    seq.Insert(0.8f, engine::Tweens::FromTo(alpha, 1, 0, 0.1f));
    seq.InsertCallback(kDuration, [this, life = DisposeToken()] {
        // The token is tested before CollectCallBack is read, because that is a member and the
        // element may be gone by then.
        if (!life.expired() && CollectCallBack) CollectCallBack();
    });
    // Killed by the row, and ended quietly when the element goes first (with its window).
    seq.SetLife(row->gameObject()->Life());
    // The row is the key that the Kill at the start of the next showing looks for.
    seq.SetTarget(row);
}

}  // namespace Hotfix
