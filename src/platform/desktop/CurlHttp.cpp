#include "platform/desktop/CurlHttp.h"

#include "platform/Log.h"
#include "platform/Wake.h"

#include <algorithm>
#include <curl/curl.h>

#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform {
namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

struct CurlHttp::Worker {
    struct Transfer {
        uint64_t Id = 0;
        CURL* Easy = nullptr;
        std::string Body;
        size_t MaxBody = 0;
        bool TooLarge = false;
        char ErrorText[CURL_ERROR_SIZE] = {};
    };

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t n = size * count;
        if (t->Body.size() + n > t->MaxBody) {
            t->TooLarge = true;
            return 0; // aborts the transfer with CURLE_WRITE_ERROR
        }
        t->Body.append(data, n);
        return n;
    }

    explicit Worker(Options options) : Opts(options) {
        GlobalInit();
        Multi = curl_multi_init();
        Thread = std::thread([this] { Run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(Mutex);
            Stopping = true;
        }
        curl_multi_wakeup(Multi);
        Thread.join();
        for (auto& [id, t] : Active) {
            curl_multi_remove_handle(Multi, t->Easy);
            curl_easy_cleanup(t->Easy);
        }
        curl_multi_cleanup(Multi);
    }

    void Submit(uint64_t id, const std::string& url) {
        {
            std::lock_guard lock(Mutex);
            Incoming.emplace_back(id, url);
        }
        curl_multi_wakeup(Multi);
    }

    void CancelTransfer(uint64_t id) {
        {
            std::lock_guard lock(Mutex);
            Cancelled.push_back(id);
        }
        curl_multi_wakeup(Multi);
    }

    void Run() {
        for (;;) {
            std::deque<std::pair<uint64_t, std::string>> incoming;
            std::vector<uint64_t> cancelled;
            {
                std::lock_guard lock(Mutex);
                if (Stopping) return;
                incoming.swap(Incoming);
                cancelled.swap(Cancelled);
            }
            for (auto& [id, url] : incoming)
                Start(id, url);
            for (uint64_t id : cancelled)
                Abort(id);

            int running = 0;
            curl_multi_perform(Multi, &running);
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(Multi, &queued)) {
                if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result);
            }
            // Asleep until a transfer needs curl (its own timeout) or a request
            // comes (curl_multi_wakeup); no transfer, no wake-ups.
            long due = -1;
            curl_multi_timeout(Multi, &due);
            const int wait = running == 0 && due < 0
                                 ? 60'000
                                 : static_cast<int>(std::clamp(due < 0 ? 1000L : due, 0L, 1000L));
            curl_multi_poll(Multi, nullptr, 0, wait, nullptr);
        }
    }

    void Start(uint64_t id, const std::string& url) {
        auto t = std::make_unique<Transfer>();
        t->Id = id;
        t->MaxBody = Opts.MaxBody;
        t->Easy = curl_easy_init();
        if (!t->Easy) {
            Complete(id, HttpResponse{0, {}, "cannot create transfer"});
            return;
        }
        CURL* e = t->Easy;
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(Opts.ConnectTimeout.count()));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(Opts.TotalTimeout.count()));
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(Opts.MaxBody));
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_USERAGENT, "harlowpine");
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->ErrorText);
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        curl_multi_add_handle(Multi, e);
        Active.emplace(id, std::move(t));
    }

    void Abort(uint64_t id) {
        auto it = Active.find(id);
        if (it == Active.end()) return;
        curl_multi_remove_handle(Multi, it->second->Easy);
        curl_easy_cleanup(it->second->Easy);
        Active.erase(it);
    }

    void Finish(CURL* easy, CURLcode result) {
        Transfer* raw = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &raw);
        auto it = Active.find(raw->Id);
        if (it == Active.end()) return;
        std::unique_ptr<Transfer> t = std::move(it->second);
        Active.erase(it);

        HttpResponse response;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        response.Status = static_cast<int>(status);
        if (t->TooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            response.Error = "body too large";
        } else if (result != CURLE_OK) {
            response.Error = t->ErrorText[0] ? t->ErrorText : curl_easy_strerror(result);
        } else {
            response.Body = std::move(t->Body);
        }
        curl_multi_remove_handle(Multi, easy);
        curl_easy_cleanup(easy);
        Complete(t->Id, std::move(response));
    }

    void Complete(uint64_t id, HttpResponse response) {
        {
            std::lock_guard lock(Mutex);
            Done.emplace_back(id, std::move(response));
        }
        Wake();
    }

    Options Opts;
    CURLM* Multi = nullptr;
    std::thread Thread;
    std::map<uint64_t, std::unique_ptr<Transfer>> Active; // worker thread only

    std::mutex Mutex;
    bool Stopping = false;
    std::deque<std::pair<uint64_t, std::string>> Incoming;
    std::vector<uint64_t> Cancelled;
    std::deque<std::pair<uint64_t, HttpResponse>> Done;
};

CurlHttp::CurlHttp() : CurlHttp(Options{}) {}
CurlHttp::CurlHttp(Options options) : mWorker(std::make_unique<Worker>(options)) {}
CurlHttp::~CurlHttp() = default;

uint64_t CurlHttp::Get(const std::string& url, std::function<void(const HttpResponse&)> done) {
    uint64_t id = mNextId++;
    mCallbacks.emplace(id, std::move(done));
    mWorker->Submit(id, url);
    return id;
}

void CurlHttp::Cancel(uint64_t id) {
    if (mCallbacks.erase(id) > 0) mWorker->CancelTransfer(id);
}

void CurlHttp::Deliver() {
    std::deque<std::pair<uint64_t, HttpResponse>> batch;
    {
        std::lock_guard lock(mWorker->Mutex);
        batch.swap(mWorker->Done);
    }
    for (auto& [id, response] : batch) {
        auto it = mCallbacks.find(id);
        if (it == mCallbacks.end()) continue; // cancelled
        auto done = std::move(it->second);
        mCallbacks.erase(it);
        if (!done) continue;
        try {
            done(response);
        } catch (const std::exception& e) {
            Log::Error(std::string("http callback: ") + e.what());
        }
    }
}

} // namespace Platform
