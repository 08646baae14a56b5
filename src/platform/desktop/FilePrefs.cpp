#include "platform/desktop/FilePrefs.h"

#include "platform/Log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <fcntl.h>
#include <unistd.h>

namespace Platform {

namespace fs = std::filesystem;

std::string DefaultDataDir() {
    fs::path dir;
    if (const char* over = std::getenv("HARLOWPINE_DATA_DIR"); over && *over) {
        dir = over;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        dir = fs::path(xdg) / "harlowpine";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = fs::path(home) / ".local" / "share" / "harlowpine";
    } else {
        dir = fs::current_path() / ".harlowpine";
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::Warn("cannot create data folder " + dir.string() + ": " + ec.message());
    return dir.string();
}

std::string FilePrefs::DefaultPath() {
    return (fs::path(DefaultDataDir()) / "prefs.json").string();
}

FilePrefs::FilePrefs(std::string path) : mPath(std::move(path)) {
    std::ifstream in(mPath, std::ios::binary);
    if (!in) return; // no file yet
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Warn("prefs file " + mPath + " is corrupt; starting empty");
        return;
    }
    mValues = std::move(parsed);
}

int FilePrefs::GetInt(const std::string& key, int def) const {
    auto it = mValues.find(key);
    if (it == mValues.end() || !it->is_number_integer()) return def;
    auto v = it->get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return def;
    return static_cast<int>(v);
}

void FilePrefs::SetInt(const std::string& key, int value) {
    mValues[key] = value;
    Save();
}

std::string FilePrefs::GetString(const std::string& key, const std::string& def) const {
    auto it = mValues.find(key);
    if (it == mValues.end() || !it->is_string()) return def;
    return it->get<std::string>();
}

void FilePrefs::SetString(const std::string& key, const std::string& value) {
    mValues[key] = value;
    Save();
}

void FilePrefs::Save() {
    fs::path target(mPath);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string tmpName = target.filename().string() + ".tmp." + std::to_string(::getpid()) + "." +
                          std::to_string(std::random_device{}());
    fs::path tmp = target.parent_path() / tmpName;
    std::string text;
    try {
        text = mValues.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    } catch (const std::exception& e) {
        Log::Error(std::string("prefs: cannot serialise: ") + e.what());
        return;
    }
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        Log::Error("prefs: cannot write " + tmp.string());
        return;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok) fs::rename(tmp, target, ec);
    if (!ok || ec) {
        Log::Error("prefs: cannot save " + mPath + (ec ? ": " + ec.message() : std::string()));
        fs::remove(tmp, ec);
        return;
    }
    // The rename itself lasts through a power cut once the folder is synced.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace Platform
