// The game server's storage: one SQLite database file holding the saved record of every player (by
// player key, the device id the client sends as "mac") and the online-time log entries pushed by the
// clients.
//
// What callers rely on:
// - Every write is one transaction: once Save, Clear or MergeOnlineLog has answered true, the change
//   is in the database file and survives a kill of the process (WAL journal, full sync).
// - Player keys and record texts only ever reach SQLite as bound parameters, never as SQL text.
// - The record text is stored and given back byte for byte; the store does not look into it.
// - Failures answer false (or nullopt) with the reason in `error`; nothing is logged here.
//
// Thread safety: one connection, every call under one lock, so the HTTP worker threads may share a
// store.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace gameserver {

class RecordStore {
public:
    static constexpr int64_t kKeptOnlineDays = 1000;

    // One day of a player's online-time log.
    struct OnlineDay {
        int32_t LoginDay = 0;
        int32_t OnlineTime = 0;
    };

    // Opens (and creates, with its folder) the database at `path`. nullptr with `error` set when the
    // file cannot be opened or is not a database of this server.
    static std::unique_ptr<RecordStore> Open(const std::string& path, std::string* error);
    ~RecordStore();
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    // The stored record of `mac`: true with `record` set, or true with `record` empty when the
    // player has none; false on a database error.
    bool Load(const std::string& mac, std::optional<std::string>& record, std::string* error);
    // Replaces the record of `mac`; `timeMs` is kept as the time of the upload.
    bool Save(const std::string& mac, const std::string& record, int64_t timeMs, std::string* error);
    // Deletes the record and the online-time log of `mac` (nothing to delete is not an error).
    bool Clear(const std::string& mac, std::string* error);
    // Takes the pushed days of `mac` in one transaction: a day already stored keeps the larger count.
    // A player keeps the newest kKeptOnlineDays days; older ones are deleted in the same transaction.
    bool MergeOnlineLog(const std::string& mac, int64_t playerId, const std::vector<OnlineDay>& days,
                        std::string* error);
    // The stored online-time log of `mac`, by day.
    bool LoadOnlineLog(const std::string& mac, std::vector<OnlineDay>& days, std::string* error);
    // Players with a stored record.
    int64_t RecordCount();

private:
    explicit RecordStore(sqlite3* db);
    bool Exec(const char* sql, std::string* error);

    std::mutex m_mutex;
    sqlite3* m_db = nullptr;
};

}  // namespace gameserver
