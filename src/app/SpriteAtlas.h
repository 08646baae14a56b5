#pragma once
#include "app/ArtJob.h"

#include <map>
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
// first screen shows.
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

    // A white rounded square of the given corner radius in pixels, drawn as
    // nine pieces under solid-colour panels. The corner is radius pixels wide.
    SDL_Texture* RoundedMask(int radiusPx);

  private:
    struct Entry {
        Sprite S;
        std::vector<uint8_t> Pixels; // until uploaded
        bool Opaque = false;
    };
    SDL_Texture* Upload(int w, int h, const uint8_t* rgba, bool opaque);
    SDL_Renderer* mRenderer;
    std::unordered_map<std::string, Entry> mSprites;
    std::map<int, SDL_Texture*> mRounded;
};

} // namespace App
