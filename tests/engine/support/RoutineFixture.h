// Shared by the routine tests: a clean routine scheduler and clocks per test, the errors logged during
// the test, and a probe that counts live instances (a freed routine frame destroys its locals).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Platform/Log.h"
#include "engine/Routines/Routines.h"
#include "engine/Core/Time.h"

namespace engine::test {

struct Probe {
    explicit Probe(int& live) : m_live(live) { ++m_live; }
    ~Probe() { --m_live; }
    int& m_live;
};

class RoutineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Loop::Reset();
        Routines::Reset();
        m_token = Log::Subscribe([this](const std::string& text, const std::string&, LogType type) {
            if (type == LogType::Error) errors.push_back(text);
        });
    }
    void TearDown() override {
        Routines::Reset();
        Log::Unsubscribe(m_token);
        Time::Loop::Reset();
    }
    std::vector<std::string> errors;
    int m_token = 0;
};

}  // namespace engine::test
