// The shell's frame loop when it replays a recorded session: the recorded
// frames run one after another with their recorded times, the recorded input
// and driver commands go in where they came, and nothing from the keyboard,
// the mouse or the network reaches the game.
#include "app/drive/InputRouter.h"
#include "app/draw/Renderer.h"
#include "app/drive/SessionTap.h"
#include "app/shell/Shell.h"
#include "compose/Game.h"
#include "engine/Scene.h"
#include "platform/Log.h"
#include "platform/Services.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <thread>

namespace App {

namespace {
// The strict status is used twice: at the first difference while records are still being replayed,
// and again after the closing checks.
constexpr int kStrictStatus = CommandLine::kReplayMismatch;
// How late a frame of a paced replay may be and still be drawn.
constexpr std::chrono::milliseconds kBehind{50};
} // namespace

// Takes records one at a time from the session's player and acts on each by kind. The loop ends
// when the records run out, after the frame that follows the End record, or when the window is
// closed. Differences change the returned status only in strict mode; otherwise it is 0.
int Shell::ReplayLoop() {
    using Platform::SessionKind;
    auto& player = *mSession->Player();
    player.Report = [](const std::string& line) { std::cerr << line << "\n" << std::flush; };
    std::map<uint64_t, std::string> shots; // frame -> path, from --replay-shot
    for (const auto& s : mOptions.ReplayShots) {
        const size_t colon = s.find(':');
        // Splits at the first colon, so "120:out/a.png" means frame 120 and path out/a.png, and
        // later colons stay in the path. A frame given twice keeps the last path.
        shots[std::stoull(s.substr(0, colon))] = s.substr(colon + 1);
    }
    auto shoot = [&](const std::string& path) {
        std::string error;
        if (!Screenshot(path, &error))
            std::cerr << "replay: screenshot " << path << " failed: " << error << "\n";
    };
    const bool paced = !mOptions.ReplayMax;
    const bool strict = mOptions.ReplayStrict;
    const auto start = Clock::now();
    double recordedTime = 0; // seconds of recorded frames so far
    uint64_t frames = 0;
    uint64_t drawnRevision = Engine::Node::Revision();
    bool ended = false, stopped = false, closed = false, behind = false;
    bool quitAfterFrame = false;

    const Platform::SessionRecord* r = nullptr;
    // An End record does not leave the loop by itself: one more Frame record has to run first, if
    // there is one.
    while (!stopped && !closed && (r = player.NextShellRecord())) {
        player.SetFrame(r->Frame);
        switch (r->Kind) {
        case SessionKind::Input:
            if (r->Name == "caret") {
                // The caret's blink is the shell's own state, so it is set here instead of going
                // through ApplyInput.
                mCaretOn = r->Number != 0;
                mNeedsDraw = true;
            } else {
                mSession->ApplyInput(*r, *mInput, mWindow);
                if (r->Name == "resize") UpdateMapping();
                mNeedsDraw = true;
            }
            break;
        case SessionKind::Inject:
            mSession->ApplyInject(*r, *mScene, *mInput);
            break;
        case SessionKind::Shot:
            if (auto it = shots.find(r->Frame); it != shots.end()) {
                shoot(it->second);
                // Erasing keeps the Frame record of the same number from taking the shot again,
                // and leaves in the map just the requests still unmet.
                shots.erase(it);
            }
            if (!mOptions.ReplayShotDir.empty())
                shoot((std::filesystem::path(mOptions.ReplayShotDir) /
                       std::filesystem::path(r->Data).filename())
                          .string());
            break;
        case SessionKind::Check:
            mSession->RunCheck(*r, *mScene);
            // The rfind call is a prefix test: "dump" and "dump2" pass, "mydump" does not. The
            // text goes to standard output, apart from the replay's messages on standard error.
            if (r->Name == "state" || r->Name.rfind("dump", 0) == 0) {
                bool known = false;
                std::cout << SessionTap::CheckOutput(r->Name, *mScene, &known) << std::endl;
            }
            break;
        case SessionKind::Frame: {
            // Taken before RunFrame, so the shot comes before this frame's step.
            if (auto it = shots.find(r->Frame); it != shots.end()) {
                shoot(it->second);
                shots.erase(it);
            }
            const float dt = SessionTap::FrameTime(*r);
            recordedTime += dt;
            if (paced) {
                // The window shows the session at the pace it was played.
                const auto due = start + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(recordedTime));
                const auto now = Clock::now();
                // The due time counts from the start of the replay, not from the previous frame,
                // so small delays do not add up. With 2.000 s recorded so far, a frame reached at
                // 2.030 s may be drawn; one reached at 2.060 s still runs but is not drawn.
                behind = now > due + kBehind;
                if (now < due) std::this_thread::sleep_until(due);
                SDL_Event e;
                // Live events are taken off the queue and dropped, except that a quit ends the
                // loop once this frame has run.
                while (SDL_PollEvent(&e))
                    if (e.type == SDL_QUIT) closed = true;
            }
            // The step is the recorded one, not the time that really passed, so both paces give
            // the game the same times.
            mScene->RunFrame(dt);
            ++frames;
            if (quitAfterFrame) stopped = true;
            // Read after RunFrame, so the frame's own changes count. A frame that is skipped
            // leaves drawnRevision as it was, and the next one in time still sees the change.
            const bool changed =
                Engine::Node::Revision() != drawnRevision || mScene->Animating() || mNeedsDraw;
            // A frame that is late is not drawn: the window catches up.
            if (paced && changed && !behind && DrawFrame()) drawnRevision = Engine::Node::Revision();
            break;
        }
        case SessionKind::End:
            ended = true;
            // The goodbye frame of the recording follows.
            player.SetFrame(r->Frame + 1);
            Game::OnApplicationQuit();
            // The quit handling has already run, so the next Frame record carries its effects and
            // is the last one.
            quitAfterFrame = true;
            break;
        default:
            break;
        }
        // Checked after every record, whatever its kind; this return skips the summary and the log
        // line below.
        if (strict && player.Differences() > 0) {
            std::cerr << "replay: stopped at the first difference (--replay-strict)\n";
            return kStrictStatus;
        }
    }
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    if (closed) {
        std::cerr << "replay: the window was closed at frame " << player.Frame() << "\n";
    } else if (ended) {
        player.CheckFinished();
    } else {
        const std::string note =
            player.File().Cut ? player.File().Note : "ends before the end of the session";
        std::cerr << "replay: the recording " << note << "; replayed up to there\n";
    }
    for (const auto& [frame, path] : shots)
        std::cerr << "replay: no frame " << frame << " in the recording for " << path << "\n";
    char speed[64];
    std::snprintf(speed, sizeof speed, "%.1f s recorded, replayed in %.3f s", recordedTime, took);
    std::cerr << "replay: " << frames << " frames, " << player.Differences() << " differences (" << speed
              << ")\n"
              << std::flush;
    Platform::Log::Write("replay: " + std::to_string(frames) + " frames, " +
                         std::to_string(player.Differences()) + " differences");
    // Read again because the finishing check comes after the loop's last test.
    if (strict && player.Differences() > 0) return kStrictStatus;
    return 0;
}

} // namespace App
