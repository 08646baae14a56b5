// `cmake --install` into a fresh prefix gives a game that starts from its
// desktop entry, finds its own assets there and reaches the sign-in screen;
// the desktop entry and the metainfo pass the desktop's validators.
#include "support/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using TestSupport::Process;

// Shared by the steps that handle the whole game: the install, the packaging and the unpacking of
// the package. The smaller tools and the game's own start get 30 s each.
constexpr auto kInstallBound = 90s;

// The value of `key` in the [Desktop Entry] group.
std::string DesktopKey(const fs::path& file, const std::string& key) {
    // A file that cannot be opened ends the loop at once, so a missing file and a missing key both
    // give an empty string.
    std::ifstream in(file);
    std::string line;
    // Passing 0 to rfind tests the start of the line only, so "Exec" matches "Exec=..." but
    // neither "TryExec=..." nor a localised "Exec[th]=...". The value starts after the "=", at
    // index 5 for "Exec", and the first match wins.
    while (std::getline(in, line))
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return {};
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    // Empty PATH entries are skipped, and an unset PATH gives false. Only existence is tested, not
    // the permission to execute.
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && fs::exists(fs::path(dir) / program)) return true;
    return false;
}

// Starts the game under `prefix` as its desktop entry's Exec says, from
// another folder, headless to the sign-in screen, and checks it read the
// assets installed beside it.
void StartsFromItsDesktopEntry(const fs::path& prefix) {
    const fs::path desktop = prefix / "share/applications" / (HP_APP_ID ".desktop");
    // Exec names the program as the desktop would find it on PATH.
    const std::string exec = DesktopKey(desktop, "Exec");
    ASSERT_FALSE(exec.empty()) << desktop;
    // Without a space, find gives npos and substr keeps the whole value, so an Exec with no
    // arguments works too.
    const std::string program = exec.substr(0, exec.find(' '));
    // The caller's PATH stays behind the prefix's bin folder below, so without this check a
    // program of the same name installed elsewhere could be started instead.
    ASSERT_TRUE(fs::exists(prefix / "bin" / program)) << exec;
    TestSupport::TempDir data("hp-install-data");
    const char* path = std::getenv("PATH");
    Process::Options input;
    // The 20 s wait for the sign-in screen is shorter than the 30 s bound on the process.
    input.Stdin = "until DialogLogoGame active 20\ndump DialogLogoGame/GoogleButton/ButtonLoginGuest\nquit\n";
    // Started from elsewhere: nothing may come from the build tree or the checkout.
    auto client =
        Process::Spawn({"/usr/bin/env", "PATH=" + (prefix / "bin").string() + ":" + (path ? path : ""),
                        "HARLOWPINE_DATA_DIR=" + data.Path(), "sh", "-c",
                        "cd / && exec " + exec + " --headless --server 127.0.0.1:1 --script -"},
                       input);
    // env and the shell's `exec` both replace themselves with the game, so the exit status and a
    // kill on timeout concern the game itself and not a wrapper.
    ASSERT_TRUE(client);
    const auto status = client->WaitOrKill(30s);
    ASSERT_TRUE(status) << "still running after the bound; stderr:\n" << client->Stderr();
    EXPECT_EQ(*status, 0) << client->Stderr();
    EXPECT_NE(client->Stdout().find("\"ButtonLoginGuest\""), std::string::npos) << client->Stdout();
    // The prefix is a fresh temporary folder, so this path in the log cannot stand for assets
    // found anywhere else.
    const std::string assets = (prefix / "share/harlowpine/assets").string();
    EXPECT_NE(client->Stderr().find("assets in " + assets), std::string::npos) << client->Stderr();
    EXPECT_EQ(client->Stderr().find("settings: cannot read"), std::string::npos) << client->Stderr();
}

// One install serves all tests of the suite, so they must leave the prefix unchanged. Prefix(),
// Desktop() and Metainfo() dereference sPrefix and are valid only between the suite's set-up and
// tear-down.
class Installed : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        sPrefix = std::make_unique<TestSupport::TempDir>("hp-install");
        auto install = Process::Spawn({HP_CMAKE_COMMAND, "--install", HP_BINARY_DIR, "--prefix", Prefix()});
        ASSERT_TRUE(install);
        const auto status = install->WaitOrKill(kInstallBound);
        ASSERT_TRUE(status) << "cmake --install still running after the bound";
        ASSERT_EQ(*status, 0) << install->Stdout() << install->Stderr();
    }
    // Destroys the TempDir as the suite ends instead of leaving it to static destruction at
    // program exit.
    static void TearDownTestSuite() { sPrefix.reset(); }
    static std::string Prefix() { return sPrefix->Path(); }
    static fs::path Desktop() { return fs::path(Prefix()) / "share/applications" / (HP_APP_ID ".desktop"); }
    static fs::path Metainfo() { return fs::path(Prefix()) / "share/metainfo" / (HP_APP_ID ".metainfo.xml"); }

    static std::unique_ptr<TestSupport::TempDir> sPrefix;
};
std::unique_ptr<TestSupport::TempDir> Installed::sPrefix;

