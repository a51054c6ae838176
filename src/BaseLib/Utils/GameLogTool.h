// The development overlay's model: a frame-rate button and, while shown, a list of every message that
// reached the engine's log, one line per distinct message with its repeat count, plus a copy buffer
// and a clear action. This class holds the data and the logic; drawing it (the button at 5, 150,
// 150 x 60 over the list, the list area at 0, 210 sized 0.95 W x 0.8 H, font size 20, buttons "Copy"
// and "Clear" 50 high) is the renderer's business, which reads Lines(), FpsText() and
// BuildCopyText().
//
// Main thread only: messages arrive through the engine's main-thread log stream.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Core/ComponentT.h"
#include "engine/Platform/Log.h"
#include "engine/Math/Math.h"

namespace BaseLib {

// A scene component: it starts at its first frame and counts frames in its frame update.
class GameLogTool : public engine::ComponentT<GameLogTool> {
public:
    struct LogInfoData {
        engine::LogType LOGType = engine::LogType::Log;
        std::string LOGText;  // the entry's key
        int32_t LOGCount = 0;  // repeats after the first arrival

        LogInfoData() = default;
        LogInfoData(std::string text, engine::LogType type) : LOGType(type), LOGText(std::move(text)) {}
    };

    // One label of the message list, with its content colour.
    struct ListLine {
        std::string Text;
        engine::Color Color;
    };

    static constexpr int kMaxEntries = 300;  // more than this and the list is dropped whole
    static constexpr int kFrameWindow = 60;  // frames per frame-rate update
    static constexpr int kFontSize = 20;
    static constexpr engine::Rect kFpsButtonRect{5, 150, 150, 60};
    static constexpr float kListX = 0, kListY = 210, kListWidthOfScreen = 0.95f, kListHeightOfScreen = 0.8f;
    static constexpr int kBackdropLineBreaks = 144;
    static constexpr float kScrollbarSize = 30, kListButtonHeight = 50;
    static constexpr engine::Color kWarningColor{1, 0.92156863f, 0.015686275f, 1};

    GameLogTool() = default;
    ~GameLogTool();
    GameLogTool(const GameLogTool&) = delete;
    GameLogTool& operator=(const GameLogTool&) = delete;

    // The start of the tool; runs once (later calls do nothing): switches logging on, empties the
    // list and subscribes to the engine's main-thread log stream (until the tool is destroyed).
    void StartTool();
    bool IsInit() const { return _blIsInit; }

    // Receiver of the engine's log stream.
    void OnLogAdded(const std::string& logText, const std::string& stackTrace, engine::LogType type);

    // Frame-rate counter, once per frame. The unscaled delta is taken as deltaTime / timeScale, or
    // unscaledDeltaTime when the time scale is 0.
    void FrameUpdate(float deltaTime, float unscaledDeltaTime, float timeScale);
    // The frame-rate button's text: "" until the first 60 frames, then "FPS:" and the rate.
    const std::string& FpsText() const { return _fps; }

    // The frame-rate button's press.
    void ToggleContent() { _isShowContent = !_isShowContent; }
    bool IsShowContent() const { return _isShowContent; }

    // The list's labels in entry order, and the copy buffer (the same lines joined, no separator).
    std::vector<ListLine> Lines() const;
    std::string BuildCopyText() const;
    // The "Copy" button: puts the copy buffer on the system clipboard.
    void CopyToClipboard() const;
    // The "Clear" button: empties the list.
    void Clear();

    const std::vector<LogInfoData>& Entries() const { return _dictLogData; }

protected:
    void Start() override { StartTool(); }
    void Update() override;

private:
    // Entries in the order of first arrival, with an index by key.
    std::vector<LogInfoData> _dictLogData;
    std::unordered_map<std::string, std::size_t> _dictLogIndex;
    bool _blIsInit = false;
    bool _isShowContent = false;
    float _accum = 0;
    int32_t _frames = 0;
    std::string _fps;
    int _subscription = 0;
};

}  // namespace BaseLib
