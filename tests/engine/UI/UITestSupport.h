// Fixture of the UI tests: a clean engine world, a 1080 x 1920 screen, fresh input and event-system
// state, layouts read from an in-memory table, and helpers that build elements in code.
#pragma once

#include <map>
#include <string>

#include "engine/Platform/Device.h"
#include "engine/Core/GameObject.h"
#include "engine/Input/Input.h"
#include "engine/Core/RectTransform.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Image.h"
#include "engine/UI/Layouts.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/UITestDriver.h"
#include "support/EngineFixture.h"

namespace uitest {

class UIFixture : public EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Device::ResetForTests();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::Sprite::SetResolver({});
        engine::Layouts::SetSource([this](const std::string& name) -> std::optional<std::string> {
            auto it = layouts.find(name);
            if (it == layouts.end()) return std::nullopt;
            return it->second;
        });
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Layouts::SetSource({});
        engine::Sprite::SetResolver({});
        engine::Device::ResetForTests();
        engine::Input::Reset();
        engine::EventSystem::Reset();
    }

    // A screen-overlay canvas of 1080 x 1920 units at scale 1: a point (x, y) of the canvas's local
    // space is the screen point (x + 540, y + 960).
    engine::RectTransform* MakeCanvas(const char* name = "Canvas") {
        engine::GameObject* go = engine::GameObject::CreateUI(name);
        auto* scaler = go->AddComponent<engine::CanvasScaler>();
        scaler->SetUIScaleMode(engine::CanvasScaler::ScaleMode::ConstantPixelSize);
        go->AddComponent<engine::Canvas>();
        go->AddComponent<engine::GraphicRaycaster>();
        return Rect(go);
    }
    // An element centred at `centre` (parent-local, with centred anchors) of `size`, with an image
    // that catches touches unless `image` is false.
    engine::RectTransform* Element(const char* name, engine::Transform* parent, engine::Vector2 centre,
                                   engine::Vector2 size, bool image = true) {
        engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
        auto* rt = Rect(go);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        if (image) go->AddComponent<engine::Image>();
        return rt;
    }
    // Stretched over the whole parent.
    engine::RectTransform* FullScreen(const char* name, engine::Transform* parent, bool image = true) {
        engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
        auto* rt = Rect(go);
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetSizeDelta({0, 0});
        if (image) go->AddComponent<engine::Image>();
        return rt;
    }
    static engine::RectTransform* Rect(engine::GameObject* go) { return static_cast<engine::RectTransform*>(go->transform()); }
    // Screen point of a canvas-local point (for MakeCanvas).
    static engine::Vector2 Screen(engine::Vector2 local) { return {local.x + 540, local.y + 960}; }

    std::map<std::string, std::string> layouts;
};

}  // namespace uitest
