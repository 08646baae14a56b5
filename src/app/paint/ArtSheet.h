#pragma once
#include "app/paint/ArtJob.h"

#include <string>
#include <vector>

namespace App {

// Lays every painted sprite out on one labelled sheet and writes it as PNG
// (a hidden command-line option, for looking at the art).
class ArtSheet {
  public:
    static bool Write(const std::vector<ArtImage>& images, const std::string& path,
                      std::string* error = nullptr);
};

} // namespace App
