#include "BaseLib/Utils/GameLogTool.h"

#include "engine/Platform/Device.h"
#include "engine/Core/Time.h"

#include <fmt/format.h>

#include "BaseLib/Utils/Logger.h"

namespace BaseLib {

GameLogTool::~GameLogTool() {
    if (_subscription != 0) engine::Log::Unsubscribe(_subscription);
}

void GameLogTool::StartTool() {
    if (_blIsInit) return;
    _blIsInit = true;
    Logger::EnableLog = true;
    Clear();
    _subscription = engine::Log::SubscribeMainThread(
        [this](const std::string& text, const std::string& stackTrace, engine::LogType type) {
            OnLogAdded(text, stackTrace, type);
        });
}

void GameLogTool::OnLogAdded(const std::string& logText, const std::string& stackTrace, engine::LogType type) {
    if (_dictLogData.size() > static_cast<std::size_t>(kMaxEntries)) Clear();
    std::string key = type == engine::LogType::Error
                          ? fmt::format("{0}:{1}", engine::LogTypeName(type), logText + "\n" + stackTrace)
                          : fmt::format("{0}:{1}", engine::LogTypeName(type), logText);
    auto it = _dictLogIndex.find(key);
    if (it != _dictLogIndex.end()) {
        _dictLogData[it->second].LOGCount += 1;
        return;
    }
    _dictLogIndex.emplace(key, _dictLogData.size());
    LogInfoData entry;
    entry.LOGType = type;
    entry.LOGText = std::move(key);
    entry.LOGCount = 0;
    _dictLogData.push_back(std::move(entry));
}

void GameLogTool::FrameUpdate(float deltaTime, float unscaledDeltaTime, float timeScale) {
    _accum += timeScale == 0.0f ? unscaledDeltaTime : deltaTime / timeScale;
    _frames += 1;
    if (_frames >= kFrameWindow) {
        _fps = fmt::format("FPS:{:.2f}", static_cast<float>(kFrameWindow) / _accum);
        _accum = 0;
        _frames = 0;
    }
}

std::vector<GameLogTool::ListLine> GameLogTool::Lines() const {
    std::vector<ListLine> lines;
    lines.reserve(_dictLogData.size() * 2);
    for (const LogInfoData& e : _dictLogData) {
        engine::Color color = engine::Color::White();
        switch (e.LOGType) {
            case engine::LogType::Error:
            case engine::LogType::Exception:
                color = engine::Color::Red();
                lines.push_back({e.LOGText + "------" + e.LOGText, color});
                break;
            case engine::LogType::Warning: color = kWarningColor; break;
            case engine::LogType::Log:
            case engine::LogType::Assert: color = engine::Color::White(); break;
        }
        lines.push_back({e.LOGText + " --- Count:" + std::to_string(e.LOGCount), color});
    }
    return lines;
}

std::string GameLogTool::BuildCopyText() const {
    std::string text;
    for (const ListLine& line : Lines()) text += line.Text;
    return text;
}

void GameLogTool::Clear() {
    _dictLogData.clear();
    _dictLogIndex.clear();
}

void GameLogTool::Update() {
    FrameUpdate(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime(), engine::Time::TimeScale());
}

void GameLogTool::CopyToClipboard() const { engine::Device::SetClipboardText(BuildCopyText()); }

}  // namespace BaseLib
