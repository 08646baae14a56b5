/*
 * Keeps prefs in a FilePrefs and asks the page to store them after each set or Save. The FilePrefs
 * call comes first, so the sync starts with the change made.
 */
#include "platform/web/StoragePrefs.h"

#include <emscripten.h>

#include <utility>

namespace Platform {
namespace {

// clang-format off
EM_JS(void, HpSyncStorage, (), {
    if (Module.hpSyncStorage) Module.hpSyncStorage();
});
// clang-format on

} // namespace

// Does nothing when the page has no hpSyncStorage hook.
void SyncStorage() {
    HpSyncStorage();
}

StoragePrefs::StoragePrefs(std::string path) : mFile(std::move(path)) {}

void StoragePrefs::SetInt(const std::string& key, int value) {
    mFile.SetInt(key, value);
    SyncStorage();
}

void StoragePrefs::SetString(const std::string& key, const std::string& value) {
    mFile.SetString(key, value);
    SyncStorage();
}

void StoragePrefs::Save() {
    mFile.Save();
    SyncStorage();
}

} // namespace Platform
