/*
 * Turns argv into a CommandLine, and moves the options a session recording keeps to and from key
 * and value text. Parse walks argv against a table of rules whose closures store each value, some
 * straight into the result and some into locals that fill the optional members once the whole line
 * has been accepted. An option that was not given so stays unset, and Shell can tell it from a
 * chosen value. RecordedOptions and TakeRecordedOptions work from one shared table, so a row added
 * there is both written and read back.
 */
#include "app/shell/CommandLine.h"
#include "platform/session/SessionPlayer.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <iostream>

namespace App {
namespace {
// Ties a recording's key to a member of CommandLine. Each row sets one of the two member pointers
// and leaves the other null, and both loops test the pointer before using it.
struct RecordedOption {
    const char* Key;
    std::optional<std::string> CommandLine::*Text;
    std::optional<int> CommandLine::*Number;
};
// The keys are stored in recordings: after a rename, the value in an existing recording is no
// longer found and is passed over. The plain bools have no row and are handled by hand.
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
        // The first test asks whether the row is a text one, the second whether the option holds a
        // value; an unset option leaves no pair behind.
        if (f.Text && (this->*f.Text)) kept.emplace_back(f.Key, *(this->*f.Text));
        if (f.Number && (this->*f.Number)) kept.emplace_back(f.Key, std::to_string(*(this->*f.Number)));
    }
    if (GameMaster) kept.emplace_back("gm", "1");
    // Written as 1 or 0 in either case. TakeRecordedOptions does not read it, so a replay keeps
    // its own choice of window.
    kept.emplace_back("headless", Headless ? "1" : "0");
    return kept;
}

// A recorded value replaces one given on the replay's own command line; a key the recording lacks
// leaves the member alone. The rows are stored as they are read, so after a false return the
// earlier ones have already changed. The error pointer must not be null.
bool CommandLine::TakeRecordedOptions(const Platform::SessionPlayer& recording, std::string* error) {
    for (const auto& f : kRecordedOptions) {
        if (!recording.HasMeta(f.Key)) continue;
        const std::string v = recording.Meta(f.Key);
        if (f.Text) this->*f.Text = v;
        if (!f.Number) continue;
        int n = 0;
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // The conversion stops at the first character it cannot use, so the end is checked too:
        // "80x" reads as 80 but stops before the x and is refused. Empty text and overflow come
        // back in ec.
        if (ec != std::errc() || end != v.data() + v.size()) {
            *error = std::string("the recording's option ") + f.Key + " is not a number: " + v;
            return false;
        }
        this->*f.Number = n;
    }
    // Assigned whatever the command line said, so --gm beside --replay gives way to the recording.
    GameMaster = recording.Meta("gm") == "1";
    return true;
}

