#include "BaseLib/UI/Loading.h"

#include <algorithm>

#include "BaseLib/Extensions/SceneExtensions.h"
#include "BaseLib/Utils/Logger.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"
#include "engine/Core/RectTransform.h"
#include "engine/Tweens/TweenEase.h"
#include "engine/Tweens/Tweens.h"
#include "engine/UI/Image.h"
#include "engine/UI/RichText.h"

namespace BaseLib {

// The panel itself. Every part is held by a reference that knows whether it still lives, so a
// panel whose objects went (or a layout that lacks a part) leaves that part out instead of failing.
class Loading::LoadingView {
public:
    static constexpr float kShowDuration = 1.5f;

    void SetDisplayObject(engine::GameObject* loadingObject) {
        _loadingObject = loadingObject;
        engine::Transform* t = loadingObject ? loadingObject->transform() : nullptr;
        RctTransform = t && t->IsRect() ? static_cast<engine::RectTransform*>(t) : nullptr;
        _contentText = SceneExtensions::Find<engine::RichText>(t, "ContentText");
        _barImage = SceneExtensions::Find<engine::Image>(t, "Progress/Bar");
        engine::Transform* first = t ? t->Find("FirstNode") : nullptr;
        _firstNode = first ? first->gameObject() : nullptr;
        if (!_contentText) Logger::LogError("Loading: the loading view has no rich text at \"ContentText\"");
        if (!_barImage) Logger::LogError("Loading: the loading view has no image at \"Progress/Bar\"");
        if (!_firstNode) Logger::LogError("Loading: the loading view has no \"FirstNode\"");
        if (engine::Image* bar = _barImage.Get()) bar->SetFillAmount(0);
    }

    void ShowLoadingView(const std::string& content, float progress, bool isForceProgress) {
        UpdateLoadingProgress(progress, isForceProgress, kShowDuration);
        if (engine::GameObject* go = _loadingObject.Get()) go->SetActive(true);
        if (engine::RichText* text = _contentText.Get()) text->SetText(content);
        HideFirstNode();
    }

    // Progress above 1 counts as 1; -1 and below hide the bar (the panel then shows the text only).
    // Without force the fill eases to the new value; a fill already under way is left running.
    void UpdateLoadingProgress(float progress, bool isForceProgress, float duration) {
        engine::Image* bar = _barImage.Get();
        if (!bar) return;
        const float p = std::min(progress, 1.0f);
        if (engine::Transform* barParent = bar->transform()->Parent()) barParent->gameObject()->SetActive(p > -1);
        if (isForceProgress) {
            StopBarTweens();
            bar->SetFillAmount(p);
            return;
        }
        FillTween(bar, p, duration);
    }

    void HideLoadingView(bool immediateHide, float duration) {
        if (immediateHide) {
            Hide();
            return;
        }
        engine::Image* bar = _barImage.Get();
        if (!bar) {
            Hide();
            return;
        }
        FillTween(bar, 1, duration).OnComplete([this] { Hide(); });
    }

    bool Shown() const {
        const engine::GameObject* go = _loadingObject.Get();
        return go && go->ActiveInHierarchy();
    }

    void Hide() {
        if (engine::GameObject* go = _loadingObject.Get()) go->SetActive(false);
        if (engine::Image* bar = _barImage.Get()) bar->SetFillAmount(0);
        StopBarTweens();
    }

    void HideFirstNode() {
        if (engine::GameObject* go = _firstNode.Get()) go->SetActive(false);
    }

    void StopBarTweens() {
        if (engine::Image* bar = _barImage.Get()) engine::Tweens::Kill(bar);
    }

    engine::RectTransform* RectTransform() const { return RctTransform.Get(); }

private:
    // A tween of the bar's fill amount from its current value; its target is the bar, and it ends
    // quietly when the bar goes.
    static engine::Tween FillTween(engine::Image* bar, float to, float duration) {
        return engine::Tweens::To([bar] { return bar->FillAmount(); }, [bar](float v) { bar->SetFillAmount(v); }, to,
                                  duration)
            .SetEase(engine::kDefaultEase)
            .SetTarget(bar)
            .SetLife(bar->Life());
    }

    engine::Ref<engine::GameObject> _loadingObject;
    engine::Ref<engine::RectTransform> RctTransform;
    engine::Ref<engine::RichText> _contentText;
    engine::Ref<engine::Image> _barImage;
    engine::Ref<engine::GameObject> _firstNode;
};

std::unique_ptr<Loading::LoadingView> Loading::_loadingView;

void Loading::InitLoadingView() {
    if (_loadingView) return;
    engine::GameObject* loadingObject = engine::GameObject::Find("Loading");
    if (!loadingObject) {
        // Left unbound, so every call stays harmless and a later call may still find the panel.
        Logger::LogError("Loading: the scene has no \"Loading\" object; the loading view stays off");
        return;
    }
    _loadingView = std::make_unique<LoadingView>();
    _loadingView->SetDisplayObject(loadingObject);
}

void Loading::ShowLoading(const std::string& content, float progress, bool isForceProgress) {
    if (!_loadingView) return;
    _loadingView->ShowLoadingView(content, progress, isForceProgress);
    if (engine::RectTransform* rt = _loadingView->RectTransform()) rt->SetAsLastSibling();
}

void Loading::UpdateProgress(float progress, bool isForceProgress, float duration) {
    if (_loadingView) _loadingView->UpdateLoadingProgress(progress, isForceProgress, duration);
}

void Loading::HideLoading(bool immediateHide, float duration) {
    if (_loadingView) _loadingView->HideLoadingView(immediateHide, duration);
}

bool Loading::IsShown() { return _loadingView && _loadingView->Shown(); }

void Loading::ResetForTests() {
    // A pending hide calls back into the view: it goes with the view.
    if (_loadingView) _loadingView->StopBarTweens();
    _loadingView.reset();
}

}  // namespace BaseLib
