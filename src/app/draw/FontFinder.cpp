/*
 * Resolves a font family and weight to a file path. Find looks in its kept answers first, then
 * asks fontconfig where built in, then tries the fallback, and keeps whatever came out.
 */
#include "app/draw/FontFinder.h"

#ifdef HP_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <cstdio>
#include <map>
#include <strings.h>
#include <utility>

namespace App {

namespace {

#ifdef HP_HAVE_FONTCONFIG
std::string FromFontconfig(const std::string& family, bool bold) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return {};
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions must run before FcFontMatch: they apply the configuration's rules and
    // fill in the properties left unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return {};
    std::string file;
    // fontconfig always answers with something; only the family asked for counts.
    bool same = false;
    FcChar8* name = nullptr;
    // A font can list several family names, so each is compared, ignoring case, until the index
    // runs out.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) same = true;
    FcChar8* path = nullptr;
    // The path belongs to the match pattern, so it is copied into the string before the pattern is
    // destroyed.
    if (same && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
        file = reinterpret_cast<const char*>(path);
    FcPatternDestroy(match);
    return file;
}
#endif

bool Exists(const std::string& path) {
    if (path.empty()) return false;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
        return true;
    }
    return false;
}

} // namespace

void FontFinder::Prepare() {
#ifdef HP_HAVE_FONTCONFIG
    FcInit();
#endif
}

std::string FontFinder::Find(const std::string& family, bool bold, const std::string& fallback) {
    static std::map<std::pair<std::string, bool>, std::string> known;
    const auto key = std::make_pair(family, bold);
    if (auto it = known.find(key); it != known.end()) return it->second;
    std::string file;
#ifdef HP_HAVE_FONTCONFIG
    file = FromFontconfig(family, bold);
#endif
    // An empty path fails Exists, so a family not found and a build without fontconfig both end up
    // at the fallback.
    if (!Exists(file)) file = Exists(fallback) ? fallback : std::string();
    // Empty results are kept too, so a failed lookup is not repeated.
    known.emplace(key, file);
    return file;
}

} // namespace App
