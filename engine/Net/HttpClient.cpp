/*
 * Runs HTTP requests through one curl multi handle on a background thread and delivers their
 * results on the thread that dispatches completions. Send checks the address, wraps the request in
 * a Transfer and puts it in pending; the worker moves it to active, drives it, and Finish turns
 * the outcome into a response. Complete posts that response to the completion queue, which a frame
 * hook or WaitAndDispatch drains. The mutex guards what the threads share, while a Transfer
 * belongs to one thread at a time. inFlight rises in Send and falls on delivery or when a
 * cancelled request is discarded.
 */
#include "engine/Net/HttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/Core/FrameHooks.h"
#include "engine/Platform/Log.h"
#include "engine/Net/CompletionQueue.h"
#include "engine/Net/Utf8.h"

namespace engine {

namespace {

void LogError(std::string_view text) { Log::Error(text); }

// The casts to unsigned char matter: isspace is undefined for negative char values, which bytes
// above 127 can be.
std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Scheme, host and path of an absolute address, through curl's own parser so that the checks
// see what curl will connect to.
struct UrlParts {
    std::string scheme, host, path;
};

// Empty when curl cannot parse the text, which includes an address without a scheme, as no default
// is requested. A part that is absent stays an empty string.
std::optional<UrlParts> ParseUrl(const std::string& url) {
    CURLU* u = curl_url();
    if (!u) return std::nullopt;
    std::optional<UrlParts> out;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        UrlParts p;
        // curl allocates each part it returns, so each is copied and freed; curl_free accepts null
        // when a part was not found.
        char* part = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) p.scheme = part;
        curl_free(part);
        part = nullptr;
        if (curl_url_get(u, CURLUPART_HOST, &part, 0) == CURLUE_OK) p.host = part;
        curl_free(part);
        part = nullptr;
        if (curl_url_get(u, CURLUPART_PATH, &part, 0) == CURLUE_OK) p.path = part;
        curl_free(part);
        out = std::move(p);
    }
    curl_url_cleanup(u);
    return out;
}

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again. An empty search text would match everywhere and loop forever, hence the
// early return.
void ReplaceAll(std::string& text, const std::string& what, std::string_view with) {
    if (what.empty()) return;
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + with.size()))
        text.replace(pos, what.size(), with);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

struct HttpClient::Impl {
    // One request with all that curl needs while it runs. curl keeps raw pointers to this object
    // and its buffers, so it lives on the heap behind a unique_ptr and must not go before its
    // handle has left the multi handle.
    struct Transfer {
        HttpRequest request;
        Callback callback;
        std::shared_ptr<HttpCall> call;
        // A copy taken in Send, so a later SetSettings does not affect a request already queued.
        Settings settings;
        std::string label;
        std::string host;
        CURL* easy = nullptr;
        curl_slist* headerList = nullptr;
        char errorBuffer[CURL_ERROR_SIZE] = {};
        HttpResponse response;
        std::string statusLine;
        std::FILE* file = nullptr;
        std::string tempPath;
        bool tooLarge = false;
        uint64_t received = 0;  // body bytes
        std::string writeError;

        // Finish sets file to null once it has closed it, so a file still open here belongs to an
        // abandoned or failed download, and its partial data is deleted.
        ~Transfer() {
            if (headerList) curl_slist_free_all(headerList);
            if (easy) curl_easy_cleanup(easy);
            if (file) {
                std::fclose(file);
                std::error_code ec;
                std::filesystem::remove(tempPath, ec);
            }
        }
    };

    Settings settings;
    mutable std::mutex mutex;  // settings, pending, stopping, worker start
    std::vector<std::unique_ptr<Transfer>> pending;
    bool stopping = false;
    std::thread worker;
    // Driven by the worker alone. Other threads call only curl_multi_wakeup on it, which curl
    // allows from any thread.
    CURLM* multi = nullptr;
    CompletionQueue completions;
    std::atomic<size_t> inFlight{0};

    // Worker thread only.
    std::vector<std::unique_ptr<Transfer>> active;

    Impl() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    ~Impl() {
        Stop();
        if (multi) curl_multi_cleanup(multi);
    }