// The outputs are written only after the last check, so a malformed address leaves both as they
// were.
bool CommandLine::SplitHostPort(const std::string& text, std::string* host, int* port) {
    // The last colon is the one before the port, which lets an IPv6 host keep its own:
    // "[::1]:8080" splits into "[::1]" and "8080", and the brackets then come off.
    const size_t colon = text.rfind(':');
    // Refuses text without a colon, without a host (":80") or without a port ("host:").
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
    std::string h = text.substr(0, colon);
    if (h.size() >= 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
    // The host can still be empty here, from "[]". The slash catches a whole URL given where only
    // HOST:PORT belongs.
    if (h.empty() || h.find_first_of(" \t/") != std::string::npos) return false;
    const std::string p = text.substr(colon + 1);
    // Five digits at most keep the number within an int, so stoi cannot throw; digits alone also
    // rule out a sign.
    if (p.size() > 5 || p.find_first_not_of("0123456789") != std::string::npos) return false;
    const int v = std::stoi(p);
    // Stops what five digits still allow: 0, and 65536 to 99999.
    if (v < 1 || v > 65535) return false;
    *host = h;
    *port = v;
    return true;
}

namespace {

// One option of the command line: its name, the word for its value in the
// help (none for a flag), its help (none: left out of the help) and what
// takes its value (an error, or empty when the value is good).
struct OptionRule {
    const char* Name;
    // Parse also goes by this: null means the option takes no value and refuses one.
    const char* Value;
    const char* Help;
    std::function<std::string(const std::string&)> Take;
    bool Repeats = false;     // may be given more than once
    bool NeedsReplay = false; // only with --replay
};

// Only judges the text and drops the parts; Parse splits the accepted text again when it fills the
// members.
std::string HostPortCheck(const std::string& s) {
    std::string h;
    int p = 0;
    return CommandLine::SplitHostPort(s, &h, &p) ? std::string() : std::string("expected HOST:PORT");
}

// A search from position 0 backwards can match only at the start, so each rfind is a prefix test.
std::string WebBaseCheck(const std::string& s) {
    return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0
               ? std::string()
               : std::string("expected http://HOST[:PORT]");
}

// A whole decimal number in [low, high] into *out.
std::function<std::string(const std::string&)> TakeNumberIn(int low, int high, int* out) {
    // The closure keeps the bare pointer, so the target has to outlive the rule; it is written
    // only when the number is accepted.
    return [low, high, out](const std::string& s) {
        int v = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // Three ways to fail besides the range: overflow sets ec, "12x" leaves end short of the
        // text's end, and empty text has no number at all.
        if (ec != std::errc() || end != s.data() + s.size() || s.empty() || v < low || v > high)
            return "Value " + s + " not in range " + std::to_string(low) + " to " + std::to_string(high);
        *out = v;
        return std::string();
    };
}

// The match is exact, case included. A miss names the choices, as in "fr not in {th,en}".
std::function<std::string(const std::string&)> TakeOneOf(std::vector<std::string> words, std::string* out) {
    return [words = std::move(words), out](const std::string& s) {
        for (const auto& w : words)
            if (s == w) {
                *out = s;
                return std::string();
            }
        std::string list;
        for (const auto& w : words)
            list += (list.empty() ? "" : ",") + w;
        return s + " not in {" + list + "}";
    };
}

// An empty string from the check means the text is good; only then is it stored.
std::function<std::string(const std::string&)> TakeChecked(std::string (*check)(const std::string&),
                                                           std::string* out) {
    return [check, out](const std::string& s) {
        std::string error = check(s);
        if (error.empty()) *out = s;
        return error;
    };
}

// Takes empty text too. Where Parse later tests a member with empty(), "--replay=" therefore
// counts as no replay.
std::function<std::string(const std::string&)> TakeText(std::string* out) {
    return [out](const std::string& s) {
        *out = s;
        return std::string();
    };
}

// The argument is ignored: Parse refuses a value for a flag and passes an empty string.
std::function<std::string(const std::string&)> TakeFlag(bool* out) {
    return [out](const std::string&) {
        *out = true;
        return std::string();
    };
}

// The first character that is not a digit must be the first colon, with something on both sides.
// "120:out.png" passes, "12a:out.png" does not, and the path may hold further colons.
std::string ReplayShotCheck(const std::string& s) {
    const size_t colon = s.find(':');
    return colon != std::string::npos && colon > 0 && colon + 1 < s.size() &&
                   s.find_first_not_of("0123456789") == colon
               ? std::string()
               : std::string("expected FRAME:PATH");
}

// The pieces are joined at compile time, so HP_VERSION has to be a string literal.
constexpr const char* kHelpAbout = "harlowpine " HP_VERSION ": the card game client";
constexpr const char* kHelpExitStatuses =
    "Exit status: 0 done; 1 a failure while running (no display for a window, a service that could not "
    "start); 2 a usage error (an unknown option, a bad address, an unreadable script or recording, a script "
    "command that failed); 3 a strict replay that differed.";

void PrintOptionsHelp(const char* program, const std::vector<OptionRule>& rules) {
    std::cout << kHelpAbout << "\nUsage: " << program << " [OPTIONS]\n\nOptions:\n";
    auto line = [](std::string left, const char* help) {
        left = "  " + left;
        // The help text starts at column 30. "--lang TEXT:{th,en}" is 21 characters with its
        // indent and gets 9 spaces; a left side of 30 or more takes a line of its own.
        if (left.size() >= 30) {
            std::cout << left << "\n" << std::string(30, ' ') << help << "\n";
        } else {
            std::cout << left << std::string(30 - left.size(), ' ') << help << "\n";
        }
    };
    // These two have no rule, since Parse answers them before it looks in the table, so their
    // lines are written by hand.
    line("-h,--help", "Print this help message and exit");
    line("--version", "print the version and exit");
    for (const auto& rule : rules) {
        // An option without help text is still parsed, just not listed.
        if (!rule.Help) continue;
        std::string left = rule.Name;
        if (rule.Value) left += std::string(" ") + rule.Value;
        if (rule.Repeats) left += " ...";
        if (rule.NeedsReplay) left += " Needs: --replay";
        line(left, rule.Help);
    }
    std::cout << "\n\n" << kHelpExitStatuses << "\n";
}

} // namespace

// A parser of its own rather than a library's: the options are few and
// plain, and a command-line library's templates cost more to compile than the
// rest of the shell.
std::optional<CommandLine> CommandLine::Parse(int argc, const char* const* argv, int* exitCode) {
    // The rules below hold pointers into this object and the locals after it, so these are
    // declared first and must stay in place until parsing ends.
    CommandLine cl;
    std::string server, web, envelope, graph, topup, lang, renderer;
    // Zero can stand for "not given" because each of the three ranges starts above it.
    int width = 0, height = 0, silence = 0;
    std::string speed = "real";
    const std::vector<OptionRule> rules = {
        {"--server", "TEXT", "first game server, HOST:PORT (overrides the settings)",
         TakeChecked(HostPortCheck, &server)},
        {"--web", "TEXT",
         "web service (rankings, bonus codes, store flags), HOST:PORT; both the live and the test address "
         "(overrides the settings)",
         TakeChecked(HostPortCheck, &web)},
        {"--envelope", "TEXT", "red-envelope server, HOST:PORT (overrides the settings)",
         TakeChecked(HostPortCheck, &envelope)},
        {"--graph", "TEXT",
         "picture and profile service, e.g. http://127.0.0.1:8080 (overrides the settings)",
         TakeChecked(WebBaseCheck, &graph)},
        {"--topup", "TEXT",
         "payment page and channel status host, e.g. http://127.0.0.1:8080 (overrides the settings)",
         TakeChecked(WebBaseCheck, &topup)},
        {"--silence-limit", "INT:INT in [1 - 3600]",
         "seconds without a word from the game server before the player is signed out (overrides the "
         "settings; 90 by default)",
         TakeNumberIn(1, 3600, &silence)},
        {"--headless", nullptr, "run without a window (offscreen video, no sound)", TakeFlag(&cl.Headless)},
        {"--gm", nullptr, "show the game master's tools at the table (the account must be one)",
         TakeFlag(&cl.GameMaster)},
        {"--script", "TEXT", "automation script to run, a file or - for standard input",
         TakeText(&cl.Script)},
        {"--lang", "TEXT:{th,en}", "display language", TakeOneOf({"th", "en"}, &lang)},
        {"--width", "INT:INT in [320 - 7680]",
         "window width in pixels (1280 by default, more on a high-density display)",
         TakeNumberIn(320, 7680, &width)},
        {"--height", "INT:INT in [180 - 4320]",
         "window height in pixels (720 by default, more on a high-density display)",
         TakeNumberIn(180, 4320, &height)},
        {"--renderer", "TEXT:{software,accelerated}",
         "how to draw: software (SDL's renderer on the CPU, only what changed is presented) or accelerated "
         "(the GPU); chosen at start by default",
         TakeOneOf({"software", "accelerated"}, &renderer)},
        {"--log", "TEXT", "also write the log to this file", TakeText(&cl.LogFile)},
        {"--art-sheet", "TEXT", nullptr, TakeText(&cl.ArtSheet)},
        {"--write-icons", "TEXT", nullptr, TakeText(&cl.IconDir)},
        {"--icon-name", "TEXT", nullptr, TakeText(&cl.IconName)},
        {"--record", "TEXT", "record the session into this file (for a bug report)", TakeText(&cl.Record)},
        {"--record-limit", "INT:INT in [1 - 1048576]",
         "largest recording in megabytes; recording stops there",
         TakeNumberIn(1, 1 << 20, &cl.RecordLimitMb)},
        {"--replay", "TEXT", "replay a recorded session (no network, no input)", TakeText(&cl.Replay)},
        {"--replay-strict", nullptr, "end the replay with status 3 at the first difference",
         TakeFlag(&cl.ReplayStrict), false, true},
        {"--replay-speed", "TEXT:{real,max}", "real (in the window) or max (headless, as fast as it goes)",
         TakeOneOf({"real", "max"}, &speed), false, true},
        {"--replay-shot", "TEXT", "screenshot at a frame of the replay, FRAME:PATH",
         [&cl](const std::string& s) {
             // Has a closure of its own because the option may repeat: each good value is added to
             // the list, in the order given.
             std::string error = ReplayShotCheck(s);
             if (error.empty()) cl.ReplayShots.push_back(s);
             return error;
         },
         true, true},
        {"--replay-shots", "TEXT", "take the recording's own screenshots again, into this folder",
         TakeText(&cl.ReplayShotDir), false, true},
    };
    // The nullopt it returns converts to Parse's result, so one return statement prints the
    // message, sets the status and leaves.
    auto usageError = [exitCode](const std::string& what) {
        std::cerr << what << "\nRun with --help for more information.\n";
        *exitCode = kUsageError;
        return std::nullopt;
    };
    // Points into the rules, which do not change after they are built; the same address twice
    // means the same option twice.
    std::vector<const OptionRule*> given;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Acts as soon as it is reached: a mistake before it is reported instead, and one after it
        // is not seen.
        if (arg == "-h" || arg == "--help") {
            PrintOptionsHelp(argc > 0 ? argv[0] : "harlowpine", rules);
            *exitCode = 0;
            return std::nullopt;
        }
        if (arg == "--version") {
            std::cout << "harlowpine " HP_VERSION "\n";
            *exitCode = 0;
            return std::nullopt;
        }
        const size_t equals = arg.find('=');
        // With no equals sign, substr takes the whole argument. "--width=800" gives the name
        // "--width", and an argument without two leading dashes gets an empty name, which matches
        // no rule.
        const std::string name = arg.rfind("--", 0) == 0 ? arg.substr(0, equals) : std::string();
        const OptionRule* rule = nullptr;
        for (const auto& s : rules)
            if (name == s.Name) rule = &s;
        if (!rule) return usageError("The following argument was not expected: " + arg);
        if (!rule->Repeats && std::find(given.begin(), given.end(), rule) != given.end())
            return usageError(name + ": At Most 1 required but received 2");
        given.push_back(rule);
        std::string value;
        if (!rule->Value) {
            if (equals != std::string::npos) return usageError(name + ": takes no value");
        } else if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < argc && (std::string(argv[i + 1]) == "-" || argv[i + 1][0] != '-')) {
            // The increment keeps the loop from reading the value as an option. A following
            // argument that starts with a dash is not taken, except "-" alone, which means
            // standard input for --script; other such values need the form --log=-name.
            value = argv[++i];
        } else {
            return usageError(name + ": 1 required " + rule->Value + " missing");
        }
        if (std::string error = rule->Take(value); !error.empty()) return usageError(name + ": " + error);
    }
    // Checked after the loop so that --replay may stand before or after the options that need it.
    for (const auto* rule : given)
        if (rule->NeedsReplay && cl.Replay.empty())
            return usageError(std::string(rule->Name) + " requires --replay");
    if (!server.empty()) {
        std::string h;
        int p = 0;
        // The result needs no test: HostPortCheck accepted this same text during the loop. Host
        // and port are so set together or not at all.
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
    // Shell::Start takes the recording branch whenever Record is set, so with both given the
    // replay would be ignored.
    if (!cl.Record.empty() && !cl.Replay.empty()) {
        std::cerr << "--record and --replay cannot be used together\n";
        *exitCode = kUsageError;
        return std::nullopt;
    }
    *exitCode = 0;
    return cl;
}

} // namespace App
