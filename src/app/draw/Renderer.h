#pragma once
#include "engine/Math.h"
#include "engine/Texture.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine {
class Node;
class Picture;
class Label;
class Switch;
class TextInput;
} // namespace Engine

namespace App {

class SpriteAtlas;
class TextRenderer;
struct Sprite;

// Maps the 1280x720 design area (y up, origin at the centre) onto the output
// with letterboxing.
struct Viewport {
    static constexpr float kDesignWidth = 1280, kDesignHeight = 720;
    float Scale = 1;
    float OffsetX = 0, OffsetY = 0; // output pixels of the design area's top-left
    int OutputWidth = 1280, OutputHeight = 720;

    static Viewport Fit(int outputWidth, int outputHeight);
    SDL_FPoint ToScreen(Engine::Vec2 design) const {
        return {OffsetX + (design.X + kDesignWidth / 2) * Scale,
                OffsetY + (kDesignHeight / 2 - design.Y) * Scale};
    }
    Engine::Vec2 ToDesign(float sx, float sy) const {
        return {(sx - OffsetX) / Scale - kDesignWidth / 2, kDesignHeight / 2 - (sy - OffsetY) / Scale};
    }
    SDL_Rect DesignRect() const;
};

// Draws the node tree: depth first in child order, only nodes active in the
// hierarchy and not destroyed. Each frame first lists what every node draws
// and where (its output bounds); DrawChanges then redraws only the screen
// regions where that list differs from the frame before, which gives the
// same pixels as drawing everything.
class Renderer {
  public:
    Renderer(SDL_Renderer* renderer, SpriteAtlas& atlas, TextRenderer& text);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Re-reads the output size; call after a resize. A new size redraws everything next.
    void UpdateViewport();
    const Viewport& View() const { return mView; }

    // Clears and draws the whole tree (no present).
    void Draw(const Engine::Node& root);
    // Redraws only where something moved, changed, appeared or vanished since
    // the last frame (no present); everything on the first call and after
    // Invalidate. Returns the regions redrawn, in output pixels (none when
    // nothing changed); they stay valid until the next draw.
    const std::vector<SDL_Rect>& DrawChanges(const Engine::Node& root);
    // The output no longer holds the last frame (a lost target, a new window surface).
    void Invalidate() { mWhole = true; }
    // The regions of the last frame drawn.
    const std::vector<SDL_Rect>& Regions() const { return mRegions; }
    // Regions so far whose unchanged lower part came from the kept layer.
    uint64_t LayerCopies() const { return mLayerCopies; }
    // Pixels of the output the last frame redrew.
    uint64_t PixelsDrawn() const;

    // At most this many regions a frame; more are merged.
    static constexpr size_t kMaxRegions = 8;
    // Joins overlapping and nearby rectangles into at most kMaxRegions,
    // preferring the joins that add the least area.
    static void MergeRegions(std::vector<SDL_Rect>& rects);

    // Drawn darker while the pointer holds it down.
    const Engine::Node* Pressed = nullptr;
    // The control under the pointer, drawn lighter.
    const Engine::Node* Hovered = nullptr;

  private:
    bool mAdditive = false; // the hover glow's second pass

  public:
    // The text caret of a focused input blinks; the shell flips this.
    bool CaretVisible = true;

    size_t ImageCacheSize() const { return mImages.size(); }
    // A texture drawn before is about to be destroyed (its address may come
    // back with other pixels): what was made from it goes too.
    void ForgetTexture(SDL_Texture* tex);