    // Ends the worker and drops queued, running and undelivered requests without calling their
    // callbacks. Clearing stopping after the join lets a later Send start a new worker.
    void Stop() {
        {
            std::lock_guard lk(mutex);
            stopping = true;
        }
        // Cuts short the worker's poll so that the join need not wait for its timeout.
        if (multi) curl_multi_wakeup(multi);
        if (worker.joinable()) worker.join();
        std::vector<std::unique_ptr<Transfer>> dropped;
        {
            std::lock_guard lk(mutex);
            dropped.swap(pending);
            stopping = false;
        }
        // Destroyed outside the lock, because callbacks may own objects whose destructors call
        // back into the client.
        dropped.clear();
        // After the join the worker can post nothing more, so this catches all it left.
        completions.Clear();
        inFlight.store(0);
    }

    // Queues the main-thread delivery of a finished request.
    void Complete(std::shared_ptr<HttpCall> call, Callback cb, std::string label, std::string host,
                  HttpResponse response) {
        // Only the log text has the host replaced and is made printable; the callback gets the
        // error as it was set.
        std::string logged;
        if (!response.Succeeded()) {
            logged = response.error;
            ReplaceAll(logged, host, "<server>");
            logged = Utf8::Printable(logged);
        }
        completions.Post([this, call = std::move(call), cb = std::move(cb), label = std::move(label),
                          logged = std::move(logged), response = std::move(response)]() mutable {
            // Counted down before the callback runs, so a callback that reads InFlight does not
            // see its own request.
            inFlight.fetch_sub(1);
            // Checked again here because Cancel may come after the result was posted.
            if (call->IsCancelled()) return;
            if (!response.Succeeded()) LogError(label + " failed: " + logged);
            call->MarkDone();
            if (cb) cb(response);
        });
    }

    // Reports a failure that happened before the transfer ran. It moves the callback out of t, so
    // a transfer may be failed only once and must then be discarded.
    void Fail(Transfer& t, std::string error) {
        HttpResponse r;
        r.status = t.response.status;
        r.error = std::move(error);
        Complete(t.call, std::move(t.callback), t.label, t.host, std::move(r));
    }

    // curl calls this for each piece of the body. Returning anything but n aborts the transfer,
    // and Finish then reads writeError or tooLarge to say why.
    static size_t OnWrite(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        t->received += n;
        // Tested before storing: with 100 bytes expected, pieces of 60 and 50 make 110, and the
        // second is refused.
        if (t->request.expectedBytes > 0 && t->received > t->request.expectedBytes) {
            t->writeError = "the reply is longer than the " + std::to_string(t->request.expectedBytes) +
                            " bytes expected";
            return 0;
        }
        if (t->file) {
            if (std::fwrite(data, 1, n, t->file) != n) {
                t->writeError = std::string("cannot write the download file: ") + std::strerror(errno);
                return 0;
            }
            return n;
        }
        // This limit covers bodies held in memory; downloads to a file returned above.
        if (t->response.body.size() + n > t->settings.maxBodyBytes) {
            t->tooLarge = true;
            return 0;
        }
        t->response.body.insert(t->response.body.end(), data, data + n);
        return n;
    }

