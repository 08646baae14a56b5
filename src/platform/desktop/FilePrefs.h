#pragma once
#include "platform/Prefs.h"

#include <nlohmann/json.hpp>

namespace Platform {

// IPrefs kept in a JSON object file. Every Set saves at once; a save writes a
// temporary file in the same folder and renames it over the old one, so the
// file is always either the old or the new version. A missing file is empty;
// a corrupt one is logged and treated as empty (and replaced on the next
// save). Failures to save are logged, never thrown. A temporary file left by
// a save cut short (the program ended before its rename) is removed when the
// prefs are opened: the prefs file beside it is whole and holds every save
// that had finished.
class FilePrefs : public IPrefs {
  public:
    explicit FilePrefs(std::string path);
    // The prefs file in DefaultDataDir().
    static std::string DefaultPath();

    int GetInt(const std::string& key, int def) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& def) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void Save() override;

    const std::string& Path() const { return mPath; }
    // Removes the temporary files of `path` that no running program is writing.
    static void RemoveStaleTemporaries(const std::string& path);

  private:
    std::string mPath;
    nlohmann::json mValues = nlohmann::json::object();
};

} // namespace Platform
