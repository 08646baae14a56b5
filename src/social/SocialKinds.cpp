/*
 * Holds the fixed tables of emotions, stickers and gifts and builds their sprite names. The lists
 * are created on first use and handed out by reference; their order fixes the numbers that the
 * palettes and templates give, so a kind inserted in the middle would renumber those after it.
 */
#include "social/SocialKinds.h"

const std::vector<SocialKinds::Emotion>& SocialKinds::Emotions() {
    static const std::vector<Emotion> kEmotions = {
        {"laugh", 4}, {"cry", 4},  {"angry", 4},  {"love", 4},
        {"shock", 3}, {"cool", 4}, {"sleepy", 6}, {"wink", 4},
    };
    return kEmotions;
}

const std::vector<SocialKinds::Sticker>& SocialKinds::Stickers() {
    static const std::vector<Sticker> kStickers = {
        {"thumbsup"}, {"heart"}, {"fire"}, {"moneybag"}, {"crown"}, {"555"}, {"wow"}, {"gg"},
    };
    return kStickers;
}

const std::vector<SocialKinds::Gift>& SocialKinds::Gifts() {
    // Frames are numbered from 0, so kiss uses 0 to 8; a gift needs at least six to reach the
    // impact frame.
    static const std::vector<Gift> kGifts = {
        {"rose", 10, "SoundGiftRose"}, {"beer", 10, "SoundGiftBeer"},     {"cake", 11, "SoundGiftCake"},
        {"kiss", 9, "SoundGiftKiss"},  {"tomato", 10, "SoundGiftTomato"}, {"diamond", 12, "SoundGiftDiamond"},
    };
    return kGifts;
}

std::string SocialKinds::EmotionFrame(const std::string& name, int frame) {
    return "emotion/" + name + "/" + std::to_string(frame);
}

std::string SocialKinds::StickerSprite(const std::string& name) {
    return "sticker/" + name;
}

std::string SocialKinds::GiftFrame(const std::string& name, int frame) {
    return "gift/" + name + "/" + std::to_string(frame);
}