    // curl passes one header line per call, line ending included, and a return other than n would
    // abort the transfer. Lines without a colon, such as the blank one that ends the block, are
    // skipped.
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        std::string_view line(data, n);
        if (line.substr(0, 5) == "HTTP/") {
            // A new reply (after a redirect or an interim reply): only the last one counts.
            t->statusLine = Trim(line);
            t->response.headers.clear();
            return n;
        }
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) return n;
        std::string name = Trim(line.substr(0, colon));
        std::string value = Trim(line.substr(colon + 1));
        if (name.empty()) return n;
        auto [it, added] = t->response.headers.try_emplace(name, value);
        // A repeated header is joined into one value: 1 and then 2 become "1, 2".
        if (!added) it->second += ", " + value;
        return n;
    }

    // Publishes progress for other threads to read and aborts the transfer, by returning 1, once
    // the call is cancelled.
    static int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
        auto* t = static_cast<Transfer*>(user);
        t->call->SetProgress(static_cast<uint64_t>(std::max<curl_off_t>(dlNow, 0)),
                             static_cast<uint64_t>(std::max<curl_off_t>(dlTotal, 0)));
        return t->call->IsCancelled() ? 1 : 0;
    }

    // Worker thread. Configures the curl handle and hands the transfer to active. On an early
    // return t is destroyed, which releases the handle, the headers and a temporary file already
    // opened.
    void Start(std::unique_ptr<Transfer> t) {
        if (t->call->IsCancelled()) {
            inFlight.fetch_sub(1);
            return;
        }
        t->easy = curl_easy_init();
        if (!t->easy) {
            Fail(*t, "cannot create a transfer");
            return;
        }
        const HttpRequest& rq = t->request;
        if (!rq.downloadPath.empty()) {
            std::error_code ec;
            std::filesystem::path target(rq.downloadPath);
            if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
            // The data goes to a neighbouring file that Finish renames when complete, so the
            // target path does not show a half-written download. Mode "wb" empties a leftover from
            // an earlier run.
            t->tempPath = rq.downloadPath + ".download";
            t->file = std::fopen(t->tempPath.c_str(), "wb");
            if (!t->file) {
                Fail(*t, std::string("cannot open the download file: ") + std::strerror(errno));
                return;
            }
        }
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        curl_easy_setopt(e, CURLOPT_URL, rq.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // Send checks the first address only; curl applies this to each redirect, so even a
        // loopback http request can be redirected to https alone.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, t->settings.maxRedirects);
        // Without this curl may use signals for timeouts, which does not work reliably in a
        // program with several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        // 2 makes curl require that the certificate matches the host name, on top of the chain
        // check above.
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
        if (!t->settings.caBundlePath.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, t->settings.caBundlePath.c_str());
        // Loopback traffic never goes through a proxy from the environment.
        curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        // The request's own timeout wins, then the setting for downloads or for plain requests.
        std::chrono::milliseconds timeout = rq.timeout.count() > 0
                                                ? rq.timeout
                                                : (rq.download ? t->settings.downloadTimeout
                                                               : t->settings.requestTimeout);
        // curl takes 0 as "no limit", so a setting of 0 or less becomes 15 seconds.
        if (timeout.count() <= 0) timeout = std::chrono::milliseconds(15000);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
        // Lets a slow download go on while it moves, but ends it when the speed stays under the
        // limit for the given number of seconds.
        if (rq.download && t->settings.lowSpeedLimit > 0 && t->settings.lowSpeedTime.count() > 0) {
            curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(t->settings.lowSpeedLimit));
            curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(t->settings.lowSpeedTime.count()));
        }
        // Stops early when the server announces a larger body. OnWrite catches a longer one that
        // was not announced, and Finish a shorter one.
        if (rq.expectedBytes > 0)
            curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(rq.expectedBytes));
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::OnWrite);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        // OnProgress is called only with this set to 0; cancelling mid-transfer relies on it.
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Impl::OnProgress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
        if (rq.method == "POST") {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // curl does not copy the body, so it must stay in the Transfer until the end. The
            // explicit size lets it contain zero bytes.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, rq.body.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(rq.body.size()));
        } else {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        for (const auto& [name, value] : rq.headers)
            t->headerList = curl_slist_append(t->headerList, (name + ": " + value).c_str());
        t->headerList = curl_slist_append(t->headerList, "Expect:");  // no 100-continue round trip
        // curl keeps a pointer to the list, which the Transfer frees in its destructor.
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);

        if (curl_multi_add_handle(multi, e) != CURLM_OK) {
            Fail(*t, "cannot start the transfer");
            return;
        }
        // Only the unique_ptr moves; the object stays put, so the pointers given to curl remain
        // valid.
        active.push_back(std::move(t));
    }

    // Worker thread. Takes the transfer out of active, decides between success and one error text,
    // settles the download file and posts the result.
    void Finish(CURL* easy, CURLcode result) {
        auto it = std::find_if(active.begin(), active.end(), [&](const auto& t) { return t->easy == easy; });
        if (it == active.end()) return;
        std::unique_ptr<Transfer> t = std::move(*it);
        active.erase(it);
        // Must come before t is destroyed, since its destructor cleans up the handle.
        curl_multi_remove_handle(multi, easy);
        if (t->call->IsCancelled()) {
            inFlight.fetch_sub(1);
            return;
        }

        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        HttpResponse& r = t->response;
        r.status = code;
        // The reasons noted by OnWrite come first, because curl itself would report just a generic
        // write error. After them come curl's detailed message and then its general text for the
        // code.
        if (result != CURLE_OK) {
            if (t->tooLarge)
                r.error = "reply body larger than " + std::to_string(t->settings.maxBodyBytes) + " bytes";
            else if (!t->writeError.empty())
                r.error = t->writeError;
            else
                r.error = t->errorBuffer[0] ? Trim(t->errorBuffer) : curl_easy_strerror(result);
        } else if (code >= 400 || code < 100) {
            // The status line is the server's text: kept printable for whoever shows or logs it.
            r.error = !t->statusLine.empty() ? Utf8::Printable(t->statusLine) : "HTTP error " + std::to_string(code);
        } else if (t->request.expectedBytes > 0 && t->received != t->request.expectedBytes) {
            // With 100 bytes expected and 80 received, a transfer that curl calls complete still
            // fails.
            r.error = "received " + std::to_string(t->received) + " bytes, " +
                      std::to_string(t->request.expectedBytes) + " expected";
        }
        if (t->file) {
            // fclose writes out buffered data, so a full disk may show only now; the result must
            // be known before the rename.
            const bool closed = std::fclose(t->file) == 0;
            t->file = nullptr;
            std::error_code ec;
            if (r.error.empty() && !closed) r.error = "cannot write the download file";
            if (r.error.empty()) {
                // Both paths share a directory, so this is a plain rename, and it replaces an
                // existing target.
                std::filesystem::rename(t->tempPath, t->request.downloadPath, ec);
                if (ec) r.error = "cannot move the download into place: " + ec.message();
            }
            // Covers HTTP errors too: the server's error page went into the temporary file and is
            // deleted here.
            if (!r.error.empty()) std::filesystem::remove(t->tempPath, ec);
        }
        if (!r.error.empty()) {
            // A failure carries no reply.
            r.headers.clear();
            r.body.clear();
        }
        Complete(t->call, std::move(t->callback), t->label, t->host, std::move(r));
    }

    // The worker's loop: take new requests, discard cancelled ones, let curl make progress, finish
    // what is done, then sleep. curl's callbacks run inside curl_multi_perform on this thread, so
    // they use the Transfer without a lock.
    void Run() {
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> incoming;
            {
                std::lock_guard lk(mutex);
                if (stopping) break;
                // Swapping keeps the lock short; Start may touch the disk and must not hold up
                // Send.
                incoming.swap(pending);
            }
            for (auto& t : incoming) Start(std::move(t));
            // Runs backwards so that erasing an element does not shift those still to be visited.
            for (size_t i = active.size(); i-- > 0;) {
                if (active[i]->call->IsCancelled()) {
                    curl_multi_remove_handle(multi, active[i]->easy);
                    active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
                    inFlight.fetch_sub(1);
                }
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            // The message is no longer valid once Finish removes the handle, so its fields are
            // passed by value.
            while (CURLMsg* m = curl_multi_info_read(multi, &left))
                if (m->msg == CURLMSG_DONE) Finish(m->easy_handle, m->data.result);
            // Sleeps until there is network activity, a wakeup from Send or Stop, or 250 ms have
            // passed. Cancel sends no wakeup, so an idle transfer may notice it only after that
            // time.
            curl_multi_poll(multi, nullptr, 0, 250, nullptr);
        }
        // Handles leave the multi handle before their transfers are destroyed. Callbacks do not
        // run here; Stop resets inFlight.
        for (auto& t : active) curl_multi_remove_handle(multi, t->easy);
        active.clear();
    }
};

