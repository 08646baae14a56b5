/*
 * Runs GET requests through the page's fetch and hands each answer to its callback from Deliver().
 * Get files the callback under a fresh id and starts the fetch; the page ends it through
 * HpFetchDone, which passes the answer to the active FetchHttp's Finished, where it queues in
 * mDone and wakes the game. An id's entry in mCallbacks marks the request as still wanted: Cancel
 * erases it, and an answer without one is dropped.
 */
#include "platform/web/FetchHttp.h"

#include "platform/Wake.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace Platform {
namespace {

constexpr int kTimeoutMs = 30000;
FetchHttp* gActive = nullptr; // the one FetchHttp the page's answers go to

// Starts a GET in the page; its end calls HpFetchDone with the same id.
// clang-format off
EM_JS(void, HpFetchStart, (double id, const char* url, double maxBody, int timeoutMs), {
    const key = String(id);
    const ctrl = new AbortController();
    Module.hpFetches = Module.hpFetches || {};
    Module.hpFetches[key] = ctrl;
    let timedOut = false;
    const timer = setTimeout(() => { timedOut = true; ctrl.abort(); }, timeoutMs);
    const finish = (status, bytes, error) => {
        clearTimeout(timer);
        if (!Module.hpFetches[key]) return; // cancelled
        delete Module.hpFetches[key];
        const n = bytes ? bytes.length : 0;
        const body = n ? _malloc(n) : 0;
        if (n) HEAPU8.set(bytes, body);
        const errLen = lengthBytesUTF8(error) + 1;
        const err = _malloc(errLen);
        stringToUTF8(error, err, errLen);
        _HpFetchDone(id, status, body, n, err);
        if (body) _free(body);
        _free(err);
    };
    fetch(UTF8ToString(url), {signal: ctrl.signal, credentials: "omit", redirect: "follow"})
        .then(async (r) => {
            const declared = Number(r.headers.get("content-length") || 0);
            if (declared > maxBody) { ctrl.abort(); finish(r.status, null, "body too large"); return; }
            const reader = r.body ? r.body.getReader() : null;
            const parts = [];
            let total = 0;
            while (reader) {
                const step = await reader.read();
                if (step.done) break;
                total += step.value.length;
                // The declared length can be absent, or smaller than a compressed body once
                // unpacked, so the running total is checked too, before the piece is kept.
                if (total > maxBody) { ctrl.abort(); finish(r.status, null, "body too large"); return; }
                parts.push(step.value);
            }
            const bytes = new Uint8Array(total);
            let at = 0;
            for (const p of parts) { bytes.set(p, at); at += p.length; }
            finish(r.status, bytes, "");
        })
        .catch((e) => finish(0, null, timedOut ? "timeout" : ("fetch failed: " + (e && e.message ? e.message : e))));
});
// clang-format on

// clang-format off
EM_JS(void, HpFetchAbort, (double id), {
    const key = String(id);
    if (Module.hpFetches && Module.hpFetches[key]) {
        const ctrl = Module.hpFetches[key];
        // The entry goes before the abort: the abort rejects the fetch, and finish then finds no
        // entry and reports nothing.
        delete Module.hpFetches[key];
        ctrl.abort();
    }
});
// clang-format on

} // namespace

bool IsFetchableUrl(const std::string& url) {
    // The cast matters where char is signed: bytes of 0x80 and up would be negative there and
    // count as control characters.
    if (std::any_of(url.begin(), url.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; })) {
        return false;
    }
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.rfind("https://", 0) == 0) return url.size() > 8;
    if (lower.rfind("http://", 0) == 0) return url.size() > 7;
    return false;
}

FetchHttp::FetchHttp() {
    gActive = this;
}

FetchHttp::~FetchHttp() {
    for (const auto& [id, done] : mCallbacks)
        HpFetchAbort(static_cast<double>(id));
    // A FetchHttp made later has taken gActive over and keeps it.
    if (gActive == this) gActive = nullptr;
}

uint64_t FetchHttp::Get(const std::string& url, std::function<void(const HttpResponse&)> done) {
    const uint64_t id = mNextId++;
    // Filed even for an address that is then refused: Deliver finds the callback by id, so the
    // refusal arrives there like other answers and not inside Get.
    mCallbacks[id] = std::move(done);
    if (!IsFetchableUrl(url)) {
        HttpResponse r;
        r.Error = "unsupported address";
        mDone.emplace_back(id, std::move(r));
        return id;
    }
    // The id crosses to the page as a double, which holds whole numbers exactly up to 2^53.
    HpFetchStart(static_cast<double>(id), url.c_str(), static_cast<double>(kMaxHttpBody), kTimeoutMs);
    return id;
}

void FetchHttp::Cancel(uint64_t id) {
    if (mCallbacks.erase(id) == 0) return;
    HpFetchAbort(static_cast<double>(id));
}

void FetchHttp::Finished(uint64_t id, HttpResponse response) {
    if (!mCallbacks.count(id)) return;
    mDone.emplace_back(id, std::move(response));
    Wake();
}

void FetchHttp::Deliver() {
    // The queue is moved out first because a callback may call Get, which can append to mDone;
    // such an answer waits for the next Deliver.
    auto batch = std::move(mDone);
    mDone.clear();
    for (auto& [id, response] : batch) {
        auto it = mCallbacks.find(id);
        if (it == mCallbacks.end()) continue; // cancelled
        auto done = std::move(it->second);
        // Erased before the call, so the callback no longer counts in Pending() and may add or
        // cancel requests without upsetting this iterator.
        mCallbacks.erase(it);
        if (done) done(response);
    }
}

} // namespace Platform

extern "C" EMSCRIPTEN_KEEPALIVE void HpFetchDone(double id, int status, const char* body, int size,
                                                 const char* error) {
    if (!Platform::gActive) return;
    Platform::HttpResponse r;
    r.Status = status;
    r.Error = error ? error : "";
    // The page frees both buffers once this returns, so the body is copied here, and only when
    // there is no error.
    if (r.Error.empty() && body && size > 0) r.Body.assign(body, static_cast<size_t>(size));
    Platform::gActive->Finished(static_cast<uint64_t>(id), std::move(r));
}
