#include "app/shell/CommandLine.h"
#include "platform/session/SessionPlayer.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>

namespace App {
namespace {
struct RecordedOption {
    const char* Key;
    std::optional<std::string> CommandLine::*Text;
    std::optional<int> CommandLine::*Number;
};
const RecordedOption kRecordedOptions[] = {
    {"server-host", &CommandLine::ServerHost, nullptr},
    {"server-port", nullptr, &CommandLine::ServerPort},
    {"web-host", &CommandLine::WebHost, nullptr},
    {"web-port", nullptr, &CommandLine::WebPort},
    {"envelope-host", &CommandLine::EnvelopeHost, nullptr},
    {"envelope-port", nullptr, &CommandLine::EnvelopePort},
    {"graph", &CommandLine::GraphBase, nullptr},
    {"topup", &CommandLine::TopUpBase, nullptr},
    {"silence-limit", nullptr, &CommandLine::SilenceLimit},
    {"lang", &CommandLine::Language, nullptr},
    {"width", nullptr, &CommandLine::Width},
    {"height", nullptr, &CommandLine::Height},
};
} // namespace

std::vector<std::pair<std::string, std::string>> CommandLine::RecordedOptions() const {
    std::vector<std::pair<std::string, std::string>> kept;
    for (const auto& f : kRecordedOptions) {
        if (f.Text && (this->*f.Text)) kept.emplace_back(f.Key, *(this->*f.Text));
        if (f.Number && (this->*f.Number)) kept.emplace_back(f.Key, std::to_string(*(this->*f.Number)));
    }
    if (GameMaster) kept.emplace_back("gm", "1");
    kept.emplace_back("headless", Headless ? "1" : "0");
    return kept;
}

bool CommandLine::TakeRecordedOptions(const Platform::SessionPlayer& recording, std::string* error) {
    for (const auto& f : kRecordedOptions) {
        if (!recording.HasMeta(f.Key)) continue;
        const std::string v = recording.Meta(f.Key);
        if (f.Text) this->*f.Text = v;
        if (!f.Number) continue;
        int n = 0;
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        if (ec != std::errc() || end != v.data() + v.size()) {
            *error = std::string("the recording's option ") + f.Key + " is not a number: " + v;
            return false;
        }
        this->*f.Number = n;
    }
    GameMaster = recording.Meta("gm") == "1";
    return true;
}

bool CommandLine::SplitHostPort(const std::string& text, std::string* host, int* port) {
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
    std::string h = text.substr(0, colon);
    if (h.size() >= 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
    if (h.empty() || h.find_first_of(" \t/") != std::string::npos) return false;
    const std::string p = text.substr(colon + 1);
    if (p.size() > 5 || p.find_first_not_of("0123456789") != std::string::npos) return false;
    const int v = std::stoi(p);
    if (v < 1 || v > 65535) return false;
    *host = h;
    *port = v;
    return true;
}

std::optional<CommandLine> CommandLine::Parse(int argc, const char* const* argv, int* exitCode) {
    CommandLine cl;
    CLI::App app{"harlowpine " HP_VERSION ": the card game client"};
    app.footer("Exit status: 0 done; 1 a failure while running (no display for a window, a service that "
               "could not start); 2 a usage error (an unknown option, a bad address, an unreadable "
               "script or recording, a script command that failed); 3 a strict replay that differed.");
    app.set_version_flag("--version", "harlowpine " HP_VERSION, "print the version and exit");
    std::string server, lang;
    int width = 0, height = 0;
    app.add_option("--server", server, "first game server, HOST:PORT (overrides the settings)")
        ->check([](const std::string& s) {
            std::string h;
            int p = 0;
            return SplitHostPort(s, &h, &p) ? std::string() : std::string("expected HOST:PORT");
        });
    std::string web;
    app.add_option("--web", web,
                   "web service (rankings, bonus codes, store flags), HOST:PORT; both the live and the test "
                   "address (overrides the settings)")
        ->check([](const std::string& s) {
            std::string h;
            int p = 0;
            return SplitHostPort(s, &h, &p) ? std::string() : std::string("expected HOST:PORT");
        });
    std::string envelope;
    app.add_option("--envelope", envelope, "red-envelope server, HOST:PORT (overrides the settings)")
        ->check([](const std::string& s) {
            std::string h;
            int p = 0;
            return SplitHostPort(s, &h, &p) ? std::string() : std::string("expected HOST:PORT");
        });
    std::string graph;
    app.add_option("--graph", graph,
                   "picture and profile service, e.g. http://127.0.0.1:8080 (overrides the settings)")
        ->check([](const std::string& s) {
            return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0
                       ? std::string()
                       : std::string("expected http://HOST[:PORT]");
        });
    std::string topup;
    app.add_option(
           "--topup", topup,
           "payment page and channel status host, e.g. http://127.0.0.1:8080 (overrides the settings)")
        ->check([](const std::string& s) {
            return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0
                       ? std::string()
                       : std::string("expected http://HOST[:PORT]");
        });
    int silence = 0;
    app.add_option("--silence-limit", silence,
                   "seconds without a word from the game server before the player is signed out "
                   "(overrides the settings; 90 by default)")
        ->check(CLI::Range(1, 3600));
    app.add_flag("--headless", cl.Headless, "run without a window (offscreen video, no sound)");
    app.add_flag("--gm", cl.GameMaster,
                 "show the game master's tools at the table (the account must be one)");
    app.add_option("--script", cl.Script, "automation script to run, a file or - for standard input");
    app.add_option("--lang", lang, "display language")->check(CLI::IsMember({"th", "en"}));
    app.add_option("--width", width,
                   "window width in pixels (1280 by default, more on a high-density display)")
        ->check(CLI::Range(320, 7680));
    app.add_option("--height", height,
                   "window height in pixels (720 by default, more on a high-density display)")
        ->check(CLI::Range(180, 4320));
    std::string renderer;
    app.add_option("--renderer", renderer,
                   "how to draw: software (SDL's renderer on the CPU, only what changed is presented) or "
                   "accelerated (the GPU); chosen at start by default")
        ->check(CLI::IsMember({"software", "accelerated"}));
    app.add_option("--log", cl.LogFile, "also write the log to this file");
    app.add_option("--art-sheet", cl.ArtSheet, "write every sprite to one PNG and exit")->group("");
    app.add_option("--write-icons", cl.IconDir, "write the icon's theme sizes into this folder and exit")
        ->group("");
    app.add_option("--icon-name", cl.IconName, "the icon files' name")->group("");
    app.add_option("--record", cl.Record, "record the session into this file (for a bug report)");
    app.add_option("--record-limit", cl.RecordLimitMb,
                   "largest recording in megabytes; recording stops there")
        ->check(CLI::Range(1, 1 << 20));
    auto* replay = app.add_option("--replay", cl.Replay, "replay a recorded session (no network, no input)");
    app.add_flag("--replay-strict", cl.ReplayStrict, "end the replay with status 3 at the first difference")
        ->needs(replay);
    std::string speed = "real";
    app.add_option("--replay-speed", speed, "real (in the window) or max (headless, as fast as it goes)")
        ->check(CLI::IsMember({"real", "max"}))
        ->needs(replay);
    app.add_option("--replay-shot", cl.ReplayShots, "screenshot at a frame of the replay, FRAME:PATH")
        ->check([](const std::string& s) {
            const size_t colon = s.find(':');
            return colon != std::string::npos && colon > 0 && colon + 1 < s.size() &&
                           s.find_first_not_of("0123456789") == colon
                       ? std::string()
                       : std::string("expected FRAME:PATH");
        })
        ->needs(replay);
    app.add_option("--replay-shots", cl.ReplayShotDir,
                   "take the recording's own screenshots again, into this folder")
        ->needs(replay);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version print and end with 0; every other parse error
        // is a usage error.
        const int shown = app.exit(e);
        *exitCode = shown == 0 ? 0 : kUsageError;
        return std::nullopt;
    }
    if (!server.empty()) {
        std::string h;
        int p = 0;
        SplitHostPort(server, &h, &p);
        cl.ServerHost = h;
        cl.ServerPort = p;
    }
    if (!web.empty()) {
        std::string h;
        int p = 0;
        SplitHostPort(web, &h, &p);
        cl.WebHost = h;
        cl.WebPort = p;
    }
    if (!envelope.empty()) {
        std::string h;
        int p = 0;
        SplitHostPort(envelope, &h, &p);
        cl.EnvelopeHost = h;
        cl.EnvelopePort = p;
    }
    if (!graph.empty()) cl.GraphBase = graph;
    if (!topup.empty()) cl.TopUpBase = topup;
    if (silence > 0) cl.SilenceLimit = silence;
    if (!lang.empty()) cl.Language = lang;
    if (!renderer.empty()) cl.Renderer = renderer;
    if (width > 0) cl.Width = width;
    if (height > 0) cl.Height = height;
    cl.ReplayMax = speed == "max";
    if (!cl.Record.empty() && !cl.Replay.empty()) {
        std::cerr << "--record and --replay cannot be used together\n";
        *exitCode = kUsageError;
        return std::nullopt;
    }
    *exitCode = 0;
    return cl;
}

} // namespace App
