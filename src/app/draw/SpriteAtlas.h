#pragma once
#include "app/paint/ArtJob.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace App {

struct Sprite {
    SDL_Texture* Texture = nullptr;
    int Width = 0, Height = 0;           // design size
    int PixelWidth = 0, PixelHeight = 0; // texture size
    Slice Border;
};

// The painted sprites as renderer textures, by name. A sprite becomes a
// texture the first time it is asked for, so start-up uploads only what the
// first screen shows; its pixels are then let go (the texture holds them). A
// sprite that came without pixels is painted then. A sprite that has its job
// (painted at start or later) lets go of its texture once nothing has drawn it
// for a while, when it is cheap to paint anew.
class SpriteAtlas {
  public:
    explicit SpriteAtlas(SDL_Renderer* renderer);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    void Add(ArtImage image);
    void AddAll(std::vector<ArtImage> images);
    // nullptr when there is no sprite of that name (or its upload failed).
    const Sprite* Find(const std::string& name);
    bool Has(const std::string& name) const { return mSprites.count(name) > 0; }
    size_t Count() const { return mSprites.size(); }
    std::vector<std::string> Names() const;
    // Sprites with a texture, and with pixels still waiting for one.
    size_t Uploaded() const;
    bool Uploaded(const std::string& name) const;
    size_t Waiting() const;
    // Bytes of pixels held: in textures and waiting.
    size_t PixelBytes() const;

    // Lets go of the textures of sprites painted on demand, quick to paint,
    // that nothing drew in the last `idleMillis` (now: SDL's tick count).
    // Find calls it now and then by itself.
    void Trim(uint64_t nowMillis, uint64_t idleMillis = kIdleMillis);

    // The scale the window draws the design at: sprites that follow the
    // window are painted for it from now on, and those painted for a smaller
    // one are let go (painted again when next drawn).
    void SetWindowScale(float scale);
    float WindowScale() const { return mScale; }
    static constexpr uint64_t kIdleMillis = 60'000;
    // Told of a sprite's texture just before it is destroyed while the atlas
    // lives (Trim, a sprite replaced): the renderer drops what it made from
    // it, as a new texture may come at the same address.
    std::function<void(SDL_Texture*)> OnTextureGone;
    static constexpr double kCheapMillis = 16;

    // A white rounded square of the given corner radius in pixels, drawn as
    // nine pieces under solid-colour panels. The corner is radius pixels wide.
    SDL_Texture* RoundedMask(int radiusPx);

  private:
    struct Entry {
        Sprite S;
        std::vector<uint8_t> Pixels;       // until uploaded
        std::shared_ptr<const ArtJob> Job; // paints it again
        uint64_t LastUsed = 0;             // SDL ticks
        double PaintMillis = 0;
        float Density = 0; // what its texture or pixels were painted at
        bool Opaque = false;
    };
    SDL_Texture* Upload(int w, int h, const uint8_t* rgba, bool opaque);
    static bool IsOpaque(const std::vector<uint8_t>& rgba);
    SDL_Renderer* mRenderer;
    uint64_t mLastTrim = 0;
    float mScale = 0; // not known yet
    std::unordered_map<std::string, Entry> mSprites;
    std::map<int, SDL_Texture*> mRounded;
};

} // namespace App
