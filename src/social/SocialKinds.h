#pragma once
#include <string>
#include <vector>

// The kinds of table gestures: the emotions, the stickers and the gifts, in
// palette order (kind n is number n + 1 on the wire). Their pictures are
// painted under the sprite names below; each gift has a clip of its own.
class SocialKinds {
  public:
    struct Emotion {
        std::string Name;
        int Frames; // shown 0.5 s each, two rounds
    };
    struct Sticker {
        std::string Name;
    };
    struct Gift {
        std::string Name;
        int Frames; // 0.1 s each; frame 5 is the moment it lands
        std::string Sound;
    };

    static const std::vector<Emotion>& Emotions();
    static const std::vector<Sticker>& Stickers();
    static const std::vector<Gift>& Gifts();

    // "emotion/laugh/0", "sticker/heart", "gift/rose/5"
    static std::string EmotionFrame(const std::string& name, int frame);
    static std::string StickerSprite(const std::string& name);
    static std::string GiftFrame(const std::string& name, int frame);

    // The frame of a gift that meets its receiver.
    static constexpr int GiftImpactFrame = 5;
};
