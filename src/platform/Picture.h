#pragma once
#include "engine/Texture.h"
#include "platform/Http.h"

#include <optional>
#include <string>

namespace Platform {

constexpr size_t kMaxPictureBytes = kMaxHttpBody;
constexpr int kMaxPictureSide = 4096;

// Decodes a PNG, JPEG, GIF or BMP held in memory into RGBA8. Refuses inputs
// over kMaxPictureBytes and pictures wider or taller than kMaxPictureSide
// (the size is read from the header before decoding). On failure returns
// nullopt and, when error is given, a description.
std::optional<Engine::Image> DecodePicture(const std::string& bytes, std::string* error = nullptr);

// The picture's declared width and height, read from a PNG, JPEG, GIF or BMP
// header without decoding; nullopt for other formats or a short header.
std::optional<std::pair<int, int>> PictureHeaderSize(const std::string& bytes);

// PNG file bytes of an RGBA8 picture; empty on failure.
std::string EncodePng(const Engine::Image& image);

} // namespace Platform
