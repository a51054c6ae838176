#include "tools/gameserver/lib/RecordStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <utility>

namespace gameserver {

namespace {

// The schema; "user_version" tells a database of this server from any other SQLite file.
constexpr int kSchemaVersion = 1;
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS records("
    "  mac TEXT PRIMARY KEY NOT NULL,"
    "  data TEXT NOT NULL,"
    "  updated_ms INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS online_log("
    "  mac TEXT NOT NULL,"
    "  player_id INTEGER NOT NULL,"
    "  login_day INTEGER NOT NULL,"
    "  online_time INTEGER NOT NULL,"
    "  PRIMARY KEY(mac, login_day));";

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// One prepared statement, finalised when it goes.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : m_db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) m_stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return m_stmt != nullptr; }
    bool Bind(int index, const std::string& text) {
        return Ok() && sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
                           SQLITE_OK;
    }
    bool Bind(int index, int64_t value) { return Ok() && sqlite3_bind_int64(m_stmt, index, value) == SQLITE_OK; }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return Ok() ? sqlite3_step(m_stmt) : SQLITE_ERROR; }
    bool Reset() { return Ok() && sqlite3_reset(m_stmt) == SQLITE_OK && sqlite3_clear_bindings(m_stmt) == SQLITE_OK; }
    std::string Text(int column) const {
        const unsigned char* p = sqlite3_column_text(m_stmt, column);
        return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(m_stmt, column)))
                 : std::string();
    }
    int64_t Int(int column) const { return sqlite3_column_int64(m_stmt, column); }
    std::string Error() const { return sqlite3_errmsg(m_db); }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

}  // namespace

std::unique_ptr<RecordStore> RecordStore::Open(const std::string& path, std::string* error) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        SetError(error, std::string("cannot open the database: ") + (db ? sqlite3_errmsg(db) : "out of memory"));
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<RecordStore> store(new RecordStore(db));
    sqlite3_busy_timeout(db, 5000);
    // The journal and the sync level make a committed write outlast a kill of the process (and a
    // power loss); the schema check refuses a file that belongs to something else.
    if (!store->Exec("PRAGMA journal_mode=WAL;", error) || !store->Exec("PRAGMA synchronous=FULL;", error))
        return nullptr;
    Statement version(db, "PRAGMA user_version;");
    if (version.Step() != SQLITE_ROW) {
        SetError(error, "not a database: " + version.Error());
        return nullptr;
    }
    const int64_t found = version.Int(0);
    if (found != 0 && found != kSchemaVersion) {
        SetError(error, "the database has schema version " + std::to_string(found) + ", this server knows " +
                            std::to_string(kSchemaVersion));
        return nullptr;
    }
    if (!store->Exec("BEGIN IMMEDIATE;", error)) return nullptr;
    if (!store->Exec(kSchema, error) ||
        !store->Exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";").c_str(), error) ||
        !store->Exec("COMMIT;", error)) {
        store->Exec("ROLLBACK;", nullptr);
        return nullptr;
    }
    return store;
}

RecordStore::RecordStore(sqlite3* db) : m_db(db) {}

RecordStore::~RecordStore() { sqlite3_close(m_db); }

bool RecordStore::Exec(const char* sql, std::string* error) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    SetError(error, message ? message : sqlite3_errmsg(m_db));
    sqlite3_free(message);
    return false;
}

bool RecordStore::Load(const std::string& mac, std::optional<std::string>& record, std::string* error) {
    std::lock_guard lock(m_mutex);
    record.reset();
    Statement s(m_db, "SELECT data FROM records WHERE mac = ?1;");
    if (!s.Bind(1, mac)) {
        SetError(error, s.Error());
        return false;
    }
    const int rc = s.Step();
    if (rc == SQLITE_ROW) record = s.Text(0);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) return true;
    SetError(error, s.Error());
    return false;
}

