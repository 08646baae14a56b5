#pragma once
#include "platform/session/SessionPlayer.h"
#include "platform/session/SessionRecorder.h"

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Scene;
class Node;
} // namespace Engine

namespace Platform {
struct Settings;
}

namespace App {

class InputRouter;

// The shell's side of recording and replaying a session: the options that
// shape the run, the input as the game saw it (SDL events and the automation
// driver's commands), the frames and their times, the driver's screenshots
// and checks. The services' side is Platform::SessionRecorder and
// Platform::SessionPlayer.
class SessionTap {
  public:
    SessionTap() = default;
    ~SessionTap();
    SessionTap(const SessionTap&) = delete;
    SessionTap& operator=(const SessionTap&) = delete;

    // Recording into `path` (at most `limitMb` megabytes), which keeps the
    // options that shape the run: false and a reason when the file cannot be written.
    bool StartRecording(const std::string& path, int limitMb,
                        const std::vector<std::pair<std::string, std::string>>& options, std::string* error);
    // Replay: loads the file (its options are the player's Meta values).
    bool StartReplay(const std::string& path, std::string* error);

    // The settings in use: a recording keeps a digest of their description
    // (secrets shown only as set or empty), a replay warns when its own differ.
    void NoteSettings(const Platform::Settings& settings);

    Platform::SessionRecorder* Recorder() const { return mRecorder.get(); }
    Platform::SessionPlayer* Player() const { return mPlayer.get(); }

    // Recording hooks (no-ops when not recording).
    void StartFrame();
    // After the scene ran the frame: its time; the frame is written out.
    void FrameRan(float dt);
    // The caret's phase after the frame (noted when it changes).
    void Caret(bool on);
    // The frame loop ended (the goodbye frame follows).
    void LoopEnded();
    void Event(const SDL_Event& e, const SDL_Window* window);
    void Inject(const std::string& command);
    void Shot(const std::string& path);
    void Check(const std::string& command, const std::string& output);
    void Finish();

    // Replay: one recorded input or driver command applied to the game.
    // Returns false (and reports) when it cannot be applied.
    bool ApplyInput(const Platform::SessionRecord& r, InputRouter& input, SDL_Window* window);
    bool ApplyInject(const Platform::SessionRecord& r, Engine::Scene& scene, InputRouter& input);
    // The driver's check run again; a different output is a difference.
    void RunCheck(const Platform::SessionRecord& r, Engine::Scene& scene);

    // The SDL event kinds a recording keeps, encoded and decoded.
    static std::optional<Platform::SessionRecord> Encode(const SDL_Event& e);
    static std::optional<SDL_Event> Decode(const Platform::SessionRecord& r, SDL_Point* mouse);

    // Output of the driver's dump and state commands (the same JSON text).
    static float FrameTime(const Platform::SessionRecord& r);
    static std::string CheckOutput(const std::string& command, Engine::Scene& scene, bool* known);

  private:
    std::unique_ptr<Platform::SessionRecorder> mRecorder;
    std::unique_ptr<Platform::SessionPlayer> mPlayer;
    bool mCaret = true;
};

} // namespace App
