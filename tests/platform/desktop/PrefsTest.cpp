/*
 * Checks the preferences file and the desktop device that keeps its id in preferences. Values set
 * on one FilePrefs are read back through a second one on the same path, which shows what reached
 * the disk and not just what the first holds in memory. Damage is staged directly: corrupt text, a
 * write stopped by a size limit, and temporaries left by other processes. Process-wide state such
 * as the environment, the size limit and the signal handler is put back after use.
 */
#include "platform/desktop/DesktopDevice.h"
#include "platform/desktop/FilePrefs.h"
#include "platform/Log.h"
#include "support/TempDir.h"
#include "support/fakes/MemoryPrefs.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Platform;
namespace fs = std::filesystem;

namespace {

using TestSupport::TempDir;

// The stream is a temporary, closed at the end of the statement, so the text is in the file when
// this returns.
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

} // namespace

TEST(FilePrefs, RoundTripsThroughTheFileLeavingNoTemporaries) {
    TempDir dir;
    // The folder "sub" does not exist yet; opening or saving the prefs has to make it.
    fs::path file = fs::path(dir.Path()) / "sub" / "prefs.json";
    {
        FilePrefs prefs(file.string());
        EXPECT_EQ(prefs.GetInt("HideRealName", 7), 7);
        prefs.SetInt("HideRealName", 1);
        prefs.SetString("DeviceId", "abc");
        prefs.SetString("Thai", "\xe0\xb8\x81");
    }
    FilePrefs again(file.string());
    EXPECT_EQ(again.GetInt("HideRealName", 0), 1);
    EXPECT_EQ(again.GetString("DeviceId", ""), "abc");
    EXPECT_EQ(again.GetString("Thai", ""), "\xe0\xb8\x81");
    EXPECT_EQ(again.GetString("HideRealName", "def"), "def"); // wrong kind: the default
    EXPECT_EQ(again.GetInt("DeviceId", -1), -1);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(file.parent_path()))
        ++entries;
    // Only prefs.json itself may remain in the folder after three saves.
    EXPECT_EQ(entries, 1);
}

TEST(FilePrefs, CorruptFileIsEmptyLoggedAndReplaced) {
    TempDir dir;
    fs::path file = fs::path(dir.Path()) / "prefs.json";
    // Three kinds of damage: JSON cut off before its end, valid JSON that is an array and not an
    // object, and bytes that are no JSON.
    for (const char* corrupt : {"{\"HideRealName\": 1", "[1,2,3]", "\x01\x02garbage"}) {
        WriteFile(file, corrupt);
        std::vector<std::string> lines;
        Log::SetCapture(&lines);
        FilePrefs prefs(file.string());
        Log::SetCapture(nullptr);
        EXPECT_EQ(prefs.GetInt("HideRealName", 5), 5) << corrupt;
        ASSERT_EQ(lines.size(), 1u) << corrupt;
        EXPECT_NE(lines[0].find("corrupt"), std::string::npos);
        prefs.SetInt("HideRealName", 2);
        // Read through a new object, since prefs would answer from its own memory. This shows that
        // the save replaced the corrupt file.
        EXPECT_EQ(FilePrefs(file.string()).GetInt("HideRealName", 0), 2);
    }
}

