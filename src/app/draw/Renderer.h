#pragma once
#include "app/draw/ChangeCounter.h"
#include "app/draw/Primitives.h"
#include "app/draw/RegionDiff.h"
#include "app/draw/TextureCache.h"
#include "app/draw/Viewport.h"
#include "engine/Math.h"

#include <SDL.h>

#include <cstdint>
#include <string>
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
    static constexpr size_t kMaxRegions = RegionDiff::kMaxRegions;

    // Drawn darker while the pointer holds it down.
    const Engine::Node* Pressed = nullptr;
    // The control under the pointer, drawn lighter.
    const Engine::Node* Hovered = nullptr;
    // The text caret of a focused input blinks; the shell flips this.
    bool CaretVisible = true;

    size_t ImageCacheSize() const { return mCache.ImageCount(); }
    // A texture drawn before is about to be destroyed (its address may come
    // back with other pixels): what was made from it goes too.
    void ForgetTexture(SDL_Texture* tex) { mCache.Forget(tex); }
    // The surface a software renderer made with SDL_CreateSoftwareRenderer
    // draws on (one made on a window finds the window's by itself).
    void SetOutputSurface(SDL_Surface* surface) {
        mDraw.SetOutput([surface] { return surface; });
    }

  private:
    using Item = RegionDiff::Item;
    void Collect(const Engine::Node& n, const Engine::Transform2& parent, const PixelRect& clip);
    // The output rectangle a node's own drawing touches (false when none).
    // A picture covering the design area extends over the whole output.
    void Backdrop(const Engine::Node& n, Engine::Transform2& t, PixelRect& clip) const;
    bool Measure(const Engine::Node& n, const Engine::Transform2& t, const PixelRect& clip,
                 PixelRect& bounds);
    // What the node's pixels depend on but for a picture's fill amount.
    uint64_t Look(const Engine::Node& n, const Engine::Transform2& t, const PixelRect& clip) const;
    // Where a pie drawn as `was` differs from it at its new amount (false: not a pie step).
    bool PieStep(const Engine::Node& n, const Item& was, Item& now) const;
    // The node itself, not its children.
    void DrawOwn(const Engine::Node& n, const Engine::Transform2& t, const PixelRect& clip);
    void Redraw(const std::vector<PixelRect>& regions);
    void DrawItem(const Item& item, const PixelRect& region);
    void DropLayer();
    void DrawPicture(const Engine::Picture& p, const Engine::Transform2& t, Engine::Color tint);
    void DrawLabel(const Engine::Label& l, const Engine::Transform2& t);
    void DrawSwitch(const Engine::Switch& s, const Engine::Transform2& t);
    void DrawInput(const Engine::TextInput& in, const Engine::Transform2& t, const PixelRect& clip);
    void DrawText(const std::string& text, float fontSize, bool bold, bool outline, int align,
                  Engine::Vec2 box, const Engine::Transform2& t, Engine::Color col, float* endX = nullptr);

    SDL_Renderer* mRenderer;
    SpriteAtlas& mAtlas;
    TextRenderer& mText;
    Viewport mView;
    TextureCache mCache;
    Primitives mDraw;
    std::vector<Item> mItems, mLastItems;
    RegionDiff::Index mLastIndex;
    std::vector<SDL_Rect> mRegions;
    std::vector<PixelRect> mLastRegions;
    uint64_t mLayerCopies = 0;
    ChangeCounter mChanges;
    bool mSoftware = false;
    bool mWhole = true;
    bool mKeepBounds = false; // the last frame's bounds hold for nodes drawn the same (same output size)
};

} // namespace App
