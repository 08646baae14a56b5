/*
 * Stores ints and strings in one map, where a value read as the wrong type counts as absent and
 * gives the default. Each setter saves at once, so Saves goes up by one per set.
 */
#include "support/fakes/MemoryPrefs.h"

namespace Platform {

int MemoryPrefs::GetInt(const std::string& key, int def) const {
    auto it = mValues.find(key);
    if (it == mValues.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

void MemoryPrefs::SetInt(const std::string& key, int value) {
    // This also replaces a string stored under the key: the last setter decides the type.
    mValues[key] = value;
    Save();
}

std::string MemoryPrefs::GetString(const std::string& key, const std::string& def) const {
    auto it = mValues.find(key);
    if (it == mValues.end()) return def;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

void MemoryPrefs::SetString(const std::string& key, const std::string& value) {
    mValues[key] = value;
    Save();
}

} // namespace Platform