  private:
    // One node as drawn: its place, its clip and what it covers.
    struct Item {
        const Engine::Node* Node = nullptr; // compared, never followed, on the next frame
        uint64_t Signature = 0;             // everything its pixels depend on
        Engine::Transform2 World;
        SDL_Rect Clip{};
        SDL_Rect Bounds{};
        bool Steady = false; // drawn as last frame, in the same place and order
    };
    // A part of the kept layer: what the first items drawn over a region (a
    // hash of them, Under) give there over black.
    struct LayerPart {
        SDL_Rect Place{};
        uint64_t Under = 0;
    };
    struct CachedImage {
        SDL_Texture* Texture = nullptr;
        std::weak_ptr<const Engine::Image> Source;
        uint64_t LastUsed = 0;
    };
    void Collect(const Engine::Node& n, const Engine::Transform2& parent, const SDL_Rect& clip);
    // The output rectangle a node's own drawing touches (false when none).
    bool Measure(const Engine::Node& n, const Engine::Transform2& t, const SDL_Rect& clip, SDL_Rect& bounds);
    uint64_t Signature(const Engine::Node& n, const Engine::Transform2& t, const SDL_Rect& clip) const;
    // The node itself, not its children.
    void DrawOwn(const Engine::Node& n, const Engine::Transform2& t, const SDL_Rect& clip);
    void ChangedRegions();
    void Redraw(const std::vector<SDL_Rect>& regions);
    void DrawItem(const Item& item, const SDL_Rect& region);
    bool LayerHas(const SDL_Rect& region, uint64_t under) const;
    // Copies the output's region, as drawn so far, into the layer.
    void KeepLayer(const SDL_Rect& region, uint64_t under);
    void DropLayer();
    // While measuring, drawing only grows the bounds of what would be drawn.
    void Cover(float x0, float y0, float x1, float y1);
    void CoverPoints(const SDL_Vertex* v, int count);
    void SetClip(const SDL_Rect& r);
    void DrawPicture(const Engine::Picture& p, const Engine::Transform2& t, Engine::Color tint);
    void DrawLabel(const Engine::Label& l, const Engine::Transform2& t);
    void DrawSwitch(const Engine::Switch& s, const Engine::Transform2& t);
    void DrawInput(const Engine::TextInput& in, const Engine::Transform2& t, const SDL_Rect& clip);
    // The screen rectangle that holds a node's box of this size under t.
    SDL_Rect ScreenRect(Engine::Vec2 size, const Engine::Transform2& t) const;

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
    void RadialFill(SDL_Texture* tex, Engine::Vec2 sz, float amount, const Engine::Transform2& t,
                    Engine::Color tint);
    void DrawText(const std::string& text, float fontSize, bool bold, bool outline, int align,
                  Engine::Vec2 box, const Engine::Transform2& t, Engine::Color col, float* endX = nullptr);
    SDL_Texture* ImageTexture(const Engine::ImagePtr& img);
    void EvictImages();
    // The software renderer stretches a piece cut by the clip from the cut
    // part alone, which samples differently from the whole: stretched pieces
    // are stretched once, whole, into a texture of their drawn size and then
    // copied one to one, so a region redraws exactly what a full frame draws.
    SDL_Texture* Stretched(SDL_Texture* tex, const SDL_Rect* src, int w, int h);
    void EvictStretched();

    SDL_Renderer* mRenderer;
    SpriteAtlas& mAtlas;
    TextRenderer& mText;
    Viewport mView;
    uint64_t mFrame = 0;
    std::vector<Item> mItems, mLastItems;
    std::unordered_map<const Engine::Node*, size_t> mLastIndex;
    std::vector<SDL_Rect> mRegions, mLastRegions;
    // What lies under regions redrawn frame after frame, kept to be copied
    // back one to one (software output only, where that costs a copy).
    SDL_Texture* mLayer = nullptr;
    std::vector<LayerPart> mLayerParts;
    uint64_t mLayerCopies = 0;
    static constexpr size_t kMaxLayerParts = 16;
    bool mWhole = true;
    bool mMeasuring = false;
    bool mKeepBounds = false; // the last frame's bounds hold for nodes drawn the same (same output size)
    float mCover[4] = {0, 0, 0, 0}; // x0, y0, x1, y1 while measuring
    std::unordered_map<uint64_t, CachedImage> mImages;
    struct StretchKey {
        SDL_Texture* Source;
        int X, Y, W, H, DrawnW, DrawnH;
        bool operator==(const StretchKey&) const = default;
    };
    struct StretchHash {
        size_t operator()(const StretchKey& k) const;
    };
    struct StretchedPiece {
        SDL_Texture* Texture = nullptr;
        uint64_t LastUsed = 0;
    };
    std::unordered_map<StretchKey, StretchedPiece, StretchHash> mStretched;
    bool mSoftware = false;
    bool mTransient = false; // the texture being drawn is not kept (text): nothing is made from it to keep
};

} // namespace App
