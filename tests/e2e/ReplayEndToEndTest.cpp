// Recorded sessions replayed by the real client, headless and as fast as it
// goes: a hand played against the development server's bots replays with
// exactly the frames it sent, the same money, the same scene and the same
// screenshots, byte for byte; the kept recordings replay without a
// difference; an altered recording is reported (and stops a strict replay
// with status 3); a cut one replays up to the cut; another version is refused.
#include "platform/session/SessionFile.h"
#include "platform/session/SessionWriter.h"
#include "platform/Settings.h"
#include "support/ClientOutput.h"
#include "support/Deadline.h"
#include "support/DevServerChild.h"
#include "support/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Platform::SessionFile;
using Platform::SessionKind;
using TestSupport::Process;

// Limit for one client process, not for a whole test. The tests that start several processes pass
// it through their own Deadline as well.
constexpr auto kReplayBound = 30s;
const std::string kSessions = std::string(HP_SOURCE_DIR) + "/tests/sessions";

// Binary mode keeps every byte as stored, which the screenshot and recording comparisons need. A
// file that cannot be opened gives an empty string rather than an error, so a caller that compares
// two files must first check that one of them is not empty.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Status stays -1 both when the client could not be started and when the wait gave no exit status,
// so neither can pass for one of the statuses expected below (0, 2 or 3).
struct ReplayRun {
    int Status = -1;
    std::string Out, Err;
};

// The flags in `extra` go after the fixed ones. Output is collected only once the process has
// ended or been killed, so Out and Err are complete for that run. If the start fails, the default
// result comes back with both texts empty.
ReplayRun Replay(const std::string& file, std::vector<std::string> extra, std::chrono::milliseconds bound) {
    std::vector<std::string> argv{HP_CLIENT_BIN, "--replay", file, "--replay-speed", "max"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    auto p = Process::Spawn(argv);
    ReplayRun r;
    if (!p) return r;
    const auto status = p->WaitOrKill(bound);
    r.Status = status.value_or(-1);
    r.Out = p->Stdout();
    r.Err = p->Stderr();
    return r;
}

// Only the records are carried over, in their order; nothing else of `file` goes into the new
// recording. The function returns void because gtest's ASSERT_ macros leave it with a plain
// return.
void Save(const SessionFile& file, const std::string& path) {
    Platform::SessionWriter w;
    std::string error;
    ASSERT_TRUE(w.Open(path, 0, &error)) << error;
    for (const auto& r : file.Records)
        w.Add(r);
    ASSERT_TRUE(w.Flush()) << w.Error();
}

TEST(ReplayEndToEnd, TheKeptRecordingsReplayWithoutADifferenceAndHoldNoSecret) {
    const TestSupport::Deadline time(100s);
    const auto settings = Platform::Settings::Load(std::string(HP_SOURCE_DIR) + "/assets/settings.toml");
    // The values are read from the settings at run time, so this source need not spell them out.
    // The count() check is needed because at() throws on a missing key.
    const std::vector<std::string> secrets{
        settings.strPassword, settings.initVector, settings.strGetBonus,
        settings.Facebook.count("AccessToken") ? settings.Facebook.at("AccessToken") : ""};
    // Counts the recordings actually replayed. Without the minimum checked after the loop, a
    // folder with no recordings would pass without testing anything.
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(kSessions)) {
        if (entry.path().extension() != ".hprec") continue;
        ++kept;
        const std::string path = entry.path().string();
        const ReplayRun r = Replay(path, {"--replay-strict"}, time.Cap(kReplayBound));
        // Only the last 4000 characters are shown: with 10000 the text starts at 6000. A shorter
        // text starts at 0, since the unsigned subtraction would otherwise wrap round and substr
        // would throw.
        EXPECT_EQ(r.Status, 0) << path << "\n" << r.Err.substr(r.Err.size() > 4000 ? r.Err.size() - 4000 : 0);
        // The leading space matters: without it "10 differences" would match too.
        EXPECT_NE(r.Err.find(" 0 differences"), std::string::npos) << path;
        const std::string bytes = ReadAll(path);
        for (const auto& s : secrets) {
            // An empty string is found at position 0 of any text, so an unset value would make
            // every recording fail.
            if (!s.empty()) {
                EXPECT_EQ(bytes.find(s), std::string::npos) << path << " holds a secret";
            }
        }
        SessionFile file;
        std::string error;
        ASSERT_TRUE(SessionFile::Load(path, &file, &error)) << error;
        // Checked separately because a cut recording also replays with status 0, even under
        // --replay-strict.
        EXPECT_FALSE(file.Cut) << file.Note;
        // The end of the session is checked: its money and scene.
        EXPECT_TRUE(std::any_of(file.Records.begin(), file.Records.end(), [](const auto& rec) {
            return rec.Kind == SessionKind::Check && rec.Name == "state";
        })) << path;
    }
    EXPECT_GE(kept, 2);
}

