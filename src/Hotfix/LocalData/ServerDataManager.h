// Keeps the saved player record for the run and pushes it, whole, to the game server.
//
// Init turns the record text of the first log-in reply into the document and hands its records to
// LocalDataManager; the document is never replaced afterwards, so the models' references stay valid.
// A text that is not a JSON object is logged and kept beside the local copy as "record.json.bad";
// the game goes on from the local copy of this device id when there is a readable one (the last
// good record, pushed again so the server is mended), else it starts from the defaults (see
// RecordJson for the field-by-field repairs).
// Pushing, after a model called Save on a changed record:
// - Nothing happens before the log-in has been handled (no document, or the log-in model not yet
//   initialised), nor after ClearRecord.
// - The push goes out kSaveDelayMs after the last Save, but no later than kMaxSaveDelayMs after the
//   first Save since the previous push, so saves that keep coming (a fight) cannot hold it back.
// - One upload is in flight at a time; a push due meanwhile goes out as soon as it is answered, with
//   the document as it is then (the newest wins).
// - A failed upload (no reply, unreadable, or a status other than "ok") leaves the record dirty and
//   is retried with back-off (kFirstRetryMs doubling up to kMaxRetryMs); it never sends the player
//   back to the login stage. Saves during the back-off wait for the retry.
//
// The local copy: every push first writes the document to "record.json" in the data folder (atomic
// write) marked pending, and marks it sent once the server has it. Flush writes it at once and
// pushes (pause and quit, through RecordFlusher). At the next log-in a pending copy of the same
// device id, or any copy when the server has no record or an unreadable one, is taken in place of
// the server's text and uploaded, so changes made while the server was away are not lost.
// Nothing the local copy holds is replaced unseen: a copy that cannot be used (unreadable,
// malformed, or its record not a JSON object) and a pending copy of another device id are kept
// beside it first, as "record.json.bad" (then ".bad.1" ... ".bad.9", the oldest replaced when all
// are taken); a damaged copy that cannot be kept aside is left in place and no local copy is
// written in that run. A copy that cannot be written is logged once while the failure lasts
// (LocalCopyFailing).
//
// The local copy names the device id it was written under: InstallDeviceIdRecovery makes it the
// device's recovery source (engine::Device::SetIdRecovery), so a damaged device id file does not
// orphan the player's record.
//
// ClearRecord (account deletion): cancels what is pending, forgets the local copy, waits for an
// upload in flight, then asks the server to delete the record; nothing is saved for the rest of the
// run, so the old record never comes back and the next start begins fresh.
//
// Main thread only; the pushes run from the per-frame timer tick.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Hotfix/LocalData/Data/ServerData.h"
#include "HotfixFramework/Model/Singleton.h"

namespace Hotfix {

class ServerDataManager : public Singleton<ServerDataManager> {
public:
    static constexpr uint32_t kSaveDelayMs = 1000;
    static constexpr uint32_t kMaxSaveDelayMs = 5000;
    static constexpr uint32_t kFirstRetryMs = 2000;
    static constexpr uint32_t kMaxRetryMs = 60000;
    static constexpr const char* kLocalFileName = "record.json";
    static constexpr const char* kBadCopySuffix = ".bad";

    ~ServerDataManager();

    void Init(const std::string& text);
    ServerData* Data() { return _serverData.get(); }
    void Save();
    // Cancels the pending push.
    void RemoveTimer();
    // Writes the local copy and pushes now, when there are changes the server does not have.
    void Flush();
    // Deletes the player's record on the server; `onCleared` runs on an "ok" answer.
    void ClearRecord(std::function<void()> onCleared);

    // Makes the local copy's device id the one engine::Device recovers a lost id from (start-up,
    // before the id is first asked for).
    static void InstallDeviceIdRecovery();

    bool Dirty() const { return m_dirty; }
    // The last write of the local copy failed (the data folder cannot be written).
    bool LocalCopyFailing() const { return m_localCopyFailing; }
    bool UploadInFlight() const { return m_inFlight; }
    bool Cleared() const { return m_cleared; }
    static std::string LocalCopyPath();

private:
    friend Singleton<ServerDataManager>;
    ServerDataManager() = default;

    void ScheduleSave();
    void Push();
    void OnPushDone(bool ok, uint64_t sentChange, const std::string& why);
    void SendClear(std::function<void()> onCleared);
    bool WriteLocalCopy(const std::string& text, bool pending);

    std::unique_ptr<ServerData> _serverData;
    uint32_t _saveTimerKey = 0;  // the quiet-time push
    uint32_t m_capTimerKey = 0;  // the latest push since the first unsent change
    uint32_t m_retryTimerKey = 0;
    uint32_t m_retryDelayMs = 0;  // 0: not backing off
    bool m_dirty = false;
    uint64_t m_changes = 0;  // Saves so far; an answered upload is clean only if none came since
    bool m_inFlight = false;
    bool m_pushAgain = false;
    bool m_cleared = false;
    bool m_localCopyHeld = false;     // a damaged copy that could not be kept aside stays as it is
    bool m_localCopyFailing = false;
    std::optional<std::function<void()>> m_clearAfterUpload;
    std::string m_lastSent;
};

}  // namespace Hotfix