// A save cut short (here the file-size limit stops the write half way, as a
// full disk or a crash would) leaves the last good file whole and no
// temporary behind; the next save that can finish replaces it.
TEST(FilePrefs, AnInterruptedSaveLeavesTheOldFileWhole) {
    TempDir dir;
    fs::path file = fs::path(dir.Path()) / "prefs.json";
    FilePrefs prefs(file.string());
    prefs.SetInt("SoundOn", 0);
    prefs.SetString("Language", "en");
    std::ifstream in(file, std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(good.empty());

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error that the save can handle.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // The limit still leaves room for the old text, but the 4096 characters of the note cannot fit
    // in the eight bytes above it.
    small.rlim_cur = good.size() + 8; // the new text is much longer
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::vector<std::string> lines;
    Log::SetCapture(&lines);
    prefs.SetString("Note", std::string(4096, 'x'));
    Log::SetCapture(nullptr);
    // Lifted before the checks, because the limit holds for the whole process and a failing ASSERT
    // would return with it still in place.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_EQ(lines.size(), 1u) << "the failure is logged";
    EXPECT_NE(lines[0].find("cannot"), std::string::npos);
    std::ifstream again(file, std::ios::binary);
    const std::string now((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    EXPECT_EQ(now, good);
    FilePrefs reread(file.string());
    EXPECT_EQ(reread.GetInt("SoundOn", 1), 0);
    EXPECT_EQ(reread.GetString("Language", ""), "en");
    // The file has no trace of the note, so the default comes back.
    EXPECT_EQ(reread.GetString("Note", "none"), "none");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(file.parent_path()))
        ++entries;
    EXPECT_EQ(entries, 1) << "no temporary is left";

    prefs.SetInt("SoundOn", 1); // room again: the whole set is written
    FilePrefs last(file.string());
    EXPECT_EQ(last.GetInt("SoundOn", 0), 1);
    // The note was never set again: the object kept it in memory through the failed save and wrote
    // it along with SoundOn.
    EXPECT_EQ(last.GetString("Note", "").size(), 4096u);
}

TEST(FilePrefs, DataDirFollowsTheEnvironment) {
    TempDir dir;
    const char* old = std::getenv("HARLOWPINE_DATA_DIR");
    // Copied before setenv below, which may make the pointer from getenv invalid. After that, old
    // only tells whether the variable was set.
    std::string saved = old ? old : "";
    fs::path wanted = fs::path(dir.Path()) / "data" / "nested";
    setenv("HARLOWPINE_DATA_DIR", wanted.c_str(), 1);
    EXPECT_EQ(DefaultDataDir(), wanted.string());
    // Asking for the data directory also creates it, including the missing parent "data".
    EXPECT_TRUE(fs::is_directory(wanted));
    EXPECT_EQ(fs::path(FilePrefs::DefaultPath()).parent_path(), wanted);
    // An unset variable is unset again and not left as an empty string, which is a different
    // state.
    if (old) {
        setenv("HARLOWPINE_DATA_DIR", saved.c_str(), 1);
    } else {
        unsetenv("HARLOWPINE_DATA_DIR");
    }
}

TEST(DesktopDevice, DeviceIdIsMadeOnceAndKept) {
    MemoryPrefs prefs;
    DesktopDevice device(prefs);
    std::string id = device.DeviceId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(device.DeviceId(), id);
    EXPECT_EQ(prefs.GetString("DeviceId", ""), id);
    // A second device on the same prefs finds the stored id and makes none of its own.
    EXPECT_EQ(DesktopDevice(prefs).DeviceId(), id);

    MemoryPrefs other;
    // Another empty store gives another id, so the id belongs to the stored prefs and is not fixed
    // by the machine.
    EXPECT_NE(DesktopDevice(other).DeviceId(), id);
    other.SetString("DeviceId", "not-hex");
    EXPECT_EQ(DesktopDevice(other).DeviceId().size(), 32u); // a broken stored id is replaced
}

TEST(DesktopDevice, OnlyWebAndMailAddressesAreOpenable) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/page?a=1", true},
        {"HTTP://example.com", true},
        {"mailto:team@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://a b", false},
        {"https://a\nb", false},
        {"", false},
        {"example.com", false},
        {"; rm -rf /", false},
    };
    for (const auto& [url, ok] : cases)
        EXPECT_EQ(IsOpenableUrl(url), ok) << url;

    MemoryPrefs prefs;
    DesktopDevice device(prefs);
    std::vector<std::string> lines;
    Log::SetCapture(&lines);
    // Takes the refusing path, so the test opens nothing on the machine; the one log line is the
    // visible result.
    device.OpenUrl("file:///etc/passwd");
    Log::SetCapture(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("refused"), std::string::npos);
}

TEST(DesktopDevice, QuitAndCaptureHook) {
    MemoryPrefs prefs;
    DesktopDevice device(prefs);
    EXPECT_FALSE(device.QuitRequested());
    // Without a hook there is nothing to take a picture from, and the answer is an empty optional.
    EXPECT_FALSE(device.CaptureScreen().has_value());
    device.CaptureHook = [] {
        Engine::Image img;
        img.Width = 2;
        img.Height = 1;
        img.Pixels.assign(8, 1);
        return std::optional<Engine::Image>(img);
    };
    auto shot = device.CaptureScreen();
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->Width, 2);
    // Quit only records the wish; the process goes on, and whoever runs the main loop has to ask
    // QuitRequested().
    device.Quit();
    EXPECT_TRUE(device.QuitRequested());
}

TEST(FilePrefs, ATemporaryLeftByASaveCutShortIsRemovedWhenTheyOpen) {
    // A client killed between writing its temporary file and renaming it left
    // that file behind; the prefs file beside it holds every finished save.
    TempDir dir;
    const fs::path file = fs::path(dir.Path()) / "prefs.json";
    WriteFile(file, R"({"SoundOn": 1})");
    pid_t gone = 0;
    {
        // A process that has ended: its pid names no running program.
        const pid_t child = ::fork();
        if (child == 0) ::_exit(0);
        ASSERT_GT(child, 0);
        // Waiting also reaps the child. Until then it would remain a zombie whose pid still
        // exists.
        int status = 0;
        ::waitpid(child, &status, 0);
        gone = child;
    }
    const fs::path stale = fs::path(dir.Path()) / ("prefs.json.tmp." + std::to_string(gone) + ".42");
    // Carries this process's own pid, which is running, and is still expected to go when the prefs
    // open.
    const fs::path ours = fs::path(dir.Path()) / ("prefs.json.tmp." + std::to_string(::getpid()) + ".7");
    // Another running program's save in progress is left alone.
    const fs::path running = fs::path(dir.Path()) / ("prefs.json.tmp." + std::to_string(::getppid()) + ".9");
    // The name starts with another file's name, so it is not a leftover of these prefs, whatever
    // became of its process.
    const fs::path other = fs::path(dir.Path()) / "notes.json.tmp.1.1";
    for (const auto& p : {stale, ours, running, other})
        WriteFile(p, R"({"PurchaseConfirmations": "[\"GOOGLEPLAYPURCHASEOK#...\"]"})");
    FilePrefs prefs(file.string());
    // The value comes from prefs.json; the content of the temporaries is not taken over.
    EXPECT_EQ(prefs.GetInt("SoundOn", 0), 1);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_FALSE(fs::exists(ours));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(other));
}
