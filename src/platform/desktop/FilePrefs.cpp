/*
 * Keeps preferences as one JSON object in memory and writes all of it to disk after each change.
 * The constructor removes abandoned temporary files and then loads the saved object. Save writes a
 * new temporary file beside the target and renames it over the target, so a save that is cut short
 * leaves the previous file intact. The temporary's name carries the process number, which the
 * clean-up uses to spare files another running program may be writing.
 */
#include "platform/desktop/FilePrefs.h"

#include "platform/Log.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace Platform {

namespace fs = std::filesystem;

std::string DefaultDataDir() {
    fs::path dir;
    // The first variable that is set and not empty decides. This one is used as it stands, while
    // the others get a subfolder; without any, the folder lies under the current directory.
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
    // Failure is only logged and the path is still returned, so a later save reports its own
    // error.
    if (ec) Log::Warn("cannot create data folder " + dir.string() + ": " + ec.message());
    return dir.string();
}

std::string FilePrefs::DefaultPath() {
    return (fs::path(DefaultDataDir()) / "prefs.json").string();
}

namespace {

// Whether the program that wrote a temporary file may still be about to
// rename it: its process runs, and the file is fresh.
bool MayBeInUse(const fs::path& file, const std::string& pidText) {
    char* end = nullptr;
    const long pid = std::strtol(pidText.c_str(), &end, 10);
    // For "4321.987" the number read is 4321 and parsing stops at the dot. Names of another form,
    // and those with this process's own number, count as abandoned.
    if (end == pidText.c_str() || *end != '.' || pid <= 0 || pid == ::getpid()) return false;
    // Signal 0 delivers nothing and only checks that the process exists. Errors other than ESRCH,
    // such as a lack of permission, still mean that it does.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return false;
    std::error_code ec;
    const auto written = fs::last_write_time(file, ec);
    // The age limit covers a process number that has since been given to another program. A file
    // whose time cannot be read counts as abandoned.
    return !ec && fs::file_time_type::clock::now() - written < std::chrono::minutes(10);
}

} // namespace

void FilePrefs::RemoveStaleTemporaries(const std::string& path) {
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // Must match the name that Save builds, or leftovers would not be found.
    const std::string prefix = target.filename().string() + ".tmp.";
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix) || MayBeInUse(it->path(), name.substr(prefix.size()))) continue;
        // A save cut short before its rename: the file it was to replace
        // still holds everything that had been saved.
        std::error_code removed;
        fs::remove(it->path(), removed);
        if (removed) {
            Log::Warn("prefs: cannot remove the stale " + it->path().string() + ": " + removed.message());
        } else {
            Log::Write("prefs: removed the stale " + it->path().string());
        }
    }
}

FilePrefs::FilePrefs(std::string path) : mPath(std::move(path)) {
    RemoveStaleTemporaries(mPath);
    std::ifstream in(mPath, std::ios::binary);
    if (!in) return; // no file yet
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = nlohmann::json::parse(text.str(), nullptr, false);
    // After unreadable content the stored values stay as they were before loading, and the next
    // save replaces the file.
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
    // A number outside the int range, such as 3000000000, gives the default instead of a truncated
    // value.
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
    // The random part keeps two saves from the same process from sharing a name.
    std::string tmpName = target.filename().string() + ".tmp." + std::to_string(::getpid()) + "." +
                          std::to_string(std::random_device{}());
    // In the target's own folder, because a rename cannot replace a file across file systems.
    fs::path tmp = target.parent_path() / tmpName;
    std::string text;
    try {
        // Invalid UTF-8 in a value is replaced instead of making dump throw, so one bad string
        // does not block saving the others.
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
    // The call stands before "&& ok" here and below so that it runs even after an earlier failure;
    // the file must be closed in either case.
    ok = std::fflush(f) == 0 && ok;
    // The content has to reach the disk before the rename, or a power cut could leave the new name
    // on an incomplete file.
    ok = ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok) fs::rename(tmp, target, ec);
    if (!ok || ec) {
        Log::Error("prefs: cannot save " + mPath + (ec ? ": " + ec.message() : std::string()));
        // The target keeps its earlier content and the new values stay in memory, so the next save
        // tries them again.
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
