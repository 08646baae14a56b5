// harlowpine-devserver: the local stand-in for the first server and the eleven
// game servers. Prints its ports on stdout, then "ready"; takes control words on
// stdin (see DevControl.h).

#include "DevControl.h"
#include "DevLog.h"
#include "DevServer.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdlib>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// The client's settings file: the installed one beside this program
// (bin/../share/harlowpine/assets), the checkout's for a build-tree program.
std::string DefaultSettingsFile() {
    namespace fs = std::filesystem;
    // The error-code overloads are used so that a failed lookup throws nothing: an unreadable link
    // or a missing file just moves on to the next choice.
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // The path is taken from the program's own location, not the working directory. The ".."
        // is folded as text only, so /usr/bin/../share/harlowpine/assets/settings.toml becomes
        // /usr/share/harlowpine/assets/settings.toml.
        const fs::path installed =
            (exe.parent_path() / HP_DEVSERVER_ASSETS_FROM_BIN / "settings.toml").lexically_normal();
        if (fs::is_regular_file(installed, ec)) return installed.string();
    }
#ifdef HP_DEVSERVER_SETTINGS
    // Set at build time and returned without looking for the file; a bad path shows up later, when
    // main reads the cipher values.
    return HP_DEVSERVER_SETTINGS;
#else
    // Relative, so this last choice depends on the directory the server is started from.
    return "assets/settings.toml";
#endif
}

