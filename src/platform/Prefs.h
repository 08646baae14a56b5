#pragma once
#include <functional>
#include <string>

namespace Platform {

// Persistent key-value settings. A key holds either an int or a string; a
// Get of the other kind returns the default.
class IPrefs {
  public:
    virtual ~IPrefs() = default;
    virtual int GetInt(const std::string& key, int def) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& def) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void Save() = 0;
    // The string at `key` when `valid` accepts it; otherwise `make`'s, stored.
    // Prefs that other programs share make it once between them.
    virtual std::string GetOrMakeString(const std::string& key,
                                        const std::function<bool(const std::string&)>& valid,
                                        const std::function<std::string()>& make) {
        std::string value = GetString(key, "");
        if (valid(value)) return value;
        value = make();
        SetString(key, value);
        return value;
    }
};

// The user's data folder: $HARLOWPINE_DATA_DIR when set, else
// $XDG_DATA_HOME/harlowpine, else ~/.local/share/harlowpine. Created when
// missing (a failure is logged; the path is still returned).
std::string DefaultDataDir();

} // namespace Platform