TEST(ReplayEndToEnd, ARecordedHandReplaysWithTheSameFramesMoneySceneAndScreenshots) {
    const TestSupport::Deadline time(100s);
    TestSupport::TempDir dir("hp-replay-e2e");
    TestSupport::DevServerChild server({"--deal", "--seed", "5", "--think", "0.1", "--hand-pause", "1"},
                                       time.Cap(TestSupport::DevServerChild::DefaultReadyBound));
    ASSERT_TRUE(server.Ready()) << server.Error();
    // The kept hand's script, its screenshots in this test's folder.
    const std::string script = std::regex_replace(
        ReadAll(kSessions + "/hand.script"), std::regex("screenshot shots/"), "screenshot " + dir / "orig/");
    // The temporary stream is closed at the end of this statement, so the script is completely
    // written before the client opens it. In it "screenshot shots/x.png" has become "screenshot
    // <dir>/orig/x.png".
    std::ofstream(dir / "hand.script") << script;
    const std::string recording = dir / "hand.hprec";
    auto client = Process::Spawn({HP_CLIENT_BIN, "--headless", "--server", server.Address(), "--script",
                                  dir / "hand.script", "--record", recording});
    ASSERT_TRUE(client);
    const auto status = client->WaitOrKill(time.Cap(60s));
    ASSERT_EQ(status.value_or(-1), 0) << client->Stderr();
    const auto recorded = TestSupport::JsonLines(client->Stdout());
    ASSERT_EQ(recorded.size(), 3u); // the seat, the top bar, the state

    SessionFile file;
    std::string error;
    ASSERT_TRUE(SessionFile::Load(recording, &file, &error)) << error;
    EXPECT_FALSE(file.Cut) << file.Note;
    // Frame numbers of the screenshots in the order they were recorded, so the first belongs to
    // hand-1-seated.png.
    std::vector<uint64_t> shotFrames;
    size_t sent = 0;
    for (const auto& r : file.Records) {
        if (r.Kind == SessionKind::Shot) shotFrames.push_back(r.Frame);
        if (r.Kind == SessionKind::LinkSendText) ++sent;
    }
    ASSERT_EQ(shotFrames.size(), 3u);
    EXPECT_GT(sent, 5u);

    // The recording's own screenshots again, and the first once more by its frame.
    const std::string byFrame = dir / "by-frame.png";
    // The replay gets neither the script nor the server's address: what it does must come from the
    // recording. The single shot is asked for as frame:path, so frame 120 would give "120:"
    // followed by the path.
    const ReplayRun r = Replay(recording,
                               {"--replay-strict", "--replay-shots", dir / "replay", "--replay-shot",
                                std::to_string(shotFrames[0]) + ":" + byFrame},
                               time.Cap(kReplayBound));
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_NE(r.Err.find(" 0 differences"), std::string::npos) << r.Err;
    EXPECT_EQ(TestSupport::JsonLines(r.Out), recorded);
    for (const char* shot : {"hand-1-seated.png", "hand-2-turn.png", "hand-3-after.png"}) {
        const std::string a = ReadAll(dir / (std::string("orig/") + shot));
        // Two missing files would both read as empty and compare equal, so the original must have
        // content first.
        ASSERT_FALSE(a.empty()) << shot;
        // Comparing inside EXPECT_TRUE keeps a failure from printing two whole images, as
        // EXPECT_EQ would.
        EXPECT_TRUE(a == ReadAll(dir / (std::string("replay/") + shot))) << shot << " differs";
    }
    EXPECT_TRUE(ReadAll(byFrame) == ReadAll(dir / "orig/hand-1-seated.png"));
}

