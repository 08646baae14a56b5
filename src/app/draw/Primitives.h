#pragma once
#include "app/draw/PixelRect.h"
#include "engine/Math.h"

#include <SDL.h>

#include <functional>
#include <vector>

namespace App {

class SpriteAtlas;
class TextureCache;
struct Sprite;
struct Viewport;

// The drawing primitives in node units (y up) under a node's transform:
// texture pieces, solid and rounded quads, nine-slices, round pictures and
// radial fills. While measuring they draw nothing and only grow the cover:
// the output rectangle the same calls would touch.
class Primitives {
  public:
    Primitives(SDL_Renderer* renderer, const Viewport& view, SpriteAtlas& atlas, TextureCache& cache,
               bool software);

    // Measuring: starts an empty cover; Cover() is what was touched since
    // (false when nothing), and drawing goes back to the output.
    void StartMeasuring();
    bool StopMeasuring(float cover[4]);
    bool Measuring() const { return mMeasuring; }
    // The texture about to be drawn is not kept (text): nothing made from it is kept.
    bool Transient() const { return mTransient; }
    void SetTransient(bool on) { mTransient = on; }
    // Textures add their light (the hover glow's second pass).
    void SetAdditive(bool on) { mAdditive = on; }

    void SetClip(const PixelRect& r);
    // Where a software renderer made on a surface (not a window) draws: a turned
    // piece is laid there by hand.
    void SetOutput(std::function<SDL_Surface*()> output) { mOutput = std::move(output); }
    // The software renderer's output surface (null when not known or not software).
    SDL_Surface* OutputSurface() const;

    // A texture piece: src (pixels; null = whole) onto the local rectangle
    // centred at c with size sz (node units, y up) under transform t.
    void Blit(SDL_Texture* tex, const SDL_Rect* src, Engine::Vec2 c, Engine::Vec2 sz,
              const Engine::Transform2& t, Engine::Color tint);
    void SolidQuad(Engine::Vec2 c, Engine::Vec2 sz, const Engine::Transform2& t, Engine::Color col);
    void RoundedRect(Engine::Vec2 sz, float radius, const Engine::Transform2& t, Engine::Color col);
    void NineSlice(const Sprite& s, Engine::Vec2 sz, const Engine::Transform2& t, Engine::Color tint);
    // A whole texture inside a rounded rectangle (a circle when the radius is
    // half the size): pictures in round frames.
    void RoundedTexture(SDL_Texture* tex, Engine::Vec2 sz, float radius, const Engine::Transform2& t,
                        Engine::Color tint);
    // A pie from twelve o'clock, clockwise, of the texture (null: the tint alone).
    void RadialFill(SDL_Texture* tex, Engine::Vec2 sz, float amount, const Engine::Transform2& t,
                    Engine::Color tint);

  private:
    static constexpr int kRoundedShape = 1, kPieShape = 2;
    // What triangles and turned copies may touch beyond their corners (pixels).
    static constexpr float kLoose = 2;
    static bool Upright(const Engine::Transform2& t);
    // A turned or mirrored texture piece on the software renderer (w, h: its drawn size in pixels).
    void Turned(SDL_Texture* tex, const SDL_Rect* src, Engine::Vec2 c, Engine::Vec2 sz,
                const Engine::Transform2& t, Engine::Color tint, float w, float h);
    // Lays a premultiplied piece (TextureCache::TintedPixels) onto the output by hand.
    void Lay(const SDL_Surface& piece, const Engine::Vec2 at[4], const SDL_Rect& clip,
             SDL_Surface& out) const;
    // A fan from the first point over the rest, textured (texture
    // coordinates from the points' place in the box sz); an upright one is
    // made once as a shape of its drawn size (kind, param) and copied.
    void Fan(SDL_Texture* tex, int kind, float param, const std::vector<Engine::Vec2>& outline,
             Engine::Vec2 sz, const Engine::Transform2& t, Engine::Color tint);
    // Fills a pie piece (pw x ph, of the texture or white) by hand; false when it cannot.
    bool PieSource(SDL_Texture* tex, const SDL_Surface*& from, int& tw, int& th);
    bool CutPie(SDL_Texture* tex, float amount, Engine::Vec2 sz, SDL_Texture* piece, int pw, int ph);
    // Lays a pie (pw x ph at left, top of the output) straight onto a software
    // output by hand, inside the clip; false when it cannot.
    bool LayPie(SDL_Texture* tex, float amount, Engine::Vec2 sz, int left, int top, int pw, int ph,
                Engine::Color tint);
    void Cover(float x0, float y0, float x1, float y1);
    void CoverPoints(const SDL_Vertex* v, int count);

    SDL_Renderer* mRenderer;
    const Viewport& mView;
    SpriteAtlas& mAtlas;
    TextureCache& mCache;
    bool mSoftware;
    bool mMeasuring = false;
    bool mAdditive = false;
    bool mTransient = false;
    float mCover[4] = {0, 0, 0, 0}; // x0, y0, x1, y1 while measuring
    std::function<SDL_Surface*()> mOutput;
};

} // namespace App
