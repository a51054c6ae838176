// The completion of one chapter packed into 16 bits: the reward tiers claimed (bits 0-1, 0 to 3)
// and the waves reached (bits 2-9, 0 to 255). Written as two big-endian words: the chapter id, then
// the packed state (so ids above 65535 do not survive a round trip).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace Hotfix {

class ChapterCompletion {
public:
    // The wave thresholds of the three reward tiers.
    struct ScoreRule {
        int32_t A = 0;
        int32_t B = 0;
        int32_t C = 0;
        int32_t operator[](int index) const { return index == 0 ? A : index == 1 ? B : C; }
        static const ScoreRule& GetByChapterLevel(int32_t chapterId);
    };
    static constexpr ScoreRule FIRST_CHAPTER{2, 3, 5};
    static constexpr ScoreRule OTHER_CHAPTER{4, 7, 10};

    static constexpr int SHIFT_REWARD = 0;
    static constexpr int BITS_REWARD = 2;
    static constexpr int MASK_REWARD = 3;
    static constexpr int SHIFT_WAVE_COUNT = 2;
    static constexpr int BITS_WAVE_COUNT = 8;
    static constexpr int MASK_WAVE_COUNT = 1020;
    static constexpr int SERIALIZATION_SIZE = 4;

    ChapterCompletion(int32_t chapterId, int32_t data) : ChapterId(chapterId), _data(data) {}

    const int32_t ChapterId;

    void GetInfo(int& rewardState, int& waveCount) const;
    void SetRewardState(int state);
    void SetWaveCount(int waveCount);
    void SetToState(int mask, int shift, int value);
    static int Clamp(int value, int min, int max);
    // ChapterId, then the packed state, as big-endian words at `index`.
    void Serialize(std::span<uint8_t> bytes, size_t index) const;
    const ScoreRule& GetScoreRule() const { return ScoreRule::GetByChapterLevel(ChapterId); }
    int32_t Data() const { return _data; }

private:
    int32_t _data;
};

}  // namespace Hotfix
