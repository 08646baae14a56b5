#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform {
class SessionPlayer;
}

namespace App {

// The desktop program's options.
struct CommandLine {
    std::optional<std::string> ServerHost; // --server HOST:PORT
    std::optional<std::string> GraphBase;  // --graph http://HOST:PORT
    std::optional<std::string> TopUpBase;  // --topup http://HOST:PORT
    std::optional<int> ServerPort;
    std::optional<std::string> WebHost; // --web HOST:PORT, the web service
    std::optional<int> WebPort;
    std::optional<std::string> EnvelopeHost; // --envelope HOST:PORT
    std::optional<int> EnvelopePort;
    std::optional<int> SilenceLimit; // --silence-limit SECONDS
    bool Headless = false;
    bool GameMaster = false; // --gm: the game master's table tools are shown
    std::string Script;      // file or "-"
    std::optional<std::string> Language;
    std::optional<int> Width, Height;
    std::optional<std::string> Renderer; // --renderer software|accelerated; chosen at start when unset
    std::string LogFile;
    std::string ArtSheet; // hidden: paint every sprite on one sheet and exit
    std::string IconDir;  // hidden: write the icon at the theme's sizes and exit (the build does)
    std::string IconName = "harlowpine"; // the icon files' name
    // Recording and replaying a session (docs/recording.md).
    std::string Record;                   // --record FILE
    int RecordLimitMb = 256;              // --record-limit MB
    std::string Replay;                   // --replay FILE
    bool ReplayStrict = false;            // --replay-strict: the first difference ends the replay with 3
    bool ReplayMax = false;               // --replay-speed max: headless, as fast as it goes
    std::vector<std::string> ReplayShots; // --replay-shot FRAME:PATH
    std::string ReplayShotDir;            // --replay-shots DIR: the recording's own screenshots

    // The program's exit statuses.
    static constexpr int kDone = 0;
    static constexpr int kRuntimeFailure = 1; // e.g. no display for a window
    static constexpr int kUsageError = 2;     // unknown option, bad address, unreadable script
    static constexpr int kReplayMismatch = 3; // --replay-strict saw a difference

    // Parses argv. On --help or an error returns nullopt with the exit status
    // (0 for --help) and what was printed.
    static std::optional<CommandLine> Parse(int argc, const char* const* argv, int* exitCode);

    // The options a recording keeps (everything given that shapes what the
    // game does, none of it secret), as the recording's key and value pairs.
    std::vector<std::pair<std::string, std::string>> RecordedOptions() const;
    // A replay runs with the options of its recording: puts them into these.
    // False and a reason when a recorded number is not one.
    bool TakeRecordedOptions(const Platform::SessionPlayer& recording, std::string* error);

    // "host:port" ("[v6]:port" too) into its parts; false when malformed.
    static bool SplitHostPort(const std::string& text, std::string* host, int* port);
};

} // namespace App