// ---------------------------------------------------------------------------------------------

HttpClient& HttpClient::Instance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() : HttpClient(Settings{}) {}

HttpClient::HttpClient(Settings settings) : m_impl(std::make_unique<Impl>()) {
    m_impl->settings = std::move(settings);
    // Callbacks arrive during the Update phase of the frame without the owner having to poll.
    m_hookToken = AddFrameHook(FramePhase::Update, [this] { DispatchCompletions(); });
}

HttpClient::~HttpClient() {
    // The hook captures this, so it goes before the state it uses. Destroying Impl then stops and
    // joins the worker.
    RemoveFrameHook(m_hookToken);
    m_impl.reset();
}

void HttpClient::SetSettings(const Settings& settings) {
    std::lock_guard lk(m_impl->mutex);
    m_impl->settings = settings;
}

HttpClient::Settings HttpClient::GetSettings() const {
    std::lock_guard lk(m_impl->mutex);
    return m_impl->settings;
}

// Refusals also go through the completion queue, so onDone does not run inside Send and the caller
// has the handle first.
std::shared_ptr<HttpCall> HttpClient::Send(HttpRequest request, Callback onDone) {
    auto call = std::make_shared<HttpCall>();
    auto t = std::make_unique<Impl::Transfer>();
    std::optional<UrlParts> parts = ParseUrl(request.url);
    if (parts) t->host = parts->host;
    // Built while request still holds its data, as it is moved away further down. The default is
    // the method and path, without host or query.
    t->label = !request.logLabel.empty() ? request.logLabel
                                         : request.method + " " + (parts ? parts->path : std::string("(no address)"));
    t->call = call;
    t->callback = std::move(onDone);

    // Raised before the checks because a refused request is counted down on delivery like any
    // other.
    m_impl->inFlight.fetch_add(1);
    std::string reason;
    if (!IsAllowedUrl(request.url, &reason)) {
        m_impl->Fail(*t, "refused address: " + reason);
        return call;
    }
    if (request.method != "GET" && request.method != "POST") {
        m_impl->Fail(*t, "unsupported method");
        return call;
    }
    t->request = std::move(request);
    {
        std::lock_guard lk(m_impl->mutex);
        t->settings = m_impl->settings;
        m_impl->pending.push_back(std::move(t));
        // The thread starts with the first request, and again with the first one after a Shutdown.
        // The mutex keeps two senders from both starting it.
        if (!m_impl->worker.joinable()) m_impl->worker = std::thread([impl = m_impl.get()] { impl->Run(); });
    }
    // Without this the worker could sleep out the rest of its poll before seeing the request.
    curl_multi_wakeup(m_impl->multi);
    return call;
}

