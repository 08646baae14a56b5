#pragma once
#include "platform/Prefs.h"

#include <nlohmann/json.hpp>

namespace Platform {

// IPrefs kept in a JSON object file. Every Set saves at once; a save writes a
// temporary file in the same folder and renames it over the old one, so the
// file is always either the old or the new version. A missing file is empty;
// a corrupt one is logged and treated as empty (and replaced on the next
// save). Failures to save are logged, never thrown.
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

  private:
    std::string mPath;
    nlohmann::json mValues = nlohmann::json::object();
};

} // namespace Platform
