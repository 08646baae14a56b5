#pragma once
#include "platform/Prefs.h"
#include "platform/desktop/FilePrefs.h"

#include <string>

namespace Platform {

// The prefs file in the browser's storage: a FilePrefs in the page's IndexedDB
// folder (mounted and read back by the page before the game starts), written
// through to IndexedDB after every change, so that it survives a reload.
class StoragePrefs : public IPrefs {
  public:
    explicit StoragePrefs(std::string path);

    int GetInt(const std::string& key, int def) const override { return mFile.GetInt(key, def); }
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& def) const override {
        return mFile.GetString(key, def);
    }
    void SetString(const std::string& key, const std::string& value) override;
    void Save() override;

  private:
    FilePrefs mFile;
};

// Writes the page's storage folder out to IndexedDB (in the background; a
// write asked for while one runs follows it).
void SyncStorage();

} // namespace Platform