TEST(ReplayEndToEnd, AnAlteredRecordingIsReportedAndStopsAStrictReplay) {
    const TestSupport::Deadline time(100s);
    TestSupport::TempDir dir("hp-replay-e2e");
    SessionFile kept;
    std::string error;
    ASSERT_TRUE(SessionFile::Load(kSessions + "/hand.hprec", &kept, &error)) << error;

    struct Case {
        const char* Name;
        SessionKind Kind;
        const char* Word; // the frame altered: the last of its kind starting with this word
        const char* Says; // in the report
    };
    const Case cases[] = {
        // What the game sent then is not what it sends now.
        {"sent", SessionKind::LinkSendText, "", "(game) sent"},
        // The server paid other sums: the money at the end is not the recorded money.
        {"received", SessionKind::LinkText, "ROOMGIVEMONEYTOWINNER#",
         "differs from the recording at character"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that one alteration does not carry over into the next.
        SessionFile altered = kept;
        // Searching from the back finds the last match. rfind(word, 0) == 0 tests for a prefix,
        // and an empty Word fits any text, so the "sent" case takes the last sent text that
        // contains a '#'.
        auto it = std::find_if(altered.Records.rbegin(), altered.Records.rend(), [&](const auto& r) {
            return r.Kind == c.Kind && r.Data.find('#') != std::string::npos && r.Data.rfind(c.Word, 0) == 0;
        });
        ASSERT_NE(it, altered.Records.rend()) << c.Name;
        // A sent text gets another command put in front of it. In a received one, each number
        // after '&' gets a leading 1, so "&250" becomes "&1250".
        if (c.Kind == SessionKind::LinkSendText)
            it->Data = "ROOMLEAVE#" + it->Data;
        else
            it->Data = std::regex_replace(it->Data, std::regex("&([0-9]+)"), "&1$1");
        const uint64_t frame = it->Frame;
        const std::string path = dir / (std::string(c.Name) + ".hprec");
        Save(altered, path);

        // Without the strict flag differences are only reported: the replay runs on and still ends
        // with status 0.
        const ReplayRun loose = Replay(path, {}, time.Cap(kReplayBound));
        EXPECT_EQ(loose.Status, 0) << c.Name << "\n" << loose.Err;
        EXPECT_NE(loose.Err.find(c.Says), std::string::npos) << c.Name << "\n" << loose.Err;
        // A changed sent text must be reported at the very frame it was altered in. For the
        // received one only the wording is checked.
        if (c.Kind == SessionKind::LinkSendText) {
            EXPECT_NE(loose.Err.find("replay: frame " + std::to_string(frame) + ": link 0 (game) sent"),
                      std::string::npos)
                << loose.Err;
        }
        const ReplayRun strict = Replay(path, {"--replay-strict"}, time.Cap(kReplayBound));
        EXPECT_EQ(strict.Status, 3) << c.Name << "\n" << strict.Err;
        EXPECT_NE(strict.Err.find("stopped at the first difference"), std::string::npos) << strict.Err;
    }
}

TEST(ReplayEndToEnd, ACutRecordingReplaysUpToTheCutAndAnotherVersionIsRefused) {
    const TestSupport::Deadline time(100s);
    TestSupport::TempDir dir("hp-replay-e2e");
    const std::string bytes = ReadAll(kSessions + "/hand.hprec");
    // Keeps the first half and three bytes more: of 1000 bytes, 503 remain.
    std::ofstream(dir / "cut.hprec", std::ios::binary) << bytes.substr(0, bytes.size() / 2 + 3);
    const ReplayRun cut = Replay(dir / "cut.hprec", {"--replay-strict"}, time.Cap(kReplayBound));
    EXPECT_EQ(cut.Status, 0) << cut.Err;
    EXPECT_NE(cut.Err.find("replayed up to there"), std::string::npos) << cut.Err;
    // The pattern wants a frame count that does not start with 0, so a replay that ran no frames
    // cannot pass.
    EXPECT_TRUE(std::regex_search(cut.Err, std::regex("replay: [1-9][0-9]* frames, 0 differences")))
        << cut.Err;

    std::string v9 = bytes;
    // This byte holds the format version, as the refusal below shows by quoting it. It is set to
    // the number 9, not the character '9'.
    v9[8] = 9;
    std::ofstream(dir / "v9.hprec", std::ios::binary) << v9;
    const ReplayRun refused = Replay(dir / "v9.hprec", {}, time.Cap(kReplayBound));
    // Status 2 sets a refused file apart from status 3, a strict replay stopped by a difference.
    EXPECT_EQ(refused.Status, 2);
    EXPECT_NE(refused.Err.find("recording format version 9; this build reads version 1 only"),
              std::string::npos)
        << refused.Err;
}

TEST(ReplayEndToEnd, ARecordingThatCannotBeWrittenAtStartIsToldAndTheGameGoesOn) {
    // The same rule as a disk that fills up later: the game is worth more than its recording.
    TestSupport::TempDir dir("hp-record-e2e");
    Process::Options options;
    // The script is handed over whole, and its `quit` is what ends the game with status 0.
    options.Stdin = "state\nquit\n";
    // On Linux /dev/full can be opened but fails each write as a full disk does. env sets the data
    // folder for this one process and leaves the test's own environment alone.
    auto p = Process::Spawn({"/usr/bin/env", "HARLOWPINE_DATA_DIR=" + dir.Path(), HP_CLIENT_BIN, "--headless",
                             "--server", "127.0.0.1:9", "--record", "/dev/full", "--script", "-"},
                            options);
    ASSERT_TRUE(p);
    const auto status = p->WaitOrKill(kReplayBound);
    ASSERT_TRUE(status) << p->Stderr();
    EXPECT_EQ(*status, 0) << p->Stderr();
    EXPECT_NE(p->Stderr().find("playing on without recording"), std::string::npos) << p->Stderr();
    // The answer to `state` on stdout shows that the game kept running its script after the
    // recording failed.
    EXPECT_NE(p->Stdout().find("\"GameManager\""), std::string::npos) << "the driver answered";
}

} // namespace
