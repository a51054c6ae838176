/*
 * Loads the player record once, then keeps the server and a local file in step with the document
 * in memory. Init chooses between the server's text and the local copy. After that Save marks a
 * change and starts timers, Push writes the local copy as pending and uploads it, and OnPushDone
 * either confirms that copy or backs off and tries again. m_dirty, m_changes and m_inFlight carry
 * the state between these steps, so that one upload runs at a time. ClearRecord stops the cycle:
 * once m_cleared is set, Save, Push and Flush return early.
 */
#include "Hotfix/LocalData/ServerDataManager.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "BaseLib/SDK/DeviceUtil.h"
#include "BaseLib/Timer/TimerHeap.h"
#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Data/Login/LoginModel.h"
#include "Hotfix/LocalData/ClearUserDataRequest.h"
#include "Hotfix/LocalData/HttpPushDataRequest.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "Hotfix/LocalData/RecordFlusher.h"
#include "Hotfix/LocalData/RecordJson.h"
#include "Hotfix/Net/Http/HttpManager.h"
#include "engine/Core/GameObject.h"
#include "engine/Platform/AtomicFile.h"
#include "engine/Platform/Device.h"
#include "engine/Platform/Paths.h"

namespace Hotfix {

namespace {

using BaseLib::Logger;
using BaseLib::TimerHeap;

// 64 MiB. A larger file counts as damaged in ReadLocalCopy and yields no id in the device id
// recovery.
constexpr size_t kMaxLocalCopyBytes = 64u * 1024u * 1024u;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

constexpr int kAsideCopies = 10;  // record.json.bad, record.json.bad.1 ... .bad.9

// The parsed local file. `mac` is the device id it was written under, `pending` stays true until
// the server has confirmed the record, and `data` is the whole document as JSON text inside a JSON
// string.
struct LocalCopy {
    std::string mac;
    bool pending = false;
    std::string data;
    std::string raw;  // the file as it is
};

// A player without a record on the server: no text, or an empty object.
bool IsEmptyRecord(const std::string& text) {
    // Whitespace is dropped for the comparison only, so "{ }" and a lone line break both count as
    // empty.
    std::string compact;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact += c;
    return compact.empty() || compact == "{}" || compact == "null";
}

bool IsJsonObject(const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    return !j.is_discarded() && j.is_object();
}

// Keeps `bytes` beside the local copy, under the first free name of record.json.bad,
// record.json.bad.1 ... (the oldest one goes when all are taken); bytes kept already are not
// kept twice. The name used, or none when it could not be written (logged).
std::optional<std::string> KeepAside(const std::string& bytes) {
    const std::string base = ServerDataManager::LocalCopyPath() + ServerDataManager::kBadCopySuffix;
    std::optional<std::string> target;
    // Starts at the latest possible time, so the first name whose time can be read becomes the
    // candidate and older ones then replace it.
    std::filesystem::file_time_type oldest = std::filesystem::file_time_type::max();
    for (int i = 0; i < kAsideCopies; ++i) {
        const std::string name = i == 0 ? base : base + "." + std::to_string(i);
        std::error_code ec;
        if (!std::filesystem::exists(name, ec)) {
            target = name;
            break;
        }
        std::ifstream in(name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (in && text.str() == bytes) return name;
        // A file whose time cannot be read is not chosen for replacement. If that holds for all
        // ten, `target` stays none and the failure is logged below.
        const auto written = std::filesystem::last_write_time(name, ec);
        if (!ec && written < oldest) {
            oldest = written;
            target = name;
        }
    }
    std::string error;
    if (target && engine::AtomicFile::Write(*target, bytes, &error)) return target;
    Logger::LogError("ServerDataManager => the unreadable record could not be kept: " + error);
    return std::nullopt;
}

// What the local copy file holds: none when there is none; `damaged` when it is there but cannot
// be used (unreadable, malformed, or its record is not a JSON object).
std::optional<LocalCopy> ReadLocalCopy(bool& damaged, std::string& raw) {
    // Tells the two empty answers apart: none with `damaged` false means there is no file, none
    // with `damaged` true means Init has to keep the file aside.
    damaged = false;
    const std::string path = ServerDataManager::LocalCopyPath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || size > kMaxLocalCopyBytes || !in) {
        Logger::LogError("ServerDataManager => the local copy of the record cannot be read; not used");
        // `raw` is still empty on this path, so Init reads the file again when it keeps it aside.
        damaged = true;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Handed out before parsing, so that a malformed file can still be kept byte for byte.
    raw = text.str();
    const nlohmann::json j = nlohmann::json::parse(raw, nullptr, false);
    // The order matters: each key is looked up only after the value is known to be an object that
    // contains it, because a const lookup of a missing key is not allowed.
    if (j.is_discarded() || !j.is_object() || !j.contains("mac") || !j["mac"].is_string() || !j.contains("data") ||
        !j["data"].is_string() || !j.contains("pending") || !j["pending"].is_boolean() ||
        !IsJsonObject(j["data"].get<std::string>())) {
        Logger::LogError("ServerDataManager => the local copy of the record is malformed; not used");
        damaged = true;
        return std::nullopt;
    }
    return LocalCopy{j["mac"].get<std::string>(), j["pending"].get<bool>(), j["data"].get<std::string>(), raw};
}

}  // namespace

// The timer callbacks go through Instance(), so none may stay scheduled once this object is gone.
ServerDataManager::~ServerDataManager() {
    TimerHeap::DelTimer(_saveTimerKey);
    TimerHeap::DelTimer(m_capTimerKey);
    TimerHeap::DelTimer(m_retryTimerKey);
}

std::string ServerDataManager::LocalCopyPath() { return engine::Paths::DataRoot() + "/" + kLocalFileName; }

// Runs its steps in a fixed order: unusable or foreign local data is kept aside, a source is
// chosen, the document is filled, and only then do the models get their pointers. A second call
// changes nothing, which keeps those pointers valid.
void ServerDataManager::Init(const std::string& text) {
    if (_serverData) {
        Logger::LogWarning("ServerDataManager.Init() => the record is loaded already and is kept");
        return;
    }
    _serverData = std::make_unique<ServerData>();
    const std::string id = BaseLib::DeviceUtil::GetDeviceId();
    bool damaged = false;
    std::string raw;
    std::optional<LocalCopy> local = ReadLocalCopy(damaged, raw);
    // A local copy that cannot be used may still hold changes the server lacks: it is kept beside
    // before anything replaces it; when it cannot be, it is not replaced in this run.
    if (damaged) {
        const std::optional<std::string> kept = KeepAside(raw.empty() ? ReadAll(LocalCopyPath()) : raw);
        if (kept) {
            Logger::LogError("ServerDataManager => the unusable local copy of the record is kept as " + *kept);
        } else {
            // Makes WriteLocalCopy refuse from now on, so a later push cannot overwrite the only
            // copy of those bytes.
            m_localCopyHeld = true;
            Logger::LogError("ServerDataManager => the unusable local copy of the record cannot be kept aside; it is "
                             "left as it is and no local copy is written in this run");
        }
    }
    const bool serverEmpty = IsEmptyRecord(text);
    const bool serverReadable = serverEmpty || IsJsonObject(text);
    // A copy written under another device id, or one holding just "{}", is not a candidate.
    const bool ours = local && local->mac == id && !IsEmptyRecord(local->data);
    // Changes of another identity that the server may lack are kept too.
    if (local && local->mac != id && local->pending) {
        if (std::optional<std::string> kept = KeepAside(local->raw))
            Logger::LogWarning("ServerDataManager.Init() => the local copy belongs to another device id and holds "
                               "unsent changes; it is kept as " + *kept);
    }
    // The local copy is taken when it holds changes the server lacks, when the server has no record,
    // and when the server's record cannot be read (the last good copy goes on).
    const bool fromLocal = ours && (local->pending || serverEmpty || !serverReadable);
    // Example: with a readable server record, a copy with pending false loses to the server and
    // one with pending true wins. With an empty server text, either wins.
    if (fromLocal && serverReadable)
        Logger::LogWarning("ServerDataManager.Init() => the server lacks changes kept in the local copy; it is used");
    // The server's text is kept before any push can replace it there with the document of this
    // run.
    if (!serverReadable) {
        const std::optional<std::string> kept = KeepAside(text);
        Logger::LogError(std::string("ServerData deserialization failed: the saved record is not a JSON object; ") +
                         (fromLocal ? "the game goes on from the local copy" : "the game starts from the defaults") +
                         (kept ? " and the text is kept as " + *kept : std::string()));
    }
    // The outcome is not needed: an empty or unreadable text leaves the constructors' defaults in
    // place, which is how a new player starts.
    RecordJson::ReadDocument(fromLocal ? local->data : text, *_serverData);
    LocalDataManager::Instance().Init(*_serverData);
    engine::GameObject* flusher = engine::GameObject::Create("RecordFlusher");
    flusher->AddComponent<RecordFlusher>();
    engine::DontDestroyOnLoad(flusher);
    // The server does not have what was just loaded, so it is marked as a change at once. Save
    // would return here as long as the log-in model is not initialized.
    if (fromLocal) {
        m_dirty = true;
        ++m_changes;
        ScheduleSave();
    }
}

// The callback asks only for a text under "mac". It ignores "pending" and "data", so a copy whose
// record is damaged can still give back its id.
void ServerDataManager::InstallDeviceIdRecovery() {
    engine::Device::SetIdRecovery("the id the local copy of the saved record was written under",
                                  []() -> std::optional<std::string> {
                                      std::error_code ec;
                                      const std::string path = LocalCopyPath();
                                      if (!std::filesystem::is_regular_file(path, ec) ||
                                          std::filesystem::file_size(path, ec) > kMaxLocalCopyBytes || ec)
                                          return std::nullopt;
                                      const nlohmann::json j = nlohmann::json::parse(ReadAll(path), nullptr, false);
                                      if (!j.is_object() || !j.contains("mac") || !j["mac"].is_string()) return std::nullopt;
                                      return j["mac"].get<std::string>();
                                  });
}

void ServerDataManager::Save() {
    if (!_serverData) return;
    try {
        const LoginModel* login = LoginModel::Existing();
        if (!login || !login->Initialized() || m_cleared) return;
        // m_dirty says that something is unsent. m_changes numbers the changes, so that the answer
        // to an upload can tell whether more came after it was sent.
        m_dirty = true;
        ++m_changes;
        // While backing off, the retry carries the newest document.
        if (m_retryTimerKey == 0) ScheduleSave();
    } catch (const std::exception& e) {
        Logger::LogError(std::string("serverData serializable failed.\n") + e.what());
    }
}

// Each call restarts the short delay, so a burst of changes becomes one upload. The cap timer is
// started only when none is running and is not moved by later calls, so steady changes cannot put
// the upload off without end.
void ServerDataManager::ScheduleSave() {
    TimerHeap::DelTimer(_saveTimerKey);
    _saveTimerKey = TimerHeap::AddTimer(kSaveDelayMs, 100000, [] { Instance().Push(); });
    if (m_capTimerKey == 0) m_capTimerKey = TimerHeap::AddTimer(kMaxSaveDelayMs, 100000, [] { Instance().Push(); });
}

// Zero means no timer. ScheduleSave relies on it to start a new cap after each push.
void ServerDataManager::RemoveTimer() {
    TimerHeap::DelTimer(_saveTimerKey);
    TimerHeap::DelTimer(m_capTimerKey);
    _saveTimerKey = 0;
    m_capTimerKey = 0;
}

// Every trigger ends here: the delay, the cap, the retry and Flush. All timers are dropped first,
// since this one upload carries the changes they were waiting for.
void ServerDataManager::Push() {
    RemoveTimer();
    TimerHeap::DelTimer(m_retryTimerKey);
    m_retryTimerKey = 0;
    if (!_serverData || m_cleared || !m_dirty) return;
    // Two uploads at once could arrive out of order and leave the older document on the server, so
    // the second waits for OnPushDone.
    if (m_inFlight) {
        m_pushAgain = true;
        return;
    }
    HttpPushDataRequest request;
    request.mac = BaseLib::DeviceUtil::GetDeviceId();
    request.data = RecordJson::WriteDocument(*_serverData);
    // Written as pending before the request leaves: if the game ends without an answer, the next
    // Init takes this copy over the server's record.
    WriteLocalCopy(request.data, true);
    m_lastSent = request.data;
    m_inFlight = true;
    // Example: sent at change 5, and a Save during the upload makes m_changes 6. The answer brings
    // back 5, so the document stays dirty.
    const uint64_t sent = m_changes;
    HttpManager::Instance().Post<HttpResponseData>(
        request, [sent](int64_t, const engine::HttpHeaders&, HttpResponseData&) { Instance().OnPushDone(true, sent, {}); },
        [sent](const HttpResponseData* reply) {
            Instance().OnPushDone(false, sent, reply ? "status \"" + reply->status + "\"" : std::string("no reply"));
        });
}

void ServerDataManager::OnPushDone(bool ok, uint64_t sentChange, const std::string& why) {
    m_inFlight = false;
    // A deletion that waited for this upload goes first, whether the upload succeeded or failed,
    // and nothing is pushed after it.
    if (m_clearAfterUpload) {
        std::function<void()> onCleared = std::move(*m_clearAfterUpload);
        m_clearAfterUpload.reset();
        SendClear(std::move(onCleared));
        return;
    }
    if (m_cleared) return;
    if (!ok) {
        // A queued push is dropped because the retry serializes the document afresh and so
        // includes its changes.
        m_pushAgain = false;
        // The wait starts at kFirstRetryMs and doubles with each failure in a row up to
        // kMaxRetryMs; a success sets it back to 0.
        m_retryDelayMs = m_retryDelayMs == 0 ? kFirstRetryMs : std::min(kMaxRetryMs, m_retryDelayMs * 2);
        Logger::LogWarning("ServerDataManager => the record upload failed (" + why + "); retrying in " +
                           std::to_string(m_retryDelayMs / 1000) + " s");
        // A save still scheduled would push before the wait is over.
        RemoveTimer();
        TimerHeap::DelTimer(m_retryTimerKey);
        m_retryTimerKey = TimerHeap::AddTimer(m_retryDelayMs, 0, [] {
            Instance().m_retryTimerKey = 0;
            Instance().Push();
        });
        return;
    }
    m_retryDelayMs = 0;
    // Only when nothing changed since sending is the record clean. The text that was sent, not a
    // new one, is then stored as confirmed.
    if (sentChange == m_changes) {
        m_dirty = false;
        WriteLocalCopy(m_lastSent, false);
    }
    // Push returns at once if the record is clean by now, as when Flush ran during the upload
    // without a newer change.
    if (m_pushAgain) {
        m_pushAgain = false;
        Push();
    }
}

// Does not wait for any delay, not even a running retry. Push writes the local copy itself; with
// an upload in flight it would return before doing so, hence the separate write here.
void ServerDataManager::Flush() {
    if (!_serverData || m_cleared || !m_dirty) return;
    if (m_inFlight) {
        // The answer of the upload in flight sends the newest document.
        WriteLocalCopy(RecordJson::WriteDocument(*_serverData), true);
        m_pushAgain = true;
        return;
    }
    Push();
}

void ServerDataManager::ClearRecord(std::function<void()> onCleared) {
    // Set before anything else, so that no timer, flush or upload answer can write the record
    // again.
    m_cleared = true;
    m_dirty = false;
    m_pushAgain = false;
    RemoveTimer();
    TimerHeap::DelTimer(m_retryTimerKey);
    m_retryTimerKey = 0;
    std::error_code ec;
    std::filesystem::remove(LocalCopyPath(), ec);
    Logger::Log("ServerDataManager => the record is being deleted; nothing more is saved in this run");
    if (m_inFlight) {
        // An upload that reached the server after the deletion would bring the record back.
        m_clearAfterUpload = std::move(onCleared);
        return;
    }
    SendClear(std::move(onCleared));
}

// `onCleared` may be empty, and it is called from the success handler only.
void ServerDataManager::SendClear(std::function<void()> onCleared) {
    ClearUserDataRequest request;
    request.mac = BaseLib::DeviceUtil::GetDeviceId();
    HttpManager::Instance().Post<HttpResponseData>(
        request, [onCleared = std::move(onCleared)](int64_t, const engine::HttpHeaders&, HttpResponseData&) {
            if (onCleared) onCleared();
        });
}

bool ServerDataManager::WriteLocalCopy(const std::string& text, bool pending) {
    if (m_cleared || m_localCopyHeld) return false;
    nlohmann::ordered_json copy = nlohmann::ordered_json::object();
    // Init compares this id with the device's own to decide whether the copy may be used.
    copy["mac"] = BaseLib::DeviceUtil::GetDeviceId();
    copy["pending"] = pending;
    copy["data"] = text;
    std::string error;
    // Ill-formed UTF-8 is replaced instead of making dump throw.
    if (engine::AtomicFile::Write(LocalCopyPath(), copy.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                                  &error)) {
        // A later failure is then logged again.
        m_localCopyFailing = false;
        return true;
    }
    // Said once while it lasts: every push tries again.
    if (!m_localCopyFailing)
        Logger::LogError("ServerDataManager => the local copy of the record cannot be written: " + error +
                         "; changes the server has not taken are lost if the game ends");
    m_localCopyFailing = true;
    return false;
}

}  // namespace Hotfix
