#include "seat/PictureLoader.h"

#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "platform/PercentEncoding.h"
#include "platform/Picture.h"
#include "platform/Services.h"
#include "platform/Settings.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace PictureLoader {

namespace {

constexpr const char* kSequenceName = "LoadPictureWWW";

// What the HTTP completion leaves for the polling sequence. Shared so that a
// completion arriving after the sequence was abandoned writes into nothing
// anyone reads.
struct Download {
    bool Done = false;
    Platform::HttpResponse Response;
    uint64_t Request = 0;
};

} // namespace

std::string PictureAddress(const std::string& facebookId, PictureSize size) {
    const auto& settings = Platform::Settings::reference();
    bool small = size == PictureSize::Small;
    const std::string segment = Platform::PercentEncoding::PathSegment(facebookId);
    // Seat and ranking pictures go over the configured scheme (https unless a
    // development service says otherwise); the larger ones over plain http.
    return std::string(small ? settings.GraphScheme : "http") + "://" + settings.GraphHost + "/" + segment +
           "/picture?" + (small ? "width=100&height=100" : "width=200&height=200");
}

bool Equivalent(const std::string& bytes1, const std::string& bytes2) {
    if (bytes1.size() != bytes2.size()) return false;
    for (size_t i = 0; i < bytes1.size(); ++i)
        if (bytes1[i] != bytes2[i]) return false;
    return true;
}

bool isBogus(const Engine::ImagePtr& texture) {
    // The decoder refuses anything that is not a picture rather than handing
    // back a stand-in, so "no picture" is simply "no texture".
    return !texture || texture->Width <= 0 || texture->Height <= 0;
}

Engine::ImagePtr DecodeDownloaded(const std::string& body) {
    auto image = Platform::DecodePicture(body);
    if (!image) return nullptr;
    return std::make_shared<const Engine::Image>(std::move(*image));
}

void LoadPictureWWW(Engine::Node* owner, const std::string& url, ApplyPicture apply, LoadOptions options) {
    if (!owner || url.empty() || !apply) return;
    auto download = std::make_shared<Download>();
    auto& seq = Engine::Sequences().Start(owner, kSequenceName);
    if (options.WaitFirst > 0) seq.Wait(options.WaitFirst);
    seq.Do([download, url] {
           download->Request =
               Platform::Services::Get().Http->Get(url, [download](const Platform::HttpResponse& r) {
                   download->Response = r;
                   download->Done = true;
               });
       })
        .Until([download] { return download->Done; })
        .Do([download, apply = std::move(apply), options] {
            if (!download->Response.Ok()) return;
            auto texture = DecodeDownloaded(download->Response.Body);
            if (!texture) return;
            if (options.BogusTest && isBogus(texture)) return;
            apply(texture);
        });
}

void LoadPictureWWW(Engine::Node* owner, Engine::Picture* target, const std::string& url,
                    LoadOptions options) {
    if (!target) return;
    std::weak_ptr<Engine::Node> weak = target->shared_from_this();
    LoadPictureWWW(
        owner, url,
        [weak](const Engine::ImagePtr& texture) {
            auto node = weak.lock();
            if (!node || node->IsDestroyed()) return;
            static_cast<Engine::Picture*>(node.get())->SetTexture(texture);
        },
        options);
}

void LoadPictureCallback(Engine::Node* owner, const std::string& graphBody, ApplyPicture apply,
                         LoadOptions options) {
    auto json = nlohmann::json::parse(graphBody, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return;
    auto picture = json.find("picture");
    if (picture == json.end() || !picture->is_object()) return;
    auto data = picture->find("data");
    if (data == picture->end() || !data->is_object()) return;
    auto url = data->find("url");
    if (url == data->end()) return;
    std::string text = url->is_string() ? url->get<std::string>() : url->dump();
    // Only web addresses: the answer comes from outside.
    if (text.rfind("https://", 0) != 0 && text.rfind("http://", 0) != 0) return;
    LoadPictureWWW(owner, text, std::move(apply), options);
}

void StopPictureLoads(Engine::Node* owner) {
    if (owner) Engine::Sequences().Stop(owner, kSequenceName);
}

} // namespace PictureLoader