size_t HttpClient::DispatchCompletions() { return m_impl->completions.Dispatch(); }

bool HttpClient::WaitAndDispatch(std::chrono::milliseconds maxWait) {
    return m_impl->completions.WaitAndDispatch(maxWait);
}

// Waits without running callbacks. A result already queued returns at once, and so does an idle
// client, which would otherwise sleep through maxWait for nothing.
bool HttpClient::WaitForCompletion(std::chrono::nanoseconds maxWait) const {
    if (m_impl->completions.Size() > 0) return true;
    if (InFlight() == 0) return false;
    return m_impl->completions.WaitForPosted(maxWait);
}

size_t HttpClient::InFlight() const { return m_impl->inFlight.load(); }

// Blocks until the worker has ended. The client stays usable afterwards.
void HttpClient::Shutdown() { m_impl->Stop(); }

// Judges the text alone and resolves no names: localhost in any case, an IPv4 address whose first
// octet is 127, or the IPv6 loopback, with or without brackets.
bool HttpClient::IsLoopbackHost(std::string_view host) {
    if (EqualsNoCase(host, "localhost")) return true;
    std::string h(host);
    if (h.size() >= 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
    in_addr v4{};
    // inet_pton stores network byte order; ntohl puts the first octet on top, where the shift
    // isolates it.
    if (inet_pton(AF_INET, h.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, h.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

// Accepts https to any host and http to loopback only. reason may be null and is written only on
// refusal.
bool HttpClient::IsAllowedUrl(const std::string& url, std::string* reason) {
    auto say = [&](const char* why) {
        if (reason) *reason = why;
        return false;
    };
    std::optional<UrlParts> p = ParseUrl(url);
    if (!p) return say("not an absolute address");
    if (p->host.empty()) return say("no host");
    if (EqualsNoCase(p->scheme, "https")) return true;
    if (EqualsNoCase(p->scheme, "http")) {
        if (IsLoopbackHost(p->host)) return true;
        return say("plain http is allowed to loopback hosts only");
    }
    return say("only https is allowed");
}

// Setting a second address on a handle that already holds one makes curl resolve it as relative:
// base path /a/b with reference c gives /a/c, while an absolute reference replaces the base. The
// result is not checked here; Send does that.
std::optional<std::string> HttpClient::ResolveUrl(const std::string& base, const std::string& reference) {
    CURLU* u = curl_url();
    if (!u) return std::nullopt;
    std::optional<std::string> out;
    if (curl_url_set(u, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK &&
        curl_url_set(u, CURLUPART_URL, reference.c_str(), 0) == CURLUE_OK) {
        char* full = nullptr;
        if (curl_url_get(u, CURLUPART_URL, &full, 0) == CURLUE_OK) out = full;
        curl_free(full);
    }
    curl_url_cleanup(u);
    return out;
}

}  // namespace engine