TEST_F(Installed, EverythingIsInItsPlace) {
    const fs::path p = Prefix();
    for (const char* file :
         {"bin/harlowpine", "bin/harlowpine-devserver", "share/harlowpine/assets/settings.toml",
          "share/harlowpine/assets/lang/th.toml", "share/harlowpine/assets/demo.script"})
        EXPECT_TRUE(fs::is_regular_file(p / file)) << file;
    EXPECT_TRUE(fs::is_regular_file(Desktop()));
    EXPECT_TRUE(fs::is_regular_file(Metainfo()));
    for (const char* size : {"16x16", "24x24", "32x32", "48x48", "64x64", "128x128", "256x256", "512x512"})
        EXPECT_TRUE(fs::is_regular_file(p / "share/icons/hicolor" / size / "apps" / (HP_APP_ID ".png")))
            << size;
    // Icon holds a theme name without folder or extension, which has to equal the base name of the
    // PNG files checked above for the desktop to find them.
    EXPECT_EQ(DesktopKey(Desktop(), "Icon"), HP_APP_ID);
}

TEST_F(Installed, StartsFromItsDesktopEntryToTheSignInScreen) {
    StartsFromItsDesktopEntry(Prefix());
}

TEST_F(Installed, TheDesktopsValidatorsPass) {
    // scripts/install-deps.sh installs both (desktop-file-utils, appstream).
    if (!OnPath("desktop-file-validate") || !OnPath("appstreamcli"))
        GTEST_SKIP() << "desktop-file-validate or appstreamcli not installed (scripts/install-deps.sh)";
    auto desktop = Process::Spawn({"/usr/bin/env", "desktop-file-validate", Desktop().string()});
    ASSERT_TRUE(desktop);
    const auto desktopStatus = desktop->WaitOrKill(30s);
    ASSERT_TRUE(desktopStatus);
    EXPECT_EQ(*desktopStatus, 0) << desktop->Stdout() << desktop->Stderr();
    // The validator can print warnings and still exit with 0, so silence is required as well.
    EXPECT_EQ(desktop->Stdout() + desktop->Stderr(), "");
    auto metainfo =
        Process::Spawn({"/usr/bin/env", "appstreamcli", "validate", "--no-net", Metainfo().string()});
    ASSERT_TRUE(metainfo);
    const auto metainfoStatus = metainfo->WaitOrKill(30s);
    ASSERT_TRUE(metainfoStatus);
    EXPECT_EQ(*metainfoStatus, 0) << metainfo->Stdout() << metainfo->Stderr();
}

// The Debian package holds the same and declares what it needs: the
// libraries (from dpkg-shlibdeps) and the fonts.
TEST(Package, TheDebStartsFromItsDesktopEntryAndNamesItsDependencies) {
    if (!OnPath("dpkg-deb") || !OnPath("dpkg-shlibdeps"))
        GTEST_SKIP() << "dpkg-deb or dpkg-shlibdeps missing";
    TestSupport::TempDir dir("hp-deb");
    // -B sends the package to the temporary folder, while the configuration comes from the build
    // tree.
    auto cpack = Process::Spawn({HP_CPACK_COMMAND, "-G", "DEB", "-B", dir.Path(), "--config",
                                 std::string(HP_BINARY_DIR) + "/CPackConfig.cmake"});
    ASSERT_TRUE(cpack);
    const auto status = cpack->WaitOrKill(kInstallBound);
    ASSERT_TRUE(status) << "cpack still running after the bound";
    ASSERT_EQ(*status, 0) << cpack->Stdout() << cpack->Stderr();
    fs::path deb;
    // cpack also leaves its working folder here, hence the filter on the extension. With no
    // package, deb stays empty and the next assertion stops the test.
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        if (entry.path().extension() == ".deb") deb = entry.path();
    ASSERT_FALSE(deb.empty()) << cpack->Stdout();
    EXPECT_EQ(deb.filename().string().rfind("harlowpine_" HP_VERSION "_", 0), 0u) << deb;

    auto depends = Process::Spawn({"/usr/bin/env", "dpkg-deb", "-f", deb.string(), "Depends"});
    ASSERT_TRUE(depends);
    // WaitOrKill returns an optional, and an empty one never equals 0, so a timeout fails here
    // just as a bad exit status does.
    ASSERT_EQ(depends->WaitOrKill(30s), 0);
    // Names are sought as substrings, so an entry with a version bound such as "libssl3 (>= 3.0)"
    // still matches.
    for (const char* package : {"fonts-dejavu-core", "fonts-thai-tlwg", "libsdl2-2.0-0", "libsdl2-ttf-2.0-0",
                                "libsdl2-image-2.0-0", "libssl3"})
        EXPECT_NE(depends->Stdout().find(package), std::string::npos) << depends->Stdout();

    const fs::path root = fs::path(dir.Path()) / "root";
    // -x only extracts the files: nothing is installed on the machine, no package scripts run and
    // no root rights are needed.
    auto unpack = Process::Spawn({"/usr/bin/env", "dpkg-deb", "-x", deb.string(), root.string()});
    ASSERT_TRUE(unpack);
    ASSERT_EQ(unpack->WaitOrKill(kInstallBound), 0) << unpack->Stderr();
    // The package's files lie under usr, which therefore plays the part of the install prefix. A
    // fatal failure in the helper returns only from the helper, so the icon checks below still
    // run.
    StartsFromItsDesktopEntry(root / "usr");
    for (const char* size : {"16x16", "48x48", "256x256"})
        EXPECT_TRUE(
            fs::is_regular_file(root / "usr/share/icons/hicolor" / size / "apps" / (HP_APP_ID ".png")));
}

} // namespace
