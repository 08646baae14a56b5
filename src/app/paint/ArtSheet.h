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
    // Writes the game's icon at every size of the desktop's icon theme, as
    // DIR/<n>x<n>/apps/<name>.png (what the install rules copy into
    // share/icons/hicolor).
    static bool WriteIcons(const std::string& dir, const std::string& name, std::string* error = nullptr);
};

} // namespace App
