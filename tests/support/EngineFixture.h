// A clean engine world for each test: Application::Reset before and after.
//   class MyTest : public EngineFixture {};
//   TEST_F(MyTest, Case) { auto* go = engine::GameObject::Create("A"); engine::Application::Advance(1.5); }
// The reset after the test runs OnDisable/OnDestroy of what is left, so anything those callbacks
// write to must outlive the test body: keep such recorders as fixture members, not test locals.
#pragma once

#include <gtest/gtest.h>

#include "engine/FrameLoop/Application.h"

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override { engine::Application::Reset(); }
    void TearDown() override { engine::Application::Reset(); }
};
