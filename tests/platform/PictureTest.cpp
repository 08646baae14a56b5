/*
 * Checks that pictures survive encoding to PNG and decoding again, and that unsuitable input is
 * refused with an error text. Checker builds small images in memory, while PngHeader builds only
 * the start of a file, enough to show that the size is judged from the header before any pixels
 * are read.
 */
#include "platform/Picture.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// Red alternates, green follows the column and blue the row, so swapped channels or axes would
// show. Green fits its byte up to x = 12 and blue up to y = 8.
Engine::Image Checker(int w, int h, uint8_t alpha) {
    Engine::Image img;
    img.Width = w;
    img.Height = h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool on = (x + y) % 2 == 0;
            img.Pixels.insert(img.Pixels.end(),
                              {static_cast<uint8_t>(on ? 255 : 10), static_cast<uint8_t>(x * 20),
                               static_cast<uint8_t>(y * 30), alpha});
        }
    }
    return img;
}

std::string PngHeader(uint32_t w, uint32_t h) {
    std::string b("\x89PNG\r\n\x1a\n", 8);
    // The explicit length is needed because the text holds zero bytes, where a plain literal would
    // end.
    b += std::string("\0\0\0\x0dIHDR", 8);
    // PNG stores numbers with the highest byte first: 5000 becomes 00 00 13 88.
    for (uint32_t v : {w, h}) {
        for (int s = 24; s >= 0; s -= 8)
            b.push_back(static_cast<char>((v >> s) & 0xFF));
    }
    b += std::string("\x08\x06\0\0\0", 5);
    b += std::string(4, '\0'); // CRC (not checked before the size test)
    return b;
}

} // namespace

TEST(Picture, PngRoundTripKeepsPixelsAndAlpha) {
    for (uint8_t alpha : {uint8_t{255}, uint8_t{128}}) {
        Engine::Image img = Checker(7, 5, alpha);
        std::string png = EncodePng(img);
        ASSERT_FALSE(png.empty());
        // Starts at 1 because the first byte of the signature is not a letter.
        EXPECT_EQ(png.compare(1, 3, "PNG"), 0);
        std::string error;
        auto back = DecodePicture(png, &error);
        ASSERT_TRUE(back.has_value()) << error;
        EXPECT_EQ(back->Width, 7);
        EXPECT_EQ(back->Height, 5);
        EXPECT_EQ(back->Pixels, img.Pixels);
        // Every pixel shares one alpha here, and a picture that is opaque throughout must not be
        // reported as having alpha.
        EXPECT_EQ(back->HasAlpha, alpha != 255);
        EXPECT_NE(back->Id, img.Id);
    }
}

TEST(Picture, RefusesOversizedHeadersBeforeDecoding) {
    std::string error;
    EXPECT_FALSE(DecodePicture(PngHeader(5000, 5000), &error).has_value());
    EXPECT_NE(error.find("5000x5000"), std::string::npos) << error;
    // Few pixels in all, but one side is too long: the limit holds for each side.
    EXPECT_FALSE(DecodePicture(PngHeader(100, 4097)).has_value());

    // JPEG: SOI, an APP0 segment, then a baseline frame header of 6000x10.
    std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x11\x08\x00\x0A\x17\x70\x03", 18);
    auto size = PictureHeaderSize(jpeg);
    ASSERT_TRUE(size.has_value());
    // A JPEG frame header gives the height before the width, so 00 0A is 10 and 17 70 is 6000.
    EXPECT_EQ(*size, std::make_pair(6000, 10));
    EXPECT_FALSE(DecodePicture(jpeg).has_value());
}

TEST(Picture, RefusesGarbageTruncationAndHugeInput) {
    std::string png = EncodePng(Checker(4, 4, 255));
    const std::string inputs[] = {"", "hello world", png.substr(0, png.size() / 2),
                                  std::string((16u << 20) + 1, 'x')};
    for (const auto& in : inputs) {
        std::string error;
        EXPECT_FALSE(DecodePicture(in, &error).has_value()) << in.size();
        EXPECT_FALSE(error.empty());
    }
}

TEST(Picture, EncodeRejectsInconsistentImages) {
    Engine::Image img;
    img.Width = 2;
    img.Height = 2;
    // A 2x2 image needs 16 bytes at four per pixel, so 3 do not match its size.
    img.Pixels.resize(3);
    EXPECT_TRUE(EncodePng(img).empty());
    EXPECT_TRUE(EncodePng(Engine::Image{}).empty());
}
