/*
 * Keeps each request open by id until it is cancelled or its answer is delivered. Respond() only
 * marks the request as answered and queues the response; Deliver() looks the request up again and
 * runs its callback, so a Cancel() in between still wins.
 */
#include "support/fakes/FakeHttp.h"

namespace Platform {

uint64_t FakeHttp::Get(const std::string& url, std::function<void(const HttpResponse&)> done) {
    uint64_t id = mNextId++;
    Requested.push_back(url);
    mOpen.emplace(id, Request{url, std::move(done)});
    return id;
}

void FakeHttp::Cancel(uint64_t id) {
    if (mOpen.erase(id) > 0) CancelledIds.push_back(id);
}

bool FakeHttp::Respond(const std::string& url, const HttpResponse& response) {
    for (auto& [id, req] : mOpen) {
        if (req.Url == url && !req.Answered) return Respond(id, response);
    }
    return false;
}

bool FakeHttp::Respond(uint64_t id, const HttpResponse& response) {
    auto it = mOpen.find(id);
    if (it == mOpen.end() || it->second.Answered) return false;
    it->second.Answered = true;
    mAnswers.emplace_back(id, response);
    return true;
}

bool FakeHttp::IsPendingUrl(const std::string& url) const {
    for (const auto& [id, req] : mOpen) {
        if (req.Url == url) return true;
    }
    return false;
}

void FakeHttp::Deliver() {
    // Taking the batch out first lets a callback call Get() and Respond(): the new answer waits
    // for the next Deliver() and cannot disturb this loop.
    auto batch = std::move(mAnswers);
    mAnswers.clear();
    for (auto& [id, response] : batch) {
        auto it = mOpen.find(id);
        if (it == mOpen.end()) continue; // cancelled after the answer was queued
        auto done = std::move(it->second.Done);
        // Erased before the callback runs, so Pending() no longer counts it and a Cancel() of this
        // id from inside records nothing.
        mOpen.erase(it);
        if (done) done(response);
    }
}

} // namespace Platform
