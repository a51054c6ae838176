/*
 * Reads and changes two fields packed into one integer, and writes the chapter id and that integer
 * into a buffer the caller has sized. Both setters clamp first, then go through SetToState, so
 * neither field spills into the other.
 */
#include "Hotfix/LocalData/ChapterCompletion.h"

#include "Hotfix/LocalData/SerializeUtils.h"

namespace Hotfix {

const ChapterCompletion::ScoreRule& ChapterCompletion::ScoreRule::GetByChapterLevel(int32_t chapterId) {
    return chapterId == 1 ? FIRST_CHAPTER : OTHER_CHAPTER;
}

void ChapterCompletion::GetInfo(int& rewardState, int& waveCount) const {
    rewardState = (_data & MASK_REWARD) >> SHIFT_REWARD;
    waveCount = (_data & MASK_WAVE_COUNT) >> SHIFT_WAVE_COUNT;
}

void ChapterCompletion::SetRewardState(int state) { SetToState(MASK_REWARD, SHIFT_REWARD, Clamp(state, 0, 3)); }

void ChapterCompletion::SetWaveCount(int waveCount) {
    SetToState(MASK_WAVE_COUNT, SHIFT_WAVE_COUNT, Clamp(waveCount, 0, 255));
}

// Clears the field, then ors in the new value: with _data 7 (reward 3, wave 1), setting wave 5
// gives 3 | 20 = 23.
void ChapterCompletion::SetToState(int mask, int shift, int value) { _data = (_data & ~mask) | ((value << shift) & mask); }

int ChapterCompletion::Clamp(int value, int min, int max) { return value < min ? min : value > max ? max : value; }

void ChapterCompletion::Serialize(std::span<uint8_t> bytes, size_t index) const {
    SerializeUtils::ConvertWordToBytes(static_cast<uint16_t>(ChapterId), bytes, index);
    SerializeUtils::ConvertWordToBytes(static_cast<uint16_t>(_data), bytes, index + 2);
}

}  // namespace Hotfix
