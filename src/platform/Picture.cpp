/*
 * Reads a picture's size from its header, decodes PNG, JPEG, GIF and BMP bytes into tightly packed
 * RGBA, and encodes such images as PNG in memory. DecodePicture asks PictureHeaderSize first, so
 * unknown formats and oversized pictures are turned away before SDL_image allocates their pixels.
 * EncodePng gives SDL_image a stream made of the Out functions, which share one MemoryOut through
 * the stream's user pointer. Failures come back as an empty optional or an empty string.
 */
#include "platform/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>

namespace Platform {
namespace {

void InitImage() {
    static std::once_flag once;
    // Decoding and encoding both come through here, and call_once keeps the set-up to a single run
    // even across threads.
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// The casts stop bytes from 80 up being sign-extended where char is signed. Bytes 01 2C give 300.
// Callers check the length beforehand, as the readers here do not.
uint32_t Be16(const std::string& b, size_t at) {
    return (static_cast<uint8_t>(b[at]) << 8) | static_cast<uint8_t>(b[at + 1]);
}
uint32_t Be32(const std::string& b, size_t at) {
    return (Be16(b, at) << 16) | Be16(b, at + 2);
}
uint32_t Le16(const std::string& b, size_t at) {
    return static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8);
}
int32_t Le32(const std::string& b, size_t at) {
    // Combined as unsigned and then converted, so four FF bytes read as -1.
    return static_cast<int32_t>(Le16(b, at) | (Le16(b, at + 2) << 16));
}

// Starts behind the two-byte start marker and hops from segment to segment until a frame header
// gives the size.
std::optional<std::pair<int, int>> JpegSize(const std::string& b) {
    size_t i = 2;
    while (i + 4 <= b.size()) {
        if (static_cast<uint8_t>(b[i]) != 0xFF) return std::nullopt;
        uint8_t marker = static_cast<uint8_t>(b[i + 1]);
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        // These markers stand alone with no length field, so only their two bytes are skipped.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;
            continue;
        }
        uint32_t length = Be16(b, i + 2);
        // The length includes its own two bytes, so a smaller value is malformed.
        if (length < 2) return std::nullopt;
        bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (i + 9 > b.size()) return std::nullopt;
            // Height is stored at offset 5, ahead of width at 7, so the two are swapped to return
            // width first.
            return std::make_pair(static_cast<int>(Be16(b, i + 7)), static_cast<int>(Be16(b, i + 5)));
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt; // no frame header before the data
        // The two marker bytes are not part of the length: a segment at 2 with length 16 puts the
        // next marker at 20.
        i += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::pair<int, int>> PictureHeaderSize(const std::string& b) {
    static const char kPng[] = "\x89PNG\r\n\x1a\n";
    // 24 bytes cover the signature, the chunk length, "IHDR" at 12, and the width and height at 16
    // and 20.
    if (b.size() >= 24 && std::memcmp(b.data(), kPng, 8) == 0 && b.compare(12, 4, "IHDR") == 0) {
        uint32_t w = Be32(b, 16), h = Be32(b, 20);
        // A side that does not fit an int is reported as the largest int, so it stays huge instead
        // of turning negative.
        if (w > 0x7fffffff || h > 0x7fffffff) return std::make_pair(INT32_MAX, INT32_MAX);
        return std::make_pair(static_cast<int>(w), static_cast<int>(h));
    }
    if (b.size() >= 4 && static_cast<uint8_t>(b[0]) == 0xFF && static_cast<uint8_t>(b[1]) == 0xD8) {
        return JpegSize(b);
    }
    if (b.size() >= 10 && (b.compare(0, 6, "GIF87a") == 0 || b.compare(0, 6, "GIF89a") == 0)) {
        return std::make_pair(static_cast<int>(Le16(b, 6)), static_cast<int>(Le16(b, 8)));
    }
    if (b.size() >= 26 && b[0] == 'B' && b[1] == 'M') {
        int32_t w = Le32(b, 18), h = Le32(b, 22);
        // INT32_MIN has no positive counterpart, so negating it below would overflow.
        if (w == INT32_MIN || h == INT32_MIN) return std::make_pair(INT32_MAX, INT32_MAX);
        return std::make_pair(w < 0 ? -w : w, h < 0 ? -h : h); // negative height: top-down rows
    }
    return std::nullopt;
}

std::optional<Engine::Image> DecodePicture(const std::string& bytes, std::string* error) {
    auto fail = [error](const std::string& why) -> std::optional<Engine::Image> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (bytes.empty()) return fail("empty picture");
    if (bytes.size() > kMaxPictureBytes) return fail("picture too large");
    auto declared = PictureHeaderSize(bytes);
    if (!declared) return fail("not a PNG, JPEG, GIF or BMP picture");
    if (declared->first > kMaxPictureSide || declared->second > kMaxPictureSide) {
        return fail("picture too big: " + std::to_string(declared->first) + "x" +
                    std::to_string(declared->second));
    }
    InitImage();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return fail(SDL_GetError());
    // The 1 makes SDL_image close the stream whether or not decoding succeeds, so rw needs no
    // clean-up here.
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return fail(std::string("cannot decode picture: ") + IMG_GetError());
    // Checked again because the decoded surface need not match the size the header declared.
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxPictureSide || loaded->h > kMaxPictureSide) {
        SDL_FreeSurface(loaded);
        return fail("picture size out of range");
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return fail(std::string("cannot convert picture: ") + SDL_GetError());

    Engine::Image image;
    image.Width = rgba->w;
    image.Height = rgba->h;
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    image.Pixels.resize(rowBytes * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because a surface's pitch may be larger than width times 4, while
        // Pixels has no padding.
        std::memcpy(image.Pixels.data() + rowBytes * static_cast<size_t>(y),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * y,
                    rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    image.HasAlpha = false;
    // Alpha is the fourth byte of each pixel. A picture that has the channel but holds 255
    // throughout counts as opaque.
    for (size_t i = 3; i < image.Pixels.size(); i += 4) {
        if (image.Pixels[i] != 255) {
            image.HasAlpha = true;
            break;
        }
    }
    return image;
}

namespace {

// A growable in-memory SDL_RWops target.
struct MemoryOut {
    std::string Data;
    size_t Pos = 0;
};

Sint64 OutSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<MemoryOut*>(rw->hidden.unknown.data1)->Data.size());
}

Sint64 OutSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* out = static_cast<MemoryOut*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(out->Pos)
                                          : static_cast<Sint64>(out->Data.size());
    Sint64 next = base + offset;
    if (next < 0) return -1;
    // The position may lie beyond the end; the data grows only when something is written there.
    out->Pos = static_cast<size_t>(next);
    return next;
}

size_t OutRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

size_t OutWrite(SDL_RWops* rw, const void* ptr, size_t size, size_t num) {
    auto* out = static_cast<MemoryOut*>(rw->hidden.unknown.data1);
    size_t n = size * num;
    // A gap is filled with zero bytes: writing 2 bytes at position 10 of a 4-byte string makes it
    // 12 long. Writes inside the data overwrite it.
    if (out->Pos + n > out->Data.size()) out->Data.resize(out->Pos + n);
    std::memcpy(out->Data.data() + out->Pos, ptr, n);
    out->Pos += n;
    return num;
}

int OutClose(SDL_RWops* rw) {
    // Frees the stream alone; the MemoryOut belongs to EncodePng, which reads it after the close.
    SDL_FreeRW(rw);
    return 0;
}

} // namespace

std::string EncodePng(const Engine::Image& image) {
    // The surface below reads Width times Height times 4 bytes, so a buffer of another size must
    // not get that far.
    if (image.Width <= 0 || image.Height <= 0 ||
        image.Pixels.size() != static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height) * 4) {
        return {};
    }
    InitImage();
    // The surface borrows the image's pixels without copying, and freeing it leaves them alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.Pixels.data()), image.Width,
                                           image.Height, 32, image.Width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return {};
    MemoryOut out;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surface);
        return {};
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = &OutSize;
    rw->seek = &OutSeek;
    rw->read = &OutRead;
    rw->write = &OutWrite;
    rw->close = &OutClose;
    rw->hidden.unknown.data1 = &out;
    // The final 1 closes rw through OutClose on success and on failure alike.
    int rc = IMG_SavePNG_RW(surface, rw, 1);
    SDL_FreeSurface(surface);
    if (rc != 0) return {};
    // Data is a member of a local, which a plain return would copy, hence the explicit move.
    return std::move(out.Data);
}

} // namespace Platform
