#pragma once
#include <string>

namespace App {

// Font files by family name, through fontconfig where the build has it: the
// file of the family itself (never a stand-in fontconfig would pick for a
// family it does not know), else the packaged path given as the fallback when
// that file exists. Answers are kept for the run.
class FontFinder {
  public:
    // Empty when neither is there.
    static std::string Find(const std::string& family, bool bold, const std::string& fallback);
    // Reads fontconfig's configuration and caches now (a few milliseconds),
    // so that the first Find does not.
    static void Prepare();
};

} // namespace App