bool RecordStore::Save(const std::string& mac, const std::string& record, int64_t timeMs, std::string* error) {
    std::lock_guard lock(m_mutex);
    Statement s(m_db,
                "INSERT INTO records(mac, data, updated_ms) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(mac) DO UPDATE SET data = excluded.data, updated_ms = excluded.updated_ms;");
    if (!s.Bind(1, mac) || !s.Bind(2, record) || !s.Bind(3, timeMs) || s.Step() != SQLITE_DONE) {
        SetError(error, s.Error());
        return false;
    }
    return true;
}

bool RecordStore::Clear(const std::string& mac, std::string* error) {
    std::lock_guard lock(m_mutex);
    if (!Exec("BEGIN IMMEDIATE;", error)) return false;
    Statement records(m_db, "DELETE FROM records WHERE mac = ?1;");
    Statement log(m_db, "DELETE FROM online_log WHERE mac = ?1;");
    if (!records.Bind(1, mac) || records.Step() != SQLITE_DONE || !log.Bind(1, mac) || log.Step() != SQLITE_DONE) {
        SetError(error, records.Ok() ? log.Error() : records.Error());
        Exec("ROLLBACK;", nullptr);
        return false;
    }
    if (Exec("COMMIT;", error)) return true;
    Exec("ROLLBACK;", nullptr);
    return false;
}

bool RecordStore::MergeOnlineLog(const std::string& mac, int64_t playerId, const std::vector<OnlineDay>& days,
                                 std::string* error) {
    std::lock_guard lock(m_mutex);
    if (!Exec("BEGIN IMMEDIATE;", error)) return false;
    Statement s(m_db,
                "INSERT INTO online_log(mac, player_id, login_day, online_time) VALUES(?1, ?2, ?3, ?4) "
                "ON CONFLICT(mac, login_day) DO UPDATE SET player_id = excluded.player_id, "
                "online_time = MAX(online_time, excluded.online_time);");
    for (const OnlineDay& d : days) {
        if (!s.Bind(1, mac) || !s.Bind(2, playerId) || !s.Bind(3, int64_t{d.LoginDay}) ||
            !s.Bind(4, int64_t{d.OnlineTime}) || s.Step() != SQLITE_DONE || !s.Reset()) {
            SetError(error, s.Error());
            Exec("ROLLBACK;", nullptr);
            return false;
        }
    }
    Statement trim(m_db,
                   "DELETE FROM online_log WHERE mac = ?1 AND login_day < (SELECT login_day FROM online_log "
                   "WHERE mac = ?1 ORDER BY login_day DESC LIMIT 1 OFFSET ?2);");
    if (!trim.Bind(1, mac) || !trim.Bind(2, kKeptOnlineDays - 1) || trim.Step() != SQLITE_DONE) {
        SetError(error, trim.Error());
        Exec("ROLLBACK;", nullptr);
        return false;
    }
    if (Exec("COMMIT;", error)) return true;
    Exec("ROLLBACK;", nullptr);
    return false;
}

bool RecordStore::LoadOnlineLog(const std::string& mac, std::vector<OnlineDay>& days, std::string* error) {
    std::lock_guard lock(m_mutex);
    days.clear();
    Statement s(m_db, "SELECT login_day, online_time FROM online_log WHERE mac = ?1 ORDER BY login_day;");
    if (!s.Bind(1, mac)) {
        SetError(error, s.Error());
        return false;
    }
    int rc;
    while ((rc = s.Step()) == SQLITE_ROW)
        days.push_back({static_cast<int32_t>(s.Int(0)), static_cast<int32_t>(s.Int(1))});
    if (rc == SQLITE_DONE) return true;
    SetError(error, s.Error());
    return false;
}

int64_t RecordStore::RecordCount() {
    std::lock_guard lock(m_mutex);
    Statement s(m_db, "SELECT COUNT(*) FROM records;");
    return s.Step() == SQLITE_ROW ? s.Int(0) : 0;
}

}  // namespace gameserver