// Writes beside the target and renames, so a reader sees either no file or all of it.
bool WritePortsFile(const std::string& path, const std::vector<std::string>& lines) {
    // The temporary file sits in the target's own directory, which keeps the rename within one
    // file system. The process id keeps two servers writing to the same target from sharing it.
    const std::string temp = path + ".tmp." + std::to_string(::getpid());
    {
        // A failed open is not tested here: the stream then ignores the writes below and the check
        // after the flush catches it.
        std::ofstream out(temp, std::ios::trunc);
        for (const auto& line : lines)
            out << line << '\n';
        // Flushed before the check, because a full disk may only show once the buffered lines are
        // really written. The enclosing block then closes the file before it is renamed.
        out.flush();
        if (!out) {
            DevLog()->error("cannot write {}", temp);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        DevLog()->error("cannot rename {} to {}: {}", temp, path, ec.message());
        // The reason has been logged by now, so ec can be reused and a failed removal is ignored.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

// The ports of an earlier run ("first P", "game1 P" ... "game11 P", "http P", "web P", "envelope P").
bool ReadPortsFile(const std::string& path, DevServerConfig& config) {
    // Fills the ports in config from name and number pairs. On false, config may be partly
    // changed, so the caller must not go on with it.
    std::ifstream in(path);
    if (!in) {
        DevLog()->error("cannot read {}", path);
        return false;
    }
    int found = 0;
    std::string name;
    int port = 0;
    while (in >> name) {
        // The list ends at "ready" or at the first name without a number. The optional graph-host
        // line does no harm, since main writes it after the port lines.
        if (name == "ready" || !(in >> port)) break;
        if (name == "first") {
            config.FirstPort = port;
        } else if (name == "http") {
            config.HttpPort = port;
        } else if (name == "web") {
            config.WebPort = port;
        } else if (name == "envelope") {
            config.EnvelopePort = port;
        } else if (name.starts_with("game")) {
            // "game11" gives 11. A name with no number after "game" gives 0, which the range check
            // turns away, so the array index below stays within bounds.
            const int n = std::atoi(name.c_str() + 4);
            if (n < 1 || n > DevServer::GameServerCount) continue;
            // Names count from 1 and the array from 0: game1 goes to index 0.
            config.GamePorts[static_cast<size_t>(n - 1)] = port;
        } else {
            continue;
        }
        // Reached only for a port that was stored; unknown names and game numbers out of range
        // have jumped past it.
        ++found;
    }
    config.ReusedPorts = true;
    // The 4 are first, http, web and envelope. With eleven game servers a full file has 15, and a
    // shorter list is refused rather than mixing old ports with defaults.
    if (found != DevServer::GameServerCount + 4) {
        DevLog()->error("{} lists {} of the {} ports", path, found, DevServer::GameServerCount + 4);
        return false;
    }
    // Overrides what main worked out from --port and --free-ports, so this function has to run
    // after that assignment.
    config.EphemeralGamePorts = false;
    return true;
}

// Runs on its own detached thread for as long as stdin gives lines. A rejected line is logged and
// the loop goes on; only a quit or the end of input ends it.
void ReadControlLines(DevServer& server) {
    DevControl control(server);
    std::string line;
    // End of input (stdin may be /dev/null) leaves the server running.
    while (std::getline(std::cin, line)) {
        const DevControl::Result result = control.Apply(line);
        if (result == DevControl::Result::Rejected) DevLog()->warn("control: {}", control.Error());
        // Quit does not stop the server from this thread. It sends the process SIGTERM, which is
        // blocked in every thread and so waits for sigwait in main, giving one shutdown path for
        // quit, Ctrl-C and kill.
        if (result == DevControl::Result::Quit) {
            ::kill(::getpid(), SIGTERM);
            return;
        }
    }
}

} // namespace

// An exception that escapes ends the server through std::terminate, which prints it.
int main(int argc, char** argv) { // NOLINT(bugprone-exception-escape)
    // The order below matters: parse the options, derive the rest of config from them, block the
    // signals, start the server, publish the ports, start the control reader, then wait for a
    // signal.
    CLI::App app{"harlowpine development server: first server and eleven game servers"};
    DevServerConfig config;
    std::string portsFile;
    app.add_option("--host", config.Host, "address to listen on")->capture_default_str();
    app.add_option("--port", config.FirstPort,
                   "port of the first server; 0 picks free ports for every server")
        ->capture_default_str()
        ->check(CLI::Range(0, 65535));
    bool freePorts = false;
    app.add_flag("--free-ports", freePorts,
                 "with a fixed --port, the game servers and the other listeners still take free ports");
    app.add_option("--min-version", config.MinVersion, "oldest client version accepted")
        ->capture_default_str();
    app.add_option("--ports-file", portsFile, "also write the port lines to this file");
    app.add_option("--advertise-host", config.AdvertiseHost,
                   "host written into the addresses given to clients (default: --host)");
    app.add_option("--art-base-url", config.ArtBaseUrl,
                   "base of the artwork addresses, e.g. http://127.0.0.1:8080 (default: built-in artwork)");
    // Capped at half the 64-bit maximum, so an account can gain as much again as it started with
    // before the sum overflows.
    app.add_option("--starting-chips", config.StartingChips, "chips of a new account")
        ->capture_default_str()
        ->check(CLI::Range(std::int64_t{0}, std::numeric_limits<std::int64_t>::max() / 2));
    app.add_option("--welcome-chips", config.WelcomeChips, "free chips granted at an account's first sign-in")
        ->capture_default_str()
        ->check(CLI::Range(std::int64_t{0}, std::int64_t{std::numeric_limits<std::int32_t>::max()}));
    app.add_option("--starting-level", config.StartingLevel, "level of a new account")
        ->capture_default_str()
        ->check(CLI::Range(1, 999));
    // Held in seconds as a fraction and turned into whole milliseconds after parsing.
    double pingSeconds = 10;
    app.add_option("--ping-interval", pingSeconds, "seconds between the servers' PING to each client")
        ->capture_default_str()
        ->check(CLI::Range(0.05, 3600.0));
    app.add_option("--http-port", config.HttpPort, "port of the picture and /me stand-in (0 with --port 0)")
        ->capture_default_str()
        ->check(CLI::Range(0, 65535));
    app.add_option("--fb-id", config.FbId, "id that the Facebook stand-in's /me reports")
        ->capture_default_str();
    app.add_option("--fb-name", config.FbName, "name that the Facebook stand-in's /me reports")
        ->capture_default_str();
    bool printGraphHost = false;
    app.add_flag(
        "--graph-host", printGraphHost,
        "also print \"graph-host HOST:PORT\", the client's GraphHost for the stand-in (GraphScheme http)");
    app.add_flag("--deal", config.Dealing.Deal,
                 "deal hands at every table where a player sits with at least one other (bots play too)");
    app.add_option("--gm", config.GameMasters,
                   "account id whose game-master requests are answered (may be given more than once)");
    app.add_option("--seed", config.Dealing.Seed,
                   "seed of the shuffles, the bots' play and the red-envelope prizes; the same seed deals "
                   "the same hands")
        ->capture_default_str();
    app.add_option("--think", config.Dealing.Think, "seconds a bot thinks before it acts")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 60.0));
    app.add_option("--hand-pause", config.Dealing.HandPause, "seconds between the end of a hand and the next")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 600.0));
    app.add_flag("--quiet-bots", config.Dealing.QuietBots,
                 "the bots at a dealing table never chat, make emotions or stickers, or send gifts");
    app.add_option("--web-port", config.WebPort, "port of the web service (free port with --port 0)")
        ->capture_default_str()
        ->check(CLI::Range(0, 65535));
    // Worked out before parsing, so the help text shows the path found and --settings can still
    // replace it.
    std::string settingsFile = DefaultSettingsFile();
    app.add_option("--settings", settingsFile,
                   "the client's settings file, whose [cipher] the bonus requests are deciphered with")
        ->capture_default_str();
    std::vector<std::string> bonuses;
    // The check runs on each value while parsing, so the loop that fills config.Web.Bonuses can
    // split and convert without testing again.
    app.add_option("--bonus", bonuses, "a bonus code and the chips it credits, once per account (repeatable)")
        ->type_name("CODE=AMOUNT")
        ->check([](const std::string& s) {
            const auto eq = s.find('=');
            std::int64_t amount = 0;
            const char* end = s.data() + s.size();
            // find_first_of gives npos, the largest value, when there is no such character, so a
            // plain code passes. Only characters before the "=" count here; the amount has its own
            // check.
            if (eq == std::string::npos || eq == 0 || s.find_first_of("# \t") < eq)
                return std::string("expected CODE=AMOUNT (a code without \"#\" or spaces)");
            // from_chars takes no leading space or plus sign and stops at the first character that
            // is not a digit. "GIFT=500x" therefore leaves ptr short of end and is refused, as is
            // an amount too large for 64 bits.
            const auto [ptr, ec] = std::from_chars(s.data() + eq + 1, end, amount);
            if (ec != std::errc{} || ptr != end || amount <= 0)
                return std::string("the amount must be above 0");
            // To CLI11 an empty string means the value is accepted; other text is the error shown.
            return std::string();
        });
    app.add_option("--google-play", config.Web.GooglePlayEnable, "GooglePlayEnable the web service reports")
        ->capture_default_str()
        ->check(CLI::Range(0, 1000));
    // Four characters from the start, so the indexing after the parse is within bounds even when
    // the option is not given.
    std::string easy2pay = "0000";
    app.add_option("--easy2pay", easy2pay, "the carrier flags it reports: Ready, AIS, TRUE, DTAC as four 0/1")
        ->capture_default_str()
        ->check([](const std::string& s) {
            return s.size() == 4 && s.find_first_not_of("01") == std::string::npos
                       ? std::string()
                       : std::string("expected four digits 0 or 1");
        });
    app.add_option("--app-store", config.Web.AppStoreEnable, "AppStoreEnable the web service reports")
        ->capture_default_str()
        ->check(CLI::Range(0, 1000));
    app.add_flag("--shop", config.Shop, "tell signed-in players to show the shop icon (SHOPVISIBLE#1#)");
    app.add_flag("--topup-closed", config.TopUpClosed,
                 "the top-up status pages answer \"0\" (channel closed) instead of \"1\"");
    app.add_option("--envelope-port", config.EnvelopePort,
                   "port of the red-envelope server (free port with --port 0)")
        ->capture_default_str()
        ->check(CLI::Range(0, 65535));
    std::string envelopeDraws = "3,2,1";
    app.add_option("--envelope-draws", envelopeDraws,
                   "draws of a new account in the red-envelope classes 50,90,100,150,300,500,1000 "
                   "(up to seven counts; 0 gives none)")
        ->capture_default_str()
        ->check([](const std::string& text) {
            std::string error;
            // Tried on a throwaway settings object, only to validate the text; the real one is
            // filled after parsing.
            return DevEnvelopeSettings{}.ReadDraws(text, &error) ? std::string() : error;
        });
    app.add_flag("--art-theme", config.ArtTheme,
                 "the HTTP stand-in serves an operator theme for the ten artwork slots, and the "
                 "player information points at it");
    app.add_option("--web-client", config.WebClientDir,
                   "the web client's build folder (harlowpine.html, .js, .wasm, .data), served by the HTTP "
                   "stand-in at its top: http://HOST:HTTP-PORT/harlowpine.html")
        ->check(CLI::ExistingDirectory);
    std::string reusePorts;
    app.add_option("--reuse-ports", reusePorts,
                   "listen on the ports of an earlier run, as its --ports-file lists them (a restart)");
    // Returns from main on --help or a bad option, before any thread, socket or file has been
    // made.
    CLI11_PARSE(app, argc, argv);
    for (const auto& bonus : bonuses) {
        const auto eq = bonus.find('=');
        // A code given twice keeps its last amount: GIFT=500 then GIFT=800 credits 800.
        config.Web.Bonuses[bonus.substr(0, eq)] = std::stoll(bonus.substr(eq + 1));
    }
    // The position decides the flag: "1010" turns on Ready and TRUE and leaves AIS and DTAC off.
    config.Web.Easy2PayReady = easy2pay[0] == '1';
    config.Web.Easy2PayAIS = easy2pay[1] == '1';
    config.Web.Easy2PayTRUE = easy2pay[2] == '1';
    config.Web.Easy2PayDTAC = easy2pay[3] == '1';
    // Only a warning, because everything but the bonus requests works without the cipher values.
    if (std::string error; !config.Web.ReadCipher(settingsFile, &error))
        DevLog()->warn("web service: {}; bonus requests will not decipher", error);
    // No error text is asked for: the option's check has already passed this string, or it is the
    // default.
    config.Envelope.ReadDraws(envelopeDraws, nullptr);
    config.Envelope.Seed = config.Dealing.Seed;
    // The fraction of a millisecond is cut off: 2.5 s gives 2500 ms and 0.0625 s gives 62 ms. The
    // option's lower limit of 0.05 s keeps the result from reaching 0.
    config.PingInterval = std::chrono::milliseconds(static_cast<long long>(pingSeconds * 1000));
    config.EphemeralGamePorts = config.FirstPort == 0 || freePorts;
    // Last of the configuration steps, so the ports of the earlier run win over --port and the
    // other port options.
    if (!reusePorts.empty() && !ReadPortsFile(reusePorts, config)) return 1;

    // Signals are taken by sigwait below; every thread started from here on inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A signal that arrives while the server is still starting stays pending and is taken by
    // sigwait later, instead of killing the process halfway.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection or pipe whose reader has gone then returns an error instead of
    // ending the process.
    std::signal(SIGPIPE, SIG_IGN);

    DevServer server;
    if (!server.Start(config)) return 1;

    // Asked for after Start, because a port requested as 0 is known only once its listener is
    // bound.
    std::vector<std::string> lines = server.PortLines();
    if (printGraphHost) {
        const std::string& host = config.AdvertiseHost.empty() ? config.Host : config.AdvertiseHost;
        // A colon in the host means an IPv6 address, which needs brackets to set it apart from the
        // port: "::1" with port 8080 becomes "[::1]:8080".
        const bool v6 = host.find(':') != std::string::npos;
        lines.push_back("graph-host " + (v6 ? "[" + host + "]" : host) + ":" +
                        std::to_string(server.HttpPort()));
    }
    lines.push_back("ready");
    // The file comes first, so whoever sees "ready" on stdout finds the file complete.
    if (!portsFile.empty() && !WritePortsFile(portsFile, lines)) {
        // The server is already running here, so it is stopped before main returns.
        server.Stop();
        return 1;
    }
    for (const auto& line : lines)
        std::cout << line << '\n';
    // Output to a pipe is buffered in blocks, so without the flush a script waiting for "ready"
    // could wait forever.
    std::cout.flush();

    // Detached because a thread blocked reading stdin cannot be joined. It holds a reference to
    // server, a local of main, so main must not return normally from here on.
    std::thread(ReadControlLines, std::ref(server)).detach();

    int signal = 0;
    // Returns for SIGINT or SIGTERM, whether sent from outside or by the control reader's quit.
    // Both stay blocked in this thread afterwards, so a second Ctrl-C does not cut the stop short.
    sigwait(&stopSignals, &signal);
    DevLog()->info("stopping");
    // A stop that had to be forced has said why in the log; the exit status tells too.
    const bool clean = server.Stop();
    // The control reader may still be blocked on stdin; end without running it down.
    std::cout.flush();
    // Ends the process without running destructors, so server is never destroyed under the control
    // reader. It need not flush the streams either, hence the flush just before.
    std::_Exit(clean ? 0 : 1);
}
