#pragma once
#include <deque>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace Engine {
class Scene;
class Node;
} // namespace Engine

namespace App {

class InputRouter;

// Runs an automation script against the live game, one command per line
// (see docs/automation.md). Step() is called once per frame before the
// scene's frame; commands that wait (wait, until) hold the script while the
// game keeps running in real time.
class AutomationDriver {
  public:
    // Draws a frame and writes it as PNG; false and a reason on failure.
    using ScreenshotFn = std::function<bool(const std::string& path, std::string* error)>;

    AutomationDriver(Engine::Scene& scene, InputRouter& input, ScreenshotFn screenshot, std::ostream& out,
                     std::ostream& err);

    // A file, or "-" for standard input (read without blocking the loop).
    bool Open(const std::string& source, std::string* error);
    // Script text given directly (tests).
    void OpenText(const std::string& text);
    // Commands handed in one by one from outside (the browser page's
    // harlowpineCommand): the script does not end when the lines run out.
    void OpenLive();
    void Feed(const std::string& line);
    // No line waiting and no command holding the script.
    bool Idle() const { return mLines.empty() && mPending.Type == Hold::None; }

    // Runs the commands that are due; `now` is real time in seconds.
    void Step(double now);

    bool Finished() const { return mExitCode.has_value(); }
    int ExitCode() const { return mExitCode.value_or(0); }
    // Seconds until the script needs a frame; infinity when it only waits for
    // input on InputFd() or has finished.
    double NextDue(double now) const;
    // The descriptor to wait on for more script (standard input), or -1.
    int InputFd() const { return mStdin && !mEof ? 0 : -1; }

    // Told of each input the script gives the game (the click, type or key
    // line) and of each dump or state with its output: a recording keeps them.
    std::function<void(const std::string& line)> OnInput;
    std::function<void(const std::string& line, const std::string& output)> OnCheck;

  private:
    enum class Condition { Active, Inactive, Text };
    enum class Hold { None, Wait, Until };
    struct Pending {
        Hold Type = Hold::None;
        double Deadline = 0;
        std::string Path;
        Condition Cond = Condition::Active;
        std::string Text;
        double Timeout = 0;
    };

    bool NextLine(std::string& line);
    void ReadStdin();
    // Runs one command; returns false when the script must stop for this frame.
    bool Execute(const std::string& line, double now);
    bool CheckUntil(double now);
    bool UntilHolds(std::string* why) const;
    void Fail(const std::string& why);
    Engine::Node* Resolve(const std::string& path) const;

    Engine::Scene& mScene;
    InputRouter& mInput;
    ScreenshotFn mScreenshot;
    std::ostream& mOut;
    std::ostream& mErr;
    std::deque<std::string> mLines;
    std::string mPartial;
    bool mStdin = false;
    bool mEof = false;
    bool mOpen = false;
    bool mFrameTimesStarted = false;
    int mLineNo = 0;
    Pending mPending;
    std::optional<int> mExitCode;
};

} // namespace App
