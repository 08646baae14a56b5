#pragma once
#include "engine/Node.h"
#include "engine/Texture.h"

#include <functional>
#include <string>

namespace Engine {
class Picture;
}

// The common remote picture loader: seats, the player-information panel, the
// profile screen and the ranking rows fetch a player's picture over HTTP with
// it. A download runs as a timed sequence named "LoadPictureWWW" on its owner
// node, so destroying the owner (or StopPictureLoads) abandons it. A failed
// download, an answer that is not a picture and an owner gone meanwhile all
// leave the current picture as it is; nothing is logged or retried.
namespace PictureLoader {

// Address form of the picture resource.
enum class PictureSize {
    Small, // https, 100 x 100: seats and ranking rows
    Large, // http, 200 x 200: player-information panel and profile screen
};

// "<scheme>://<GraphHost>/<id>/picture?width=N&height=N". The identity is
// percent-encoded as a single path segment, so no identity can change the
// address's path, query or host.
std::string PictureAddress(const std::string& facebookId, PictureSize size);

struct LoadOptions {
    double WaitFirst = 0; // seconds to wait before the request (0.25 for seats)
    // Apply the placeholder test: an answer that does not decode as a picture
    // (or decodes to the image library's placeholder) keeps the current one.
    bool BogusTest = true;
};

using ApplyPicture = std::function<void(const Engine::ImagePtr&)>;

// Starts a download of url for owner; on success calls apply with the
// texture. An empty url starts nothing. Several loads may run on one owner at
// once: the one that finishes last sets the picture.
void LoadPictureWWW(Engine::Node* owner, const std::string& url, ApplyPicture apply,
                    LoadOptions options = {});

// Convenience: the downloaded texture becomes target's texture (target may be
// the owner itself or one of its children; a destroyed target is skipped).
void LoadPictureWWW(Engine::Node* owner, Engine::Picture* target, const std::string& url,
                    LoadOptions options = {});

// Graph answer of "GET /<id>?fields=picture.height(200).width(200)": starts
// LoadPictureWWW with picture.data.url when all three keys are there and the
// url is text; anything else (including text that is not JSON) is ignored.
void LoadPictureCallback(Engine::Node* owner, const std::string& graphBody, ApplyPicture apply,
                         LoadOptions options = {});

// Abandons every download still running for owner.
void StopPictureLoads(Engine::Node* owner);

// True when no picture arrived: no texture, or the texture's PNG encoding is
// the 8 x 8 placeholder of the image library.
bool isBogus(const Engine::ImagePtr& texture);

// Byte comparison: false for different lengths, true for two empty arrays.
bool Equivalent(const std::string& bytes1, const std::string& bytes2);

// The decoded texture of an HTTP body, or null when the body is not a
// picture (the decoder's own refusal is the placeholder test).
Engine::ImagePtr DecodeDownloaded(const std::string& body);

} // namespace PictureLoader
