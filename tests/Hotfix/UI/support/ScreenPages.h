// Pages of the home window's tabs in screens tests: made from their layout under the top root and
// shown as the home window shows a tab, then hidden, dropped and their layout destroyed as the home
// window's end would. V is a page with a static Create(parent) task (the card tab, the shop tab).
#pragma once

#include <memory>

#include "Hotfix/UI/support/ScreensFixture.h"

namespace screenstest {

template <class V>
V& OpenPage(std::unique_ptr<V>& page) {
    auto make = [](std::unique_ptr<V>& out) -> engine::Task<> {
        out = co_await V::Create(static_cast<engine::RectTransform*>(ScreensFixture::TopRoot()));
    };
    engine::Fire(make(page));
    EXPECT_TRUE(engine::Application::RunUntil([&] { return page != nullptr; }, 2));
    page->Show({});
    ScreensFixture::Frames(3);
    return *page;
}

template <class V>
void ClosePage(std::unique_ptr<V>& page) {
    if (!page) return;
    engine::GameObject* go = page->DisplayObject();
    page->Hide(true);
    page.reset();
    if (go) engine::Destroy(go);
    ScreensFixture::Frames(1);
}

}  // namespace screenstest
