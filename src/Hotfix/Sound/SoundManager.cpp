/*
 * Plays sounds and music by table name on pooled SoundPlayers and hands out an id for each play.
 * PlaySound looks up the row, applies its limit, takes a player from the pool, and then stops the
 * sounds the row excludes. A player sits in one running list until StopSound or StopAll returns it
 * to the pool; m_players owns them all, and the other lists hold plain pointers. Two maps link row
 * ids and play ids, and must change together with the running lists.
 */
#include "Hotfix/Sound/SoundManager.h"

#include <algorithm>

#include "BaseLib/Utils/Logger.h"
#include "BaseLib/Utils/StringExtensions.h"
#include "Hotfix/Sound/SoundClipAsset.h"
#include "engine/Core/GameObject.h"

namespace Hotfix {

namespace {

// Kept outside the manager, so what is installed here outlasts any single manager instance.
struct Seams {
    SoundVolRows rows;
    SoundSettings settings;
};

Seams& Installed() {
    static Seams s;
    return s;
}

// Reusing a child that exists keeps a repeated Init from adding a second pool or run node.
engine::Transform* FindOrMakeChild(engine::Transform* parent, const char* name) {
    if (engine::Transform* t = parent->Find(name)) return t;
    return engine::GameObject::Create(name, parent)->transform();
}

}  // namespace

void SoundManager::SetSoundVolRows(SoundVolRows rows) { Installed().rows = std::move(rows); }
void SoundManager::SetSoundSettings(SoundSettings settings) { Installed().settings = std::move(settings); }

// Without an installed setting, sound counts as switched on; OpenMusic follows the same rule.
bool SoundManager::OpenSound() const {
    const auto& f = Installed().settings.OpenSound;
    return f ? f() : true;
}

bool SoundManager::OpenMusic() const {
    const auto& f = Installed().settings.OpenMusic;
    return f ? f() : true;
}

SoundManager::~SoundManager() { Destroy(); }

void SoundManager::ResetForTests() { Singleton<SoundManager>::ResetForTests(); }

void SoundManager::Init() {
    SoundClipAsset::RegisterLoader();
    engine::GameObject* root = engine::GameObject::Find("SoundRoot");
    if (!root) {
        root = engine::GameObject::Create("SoundRoot");
        engine::DontDestroyOnLoad(root);
    }
    _soundPoolRoot = FindOrMakeChild(root->transform(), "SoundPoolRoot");
    _soundRunRoot = FindOrMakeChild(root->transform(), "SoundRunRoot");
    _playerPool.clear();
    _runningMusic.clear();
    _runningSound.clear();
    _soundPlayerCount.clear();
    _configId2PlayerId.clear();
    _playerId2ConfigId.clear();
}

const SoundVolRow* SoundManager::GetSoundDefConfig(const std::string& name) {
    if (_soundVolDefs.empty() && Installed().rows) {
        // Read once; a later row of the same name replaces an earlier one. An empty table is read
        // again on the next use (the tables may not have loaded yet).
        for (SoundVolRow& row : Installed().rows()) _soundVolDefs[row.SoundName] = std::move(row);
    }
    auto it = _soundVolDefs.find(name);
    return it == _soundVolDefs.end() ? nullptr : &it->second;
}

SoundPlayer* SoundManager::GetSoundPlayer() {
    SoundPlayer* player = nullptr;
    if (!_playerPool.empty()) {
        player = _playerPool.front();
        _playerPool.pop_front();
    } else {
        engine::GameObject* go = engine::GameObject::Create("SoundPlayer", _soundRunRoot.Get());
        auto* source = go->AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        m_players.push_back(std::make_unique<SoundPlayer>(source));
        player = m_players.back().get();
    }
    // Every play gets a new id, even on a reused player. If a player ran as 7 and comes back as 8,
    // a caller still holding 7 no longer reaches it.
    player->SoundPlayerId = ++_startId;
    if (engine::GameObject* node = player->Node()) node->transform()->SetParent(_soundRunRoot.Get(), false);
    return player;
}

// Returns 0 when nothing was started: the name has no row, or the row's limit is reached.
int64_t SoundManager::PlaySound(const std::string& name, bool isLoop, bool isMusic) {
    const SoundVolRow* found = GetSoundDefConfig(name);
    if (!found) {
        BaseLib::Logger::LogMagenta("SoundManager.PlaySound() => 音频文件找不到配置,name:" + name);
        return 0;
    }
    const SoundVolRow row = *found;
    // Max limits how many plays of one row run at once, and 0 means no limit. With Max 2, the
    // first play sets the count to 1, the second to 2, and the third finds 2 <= 2 and is dropped.
    // Music is not held to the limit.
    if (!isMusic && row.Max != 0) {
        auto it = _soundPlayerCount.find(row.ID);
        if (it == _soundPlayerCount.end()) {
            _soundPlayerCount[row.ID] = 1;
        } else {
            if (row.Max <= static_cast<float>(it->second)) return 0;
            ++it->second;
        }
    }
    SoundPlayer* player = GetSoundPlayer();
    // Set before playing, because StopSound reads Def to give the counted place back. The player
    // also enters its running list first, so one that ends during PlaySound can be found there.
    player->Def = row;
    (isMusic ? _runningMusic : _runningSound).push_back(player);
    player->PlaySound(name, isMusic, isLoop, row.Volume, row.DelayTime);
    // An empty text or "0" excludes nothing. "12_15" names rows 12 and 15, handled from the last
    // to the first. The new play is not yet in _configId2PlayerId, so a row that excludes its own
    // id stops its earlier plays but not this one.
    if (!row.ExcludeID.empty() && row.ExcludeID != "0") {
        const std::vector<int32_t> ids = BaseLib::StringExtensions::ToListInt(row.ExcludeID, '_').value_or(std::vector<int32_t>{});
        for (size_t i = ids.size(); i-- > 0;) {
            auto it = _configId2PlayerId.find(ids[i]);
            if (it == _configId2PlayerId.end()) continue;
            const std::vector<int64_t> playing = it->second;  // StopSound edits the list
            for (size_t k = playing.size(); k-- > 0;)
                if (TryGetSoundPlayer(playing[k], isMusic)) StopSound(playing[k], isMusic);  // same kind only
        }
    }
    const int64_t id = player->SoundPlayerId;
    // Registering a play that has already ended would leave map entries that no later stop
    // removes.
    if (TryGetSoundPlayer(id, isMusic) != player) return id;  // it ended already (no clip to wait for)
    _configId2PlayerId[row.ID].push_back(id);
    _playerId2ConfigId[id] = row.ID;
    return id;
}

// Searches one list only, so an id asked for with the wrong isMusic is not found.
SoundPlayer* SoundManager::TryGetSoundPlayer(int64_t playerId, bool isMusic) const {
    const auto& list = isMusic ? _runningMusic : _runningSound;
    for (SoundPlayer* p : list)
        if (p->SoundPlayerId == playerId) return p;
    return nullptr;
}

void SoundManager::StopSound(int64_t playerId, bool isMusic) {
    SoundPlayer* player = TryGetSoundPlayer(playerId, isMusic);
    if (!player) {
        BaseLib::Logger::LogError("SoundManager.StopSound() => 移出SoundPlayer失败，id:" + std::to_string(playerId));
        return;
    }
    if (player->Def && player->Def->Max != 0) {
        auto it = _soundPlayerCount.find(player->Def->ID);
        // Gives back the place PlaySound counted. At zero the entry goes, and the next play starts
        // again at 1.
        if (it != _soundPlayerCount.end() && --it->second <= 0) _soundPlayerCount.erase(it);
    }
    // The maps and the running list are cleaned while the player still carries this id. The player
    // is stopped after that and pooled last, so it cannot be handed out again before it has
    // stopped.
    ForgetPlayer(player);
    auto& list = isMusic ? _runningMusic : _runningSound;
    list.erase(std::find(list.begin(), list.end(), player));
    player->StopSound();
    ToPool(player);
}

void SoundManager::ForgetPlayer(SoundPlayer* player) {
    const int64_t id = player->SoundPlayerId;
    auto cfg = _playerId2ConfigId.find(id);
    // Having no entry is normal: a play that ends inside PlaySound was not registered yet.
    if (cfg == _playerId2ConfigId.end()) return;
    auto list = _configId2PlayerId.find(cfg->second);
    if (list != _configId2PlayerId.end()) {
        std::erase(list->second, id);
        // Empty lists are dropped, so a row id present in the map has at least one play.
        if (list->second.empty()) _configId2PlayerId.erase(list);
    }
    _playerId2ConfigId.erase(cfg);
}

void SoundManager::ToPool(SoundPlayer* player) {
    _playerPool.push_back(player);
    if (engine::GameObject* node = player->Node()) node->transform()->SetParent(_soundPoolRoot.Get(), false);
}

void SoundManager::StopAll() {
    // Works on a copy with the running lists already emptied, so a change to those lists while
    // players stop cannot disturb the loop. Counts and maps are then cleared as a whole instead of
    // play by play.
    std::vector<SoundPlayer*> players = _runningSound;
    players.insert(players.end(), _runningMusic.begin(), _runningMusic.end());
    _runningSound.clear();
    _runningMusic.clear();
    for (SoundPlayer* p : players) {
        p->StopSound();
        ToPool(p);
    }
    _soundPlayerCount.clear();
    _configId2PlayerId.clear();
    _playerId2ConfigId.clear();
}

// Switching sound off only mutes: the players stay in the list and get their row's volume back
// when it is switched on, or 1 if the name has no row.
void SoundManager::ChangeSoundSetting() {
    const bool on = OpenSound();
    for (SoundPlayer* p : _runningSound) {
        const SoundVolRow* row = GetSoundDefConfig(p->SoundName);
        p->SetVolume(on ? (row ? row->Volume : 1.0f) : 0.0f);
    }
}

// Works like ChangeSoundSetting, but on the music list and the music setting, so each kind can be
// muted alone.
void SoundManager::ChangeMusicSetting() {
    const bool on = OpenMusic();
    for (SoundPlayer* p : _runningMusic) {
        const SoundVolRow* row = GetSoundDefConfig(p->SoundName);
        p->SetVolume(on ? (row ? row->Volume : 1.0f) : 0.0f);
    }
}

void SoundManager::Update(float deltaTime) {
    // A player may remove itself: the lists are read as they change.
    for (size_t i = 0; i < _runningSound.size();) {
        SoundPlayer* p = _runningSound[i];
        p->Update(deltaTime);
        // Advances only if the same player still holds the slot. With A and B running, if A
        // removes itself, B moves to index 0 and is updated next instead of being skipped.
        if (i < _runningSound.size() && _runningSound[i] == p) ++i;
    }
    for (size_t i = 0; i < _runningMusic.size();) {
        SoundPlayer* p = _runningMusic[i];
        p->Update(deltaTime);
        if (i < _runningMusic.size() && _runningMusic[i] == p) ++i;
    }
}

void SoundManager::Destroy() {
    // Goes through the owning list, which reaches pooled and running players alike. The objects
    // themselves stay in m_players; only the plain pointers to them are dropped below.
    for (auto& p : m_players) p->Dispose();
    _runningSound.clear();
    _runningMusic.clear();
    _playerPool.clear();
    _configId2PlayerId.clear();
    _playerId2ConfigId.clear();
    _soundPlayerCount.clear();
}

}  // namespace Hotfix
