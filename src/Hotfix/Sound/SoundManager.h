// Plays every sound of the game, music and effects alike, by name. The name is looked up in the
// sound table (SoundVolRow), which gives its volume, start delay, the most effect players of it at
// once and the rows it cuts off. Each sound plays on a player from a first-in first-out pool;
// one-shot players come back when their clip has ended, every player when StopAll runs (each stage
// does on leaving).
//
// What callers may rely on:
// - PlaySound answers the new player's id (ids count up from 1), or 0 when nothing plays: a name
//   without a row (logged), or an effect whose row is at its limit (silently). Music is never
//   limited. A row's limit count follows its effect players: up when one starts, down when one is
//   stopped or ends, cleared by StopAll.
// - Starting a row that cuts others off stops their players of the same kind (music or effect),
//   its own earlier players too, before the new one is registered.
// - StopSound of an id that is not running is logged and changes nothing.
// - The scene objects "SoundRoot/SoundPoolRoot" and "SoundRunRoot" hold the idle and the playing
//   players; Init makes them (kept across scene loads) when the scene has none.
// Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Hotfix/Sound/SoundPlayer.h"
#include "Hotfix/Sound/SoundVolRow.h"
#include "HotfixFramework/Model/Singleton.h"
#include "engine/Core/Object.h"

namespace engine {
class Transform;
}

namespace Hotfix {

class SoundManager : public Singleton<SoundManager> {
    friend Singleton<SoundManager>;

public:
    // ---- seams installed by the game data ----
    static void SetSoundVolRows(SoundVolRows rows);
    static void SetSoundSettings(SoundSettings settings);

    void Init();
    int64_t PlaySound(const std::string& name, bool isLoop, bool isMusic);
    int64_t PlayBackGroundSound(const std::string& name, bool isLoop) { return PlaySound(name, isLoop, true); }
    void StopSound(int64_t playerId, bool isMusic);
    void StopAll();
    void ChangeSoundSetting();
    void ChangeMusicSetting();
    // Every physics step (the hot path beside the battle step): steps the running players and
    // allocates nothing.
    void Update(float deltaTime);
    void Destroy();

    // The row of that name (rows are read on first use), or nullptr.
    const SoundVolRow* GetSoundDefConfig(const std::string& name);
    SoundPlayer* GetSoundPlayer();
    SoundPlayer* TryGetSoundPlayer(int64_t playerId, bool isMusic) const;
    bool OpenSound() const;
    bool OpenMusic() const;

    // Set by the home window after each tab change, cleared by the home stage on entry: the tab
    // sound plays only while it is set.
    bool MainTagSound = false;

    size_t RunningCount(bool isMusic) const { return (isMusic ? _runningMusic : _runningSound).size(); }
    size_t PoolCount() const { return _playerPool.size(); }
    engine::Transform* RunRoot() const { return _soundRunRoot.Get(); }
    engine::Transform* PoolRoot() const { return _soundPoolRoot.Get(); }

    static void ResetForTests();
    ~SoundManager();

private:
    SoundManager() = default;
    void ToPool(SoundPlayer* player);
    void ForgetPlayer(SoundPlayer* player);

    std::deque<SoundPlayer*> _playerPool;
    engine::Ref<engine::Transform> _soundPoolRoot;
    engine::Ref<engine::Transform> _soundRunRoot;
    std::unordered_map<int32_t, std::vector<int64_t>> _configId2PlayerId;
    std::unordered_map<int64_t, int32_t> _playerId2ConfigId;
    std::unordered_map<int32_t, int32_t> _soundPlayerCount;
    std::vector<SoundPlayer*> _runningMusic;
    std::vector<SoundPlayer*> _runningSound;
    int64_t _startId = 0;
    std::unordered_map<std::string, SoundVolRow> _soundVolDefs;
    std::vector<std::unique_ptr<SoundPlayer>> m_players;  // every player made, idle or running
};

}  // namespace Hotfix
