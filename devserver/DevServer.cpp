/*
 * Runs the development server's listeners, timers and sessions on one background thread and lets
 * other threads control it. Start opens the listeners, builds the hub and the HTTP side, arms the
 * first handlers and then launches the thread; Stop has that thread shut everything down and then
 * waits for it. Control calls that touch the game or the sessions are posted to the network thread
 * through RunOnNetwork, so game logic needs no locks of its own against them. mLifetime guards
 * mNetwork: Start and Stop take it exclusively, the other calls share it, so the network cannot be
 * torn down under a call in progress.
 */
#include "DevServer.h"

#include "DevHttp.h"
#include "DevHttpSession.h"
#include "DevHub.h"
#include "DevLog.h"
#include "DevSession.h"

#include <utility> // before Asio under C++20

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

namespace net = boost::asio;
using tcp = net::ip::tcp;

struct DevServer::Network {
    // The hub outlives the io_context: sessions still owned by pending handlers
    // unregister from it while the io_context is destroyed.
    std::unique_ptr<DevHub> Hub;
    // Declared before the acceptors and timers because they are built on it; members are destroyed
    // in reverse order, so those go first.
    net::io_context Io;
    // Index 0 is the first server and 1 to GameServerCount are the game servers; Ports uses the
    // same index.
    std::array<std::unique_ptr<tcp::acceptor>, GameServerCount + 1> Acceptors;
    std::array<int, GameServerCount + 1> Ports{};
    std::unique_ptr<DevHttp> Http;
    std::unique_ptr<tcp::acceptor> HttpAcceptor;
    int HttpPort = 0;
    std::unique_ptr<tcp::acceptor> WebAcceptor;
    int WebPort = 0;
    std::unique_ptr<tcp::acceptor> EnvelopeAcceptor;
    int EnvelopePort = 0;
    // Weak, so the list does not keep a finished session alive. HTTP sessions are tracked here
    // because Shutdown has to close them separately from the hub's sessions.
    std::vector<std::weak_ptr<DevHttpSession>> HttpSessions;
    net::steady_timer PingTimer{Io};
    net::steady_timer TableTimer{Io};
    // Zero point of the tables' clock; a new Start makes a new Network and so begins again at
    // zero.
    std::chrono::steady_clock::time_point Started = std::chrono::steady_clock::now();
    std::chrono::milliseconds PingInterval{10000};
    std::thread Thread;
    // Ready once the network thread's loop has returned.
    std::promise<void> Exited;
    // Has to follow Exited, whose future can be fetched just once. Keeping it as a member allows
    // several waits on the same exit.
    std::future<void> ExitedFuture = Exited.get_future();

    // Every handler asks this first: once the stop has begun nothing is started
    // again. A cancel only reaches a wait still pending; a handler that had
    // already been queued runs with success and must not arm its timer again.
    bool Stopping() const { return Hub->IsStopping(); }

    // Keeps one accept pending per server: the handler arms the next one itself. An ordinary error
    // is logged and accepting goes on, while an abort or a closed acceptor ends the chain. The
    // handler holds a plain pointer to Network, which therefore has to outlive the loop.
    void Accept(int server) {
        Acceptors[server]->async_accept([this, server](boost::system::error_code ec, tcp::socket socket) {
            if (Stopping() || ec == net::error::operation_aborted || !Acceptors[server]->is_open()) return;
            if (ec) {
                DevLog()->warn("[{}] accept failed: {}", DevGame::ServerName(server), ec.message());
            } else {
                // No reference is kept here; the session lives on through its own pending
                // handlers.
                std::make_shared<DevSession>(std::move(socket), server, *Hub)->Start();
            }
            Accept(server);
        });
    }

    // Same chain as Accept, but the sessions carry DevHub::WebServer in place of a server index.
    void AcceptWeb() {
        WebAcceptor->async_accept([this](boost::system::error_code ec, tcp::socket socket) {
            if (Stopping() || ec == net::error::operation_aborted || !WebAcceptor->is_open()) return;
            if (ec) {
                DevLog()->warn("[web] accept failed: {}", ec.message());
            } else {
                std::make_shared<DevSession>(std::move(socket), DevHub::WebServer, *Hub)->Start();
            }
            AcceptWeb();
        });
    }

    void AcceptEnvelope() {
        EnvelopeAcceptor->async_accept([this](boost::system::error_code ec, tcp::socket socket) {
            if (Stopping() || ec == net::error::operation_aborted || !EnvelopeAcceptor->is_open()) return;
            if (ec) {
                DevLog()->warn("[envelope] accept failed: {}", ec.message());
            } else {
                std::make_shared<DevSession>(std::move(socket), DevHub::EnvelopeServer, *Hub)->Start();
            }
            AcceptEnvelope();
        });
    }

    void AcceptHttp() {
        HttpAcceptor->async_accept([this](boost::system::error_code ec, tcp::socket socket) {
            if (Stopping() || ec == net::error::operation_aborted || !HttpAcceptor->is_open()) return;
            if (ec) {
                DevLog()->warn("[http] accept failed: {}", ec.message());
            } else {
                // Clearing out finished sessions at each accept keeps the list from growing with
                // every request served.
                std::erase_if(HttpSessions, [](const auto& weak) { return weak.expired(); });
                auto session = std::make_shared<DevHttpSession>(std::move(socket), *Http);
                HttpSessions.push_back(session);
                session->Start();
            }
            AcceptHttp();
        });
    }

    void SchedulePing() {
        PingTimer.expires_after(PingInterval);
        PingTimer.async_wait([this](boost::system::error_code ec) {
            if (ec || Stopping()) return;
            // Silence skips the tick but leaves the timer running, so pings resume at the next
            // interval once it ends.
            if (!Hub->IsSilent()) Hub->Game().OnPingTick();
            SchedulePing();
        });
    }

    // The tables' clock: seconds since the start, twenty times a second.
    void ScheduleTables() {
        TableTimer.expires_after(std::chrono::milliseconds(50));
        TableTimer.async_wait([this](boost::system::error_code ec) {
            if (ec || Stopping()) return;
            // Measured from Started instead of adding up 50 ms steps: the timer is armed again
            // after each tick, so ticks drift a little, but the time passed to the game does not.
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - Started;
            Hub->Game().OnTick(elapsed.count());
            ScheduleTables();
        });
    }

    // On the network thread: ends everything that would keep it busy, so its loop
    // returns once the aborted operations have been delivered.
    void Shutdown() {
        // Comes first, so that a handler already queued sees the flag and does not arm itself
        // again after the cancels below.
        Hub->SetStopping();
        boost::system::error_code ignored;
        // Every slot is dereferenced without a check. That holds because Start publishes the
        // Network only after all listeners have opened.
        for (auto& acceptor : Acceptors)
            acceptor->close(ignored);
        HttpAcceptor->close(ignored);
        if (WebAcceptor) WebAcceptor->close(ignored);
        if (EnvelopeAcceptor) EnvelopeAcceptor->close(ignored);
        // A session that has already ended fails to lock and is skipped.
        for (const auto& weak : HttpSessions) {
            if (auto session = weak.lock()) session->Close();
        }
        HttpSessions.clear();
        PingTimer.cancel();
        TableTimer.cancel();
        for (DevSession* session : Hub->Sessions())
            session->Drop();
    }

    // Does not consume the future, so it can be called again after a timeout. A bound of zero just
    // polls.
    bool WaitForExit(std::chrono::milliseconds bound) {
        return ExitedFuture.wait_for(bound) == std::future_status::ready;
    }

    // Runs fn on the network thread and waits for its result, at most CallTimeout.
    // fn must hold copies of what it uses: after a timeout it may still run later.
    template <class Fn> auto RunOnNetwork(const char* what, Fn fn) -> std::optional<decltype(fn())> {
        using Result = decltype(fn());
        // Waiting here for the own loop would block it until the timeout, so a call from the
        // network thread runs directly.
        if (std::this_thread::get_id() == Thread.get_id()) return fn();
        // The result travels in an optional, so fn must return a value; callers with nothing to
        // report return true.
        struct Handoff {
            std::mutex Lock;
            std::condition_variable Changed;
            std::optional<Result> Value;
        };
        // Shared by the caller and the handler, because after a timeout the caller is gone while
        // the handler may still store its result.
        auto handoff = std::make_shared<Handoff>();
        net::post(Io, [handoff, fn = std::move(fn)]() mutable {
            Result value = fn();
            {
                // The lock covers the store alone; fn has already run without it, so a slow call
                // does not hold the mutex.
                std::lock_guard lock(handoff->Lock);
                handoff->Value = std::move(value);
            }
            handoff->Changed.notify_all();
        });
        std::unique_lock lock(handoff->Lock);
        // The predicate covers a result stored before the wait began as well as spurious wakeups.
        if (!handoff->Changed.wait_for(lock, CallTimeout, [&] { return handoff->Value.has_value(); })) {
            DevLog()->error("{}: the network thread did not take the call within {} ms", what,
                            CallTimeout.count());
            // An empty result means "not known in time", not "not done": the posted call stays
            // queued.
            return std::nullopt;
        }
        return std::move(handoff->Value);
    }
};

// Defined here, where Network is a complete type, because mNetwork must be able to destroy it.
DevServer::DevServer() = default;

DevServer::~DevServer() {
    // A destructor must not throw; a stop that fails has logged why, if it could.
    try {
        // Returns at once when the server was never started or has already been stopped.
        Stop();
    } catch (...) {
    }
}

namespace {

std::string WsUrl(const std::string& host, int port) {
    // A colon in the host marks an IPv6 literal, which needs brackets to separate its colons from
    // the port.
    const bool v6 = host.find(':') != std::string::npos;
    return "ws://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

} // namespace

// False when already running or when a setting or listener fails. The Network stays local until
// the last step, so an early return closes whatever had been opened and leaves the server stopped.
bool DevServer::Start(const DevServerConfig& config) {
    std::unique_lock lifetime(mLifetime);
    if (mNetwork) return false;
    auto network = std::make_unique<Network>();
    boost::system::error_code ec;
    // Parses numeric addresses and resolves no names, so a host name is refused here.
    const auto address = net::ip::make_address(config.Host, ec);
    if (ec) {
        DevLog()->error("bad host '{}': {}", config.Host, ec.message());
        return false;
    }
    auto listenOn = [&](int port, const std::string& what) -> std::unique_ptr<tcp::acceptor> {
        // Checked before the cast below, where 65536 would wrap to 0 and silently mean "any free
        // port".
        if (port < 0 || port > 65535) {
            DevLog()->error("[{}] port {} is out of range", what, port);
            return nullptr;
        }
        auto acceptor = std::make_unique<tcp::acceptor>(network->Io);
        const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
        // Each later step runs only while ec is clear, so the message reports the first failure.
        acceptor->open(endpoint.protocol(), ec);
        // Has to be set before bind to take effect.
        if (!ec) acceptor->set_option(net::socket_base::reuse_address(true), ec);
        if (!ec) acceptor->bind(endpoint, ec);
        if (!ec) acceptor->listen(net::socket_base::max_listen_connections, ec);
        if (ec) {
            DevLog()->error("[{}] cannot listen on {}:{}: {}", what, config.Host, port, ec.message());
            return nullptr;
        }
        return acceptor;
    };
    // A restart on the ports of an earlier run keeps the first server's port
    // (clients know it); another listener whose old port has been taken since
    // takes a fresh one, which the first server hands out as usual.
    auto listen = [&](int port, const std::string& what) -> std::unique_ptr<tcp::acceptor> {
        auto acceptor = listenOn(port, what);
        // Port 0 is excluded because the retry would ask for the same thing again.
        if (!acceptor && config.ReusedPorts && port != 0 && port != config.FirstPort) {
            DevLog()->warn("[{}] port {} is taken now; listening on a fresh one", what, port);
            acceptor = listenOn(0, what);
        }
        return acceptor;
    };
    for (int server = 0; server <= GameServerCount; ++server) {
        const int fixed = server == 0 ? 0 : config.GamePorts[static_cast<size_t>(server - 1)];
        // The first server uses FirstPort, even with EphemeralGamePorts. For the others a nonzero
        // entry in GamePorts wins, then the ephemeral setting, then counting up from the base:
        // with a base of 9000, server 3 gets 9002.
        const int port = server == 0  ? config.FirstPort
                         : fixed != 0 ? fixed
                                      : (config.EphemeralGamePorts ? 0 : config.GamePortBase + server - 1);
        auto acceptor = listen(port, DevGame::ServerName(server));
        if (!acceptor) return false;
        // Read back from the socket because a request for port 0 is answered with a port chosen by
        // the system.
        network->Ports[server] = acceptor->local_endpoint().port();
        network->Acceptors[server] = std::move(acceptor);
    }
    network->HttpAcceptor = listen(config.EphemeralGamePorts ? 0 : config.HttpPort, "http");
    if (!network->HttpAcceptor) return false;
    network->HttpPort = network->HttpAcceptor->local_endpoint().port();
    network->WebAcceptor = listen(config.EphemeralGamePorts ? 0 : config.WebPort, "web");
    if (!network->WebAcceptor) return false;
    network->WebPort = network->WebAcceptor->local_endpoint().port();
    network->EnvelopeAcceptor = listen(config.EphemeralGamePorts ? 0 : config.EnvelopePort, "envelope");
    if (!network->EnvelopeAcceptor) return false;
    network->EnvelopePort = network->EnvelopeAcceptor->local_endpoint().port();

    // Filled in after the listeners are open, since the URLs contain their actual ports.
    DevGameSettings settings;
    // The address to bind may not be one that clients can reach, so a separate host can be named
    // for the URLs.
    const std::string& advertised = config.AdvertiseHost.empty() ? config.Host : config.AdvertiseHost;
    for (int n = 1; n <= GameServerCount; ++n)
        settings.GameServerUrls[n - 1] = WsUrl(advertised, network->Ports[n]);
    const bool v6 = advertised.find(':') != std::string::npos;
    const std::string httpBase =
        "http://" + (v6 ? "[" + advertised + "]" : advertised) + ":" + std::to_string(network->HttpPort);
    // The theme lives on the stand-in unless another base is named.
    settings.ArtBaseUrl = config.ArtTheme && config.ArtBaseUrl.empty() ? httpBase : config.ArtBaseUrl;
    settings.MinVersion = config.MinVersion;
    settings.StartingChips = config.StartingChips;
    settings.WelcomeChips = config.WelcomeChips;
    settings.StartingLevel = config.StartingLevel;
    settings.Dealing = config.Dealing;
    settings.GameMasters.insert(config.GameMasters.begin(), config.GameMasters.end());
    settings.ShopVisible = config.Shop;
    // Must exist before the first handler runs, because Stopping asks the hub.
    network->Hub = std::make_unique<DevHub>(std::move(settings), config.Web, config.Envelope);
    DevHttpSettings httpSettings;
    httpSettings.FbId = config.FbId;
    httpSettings.FbName = config.FbName;
    httpSettings.TopUpOpen = !config.TopUpClosed;
    httpSettings.PublicBase = httpBase;
    httpSettings.ArtTheme = config.ArtTheme;
    httpSettings.WebClientDir = config.WebClientDir;
    network->Http = std::make_unique<DevHttp>(std::move(httpSettings));
    network->PingInterval = config.PingInterval;

    // These pending operations also give the io_context work; without them run() would return
    // immediately.
    for (int server = 0; server <= GameServerCount; ++server)
        network->Accept(server);
    network->AcceptHttp();
    network->AcceptWeb();
    network->AcceptEnvelope();
    network->SchedulePing();
    if (config.Dealing.Deal) network->ScheduleTables();
    // The raw pointer stays valid when the unique_ptr is moved below, as the Network object itself
    // does not move.
    network->Thread = std::thread([net = network.get()] {
        net->Io.run();
        // The last thing this thread does with the Network, so a waiter that sees it can join
        // without a long wait.
        net->Exited.set_value();
    });
    mNetwork = std::move(network);
    return true;
}

// True when nothing was running or the loop ended by itself in time. False means the loop had to
// be forced, or its thread was left behind; in both cases mNetwork is empty afterwards.
bool DevServer::Stop() {
    std::unique_lock lifetime(mLifetime);
    if (!mNetwork) return true;
    Network& network = *mNetwork;
    const auto begun = std::chrono::steady_clock::now();
    // Holding a reference is fine even if this runs after a timeout: the Network is destroyed only
    // once the loop has returned, and otherwise kept.
    const auto shutdown = [&network] {
        network.Shutdown();
        return true;
    };
    bool clean = network.RunOnNetwork("stop", shutdown).has_value();
    if (clean) {
        // The handoff and the wait share one StopTimeout. If it were 5000 ms and the handoff took
        // 1200, 3800 would remain; a handoff that used it all up leaves a single poll.
        const auto spent =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begun);
        clean = network.WaitForExit(std::max(StopTimeout - spent, std::chrono::milliseconds(0)));
        if (!clean)
            DevLog()->error("stop: the network thread still had work after {} ms ({} clients connected)",
                            StopTimeout.count(), network.Hub->ClientCount());
    }
    if (!clean) {
        // Whatever is left is abandoned: the loop returns after the handler it is in.
        network.Io.stop();
        // A second, shorter wait: stop() cannot interrupt a handler that is running, so that one
        // gets time to finish.
        if (!network.WaitForExit(std::chrono::milliseconds(2000))) {
            DevLog()->critical("stop: the network thread does not return; leaving it behind");
            network.Thread.detach();
            // Still in use by that thread.
            static_cast<void>(mNetwork.release());
            return false;
        }
        // Sessions still held by abandoned handlers go with the io_context below;
        // nothing may start on their behalf.
        network.Hub->SetStopping();
    }
    // Must precede the reset, since destroying a thread that is still joinable ends the process.
    network.Thread.join();
    mNetwork.reset();
    // Still false after a forced stop, although the server is down by now.
    return clean;
}

bool DevServer::IsRunning() const {
    std::shared_lock lifetime(mLifetime);
    return mNetwork != nullptr;
}

int DevServer::FirstPort() const {
    std::shared_lock lifetime(mLifetime);
    return mNetwork ? mNetwork->Ports[0] : 0;
}

int DevServer::GamePort(int n) const {
    std::shared_lock lifetime(mLifetime);
    // Index 0 holds the first server, which is not a game server, so n starts at 1.
    if (!mNetwork || n < 1 || n > GameServerCount) return 0;
    return mNetwork->Ports[n];
}

int DevServer::HttpPort() const {
    std::shared_lock lifetime(mLifetime);
    return mNetwork ? mNetwork->HttpPort : 0;
}

int DevServer::WebPort() const {
    std::shared_lock lifetime(mLifetime);
    return mNetwork ? mNetwork->WebPort : 0;
}

int DevServer::EnvelopePort() const {
    std::shared_lock lifetime(mLifetime);
    return mNetwork ? mNetwork->EnvelopePort : 0;
}

// One "name port" line per listener: the first server, the game servers in order, then http, web
// and envelope. Empty while stopped.
std::vector<std::string> DevServer::PortLines() const {
    std::shared_lock lifetime(mLifetime);
    std::vector<std::string> lines;
    if (!mNetwork) return lines;
    for (int server = 0; server <= GameServerCount; ++server)
        lines.push_back(DevGame::ServerName(server) + " " + std::to_string(mNetwork->Ports[server]));
    lines.push_back("http " + std::to_string(mNetwork->HttpPort));
    lines.push_back("web " + std::to_string(mNetwork->WebPort));
    lines.push_back("envelope " + std::to_string(mNetwork->EnvelopePort));
    return lines;
}

std::size_t DevServer::SendAll(const std::string& line) {
    std::shared_lock lifetime(mLifetime);
    if (!mNetwork) return 0;
    // The line is captured by copy because the call may run after this method has given up. A
    // timeout returns 0 just like a send that reached nobody.
    return mNetwork
        ->RunOnNetwork("send", [net = mNetwork.get(), line] { return net->Hub->Game().SendAll(line); })
        .value_or(0);
}

void DevServer::SetServerFull(bool on) {
    std::shared_lock lifetime(mLifetime);
    if (!mNetwork) return;
    // The outcome is not reported to the caller; a timeout shows up in the log alone.
    mNetwork->RunOnNetwork("serverfull", [net = mNetwork.get(), on] {
        net->Hub->Game().SetServerFull(on);
        return true;
    });
}

void DevServer::SetUserActivating(bool on) {
    std::shared_lock lifetime(mLifetime);
    if (!mNetwork) return;
    mNetwork->RunOnNetwork("activating", [net = mNetwork.get(), on] {
        net->Hub->Game().SetUserActivating(on);
        return true;
    });
}

bool DevServer::SetMoney(const std::string& id, std::int64_t money) {
    std::shared_lock lifetime(mLifetime);
    if (!mNetwork) return false;
    // False covers a refusal by the game, a timeout and a stopped server alike, so after a timeout
    // the change may still happen. SetLevel, SetName and SetHandRunning answer the same way.
    return mNetwork
        ->RunOnNetwork("chips",
                       [net = mNetwork.get(), id, money] { return net->Hub->Game().SetMoney(id, money); })
        .value_or(false);
}

bool DevServer::SetLevel(const std::string& id, int level) {
    std::shared_lock lifetime(mLifetime);
    if (!mNetwork) return false;
    return mNetwork
        ->RunOnNetwork("level",
                       [net = mNetwork.get(), id, level] { return net->Hub->Game().SetLevel(id, level); })
        .value_or(false);
}

bool DevServer::SetName(const std::string& id, const std::string& name) {
    std::shared_lock lifetime(mLifetime);
    if (!mNetwork) return false;
    return mNetwork
        ->RunOnNetwork("name",
                       [net = mNetwork.get(), id, name] { return net->Hub->Game().SetName(id, name); })
        .value_or(false);
}

bool DevServer::SetHandRunning(int roomClass, int roomId, bool running) {
    std::shared_lock lifetime(mLifetime);
    if (!mNetwork) return false;
    return mNetwork
        ->RunOnNetwork("hand",
                       [net = mNetwork.get(), roomClass, roomId, running] {
                           return net->Hub->Game().SetHandRunning(roomClass, roomId, running);
                       })
        .value_or(false);
}

void DevServer::SetSilent(bool silent) {
    std::shared_lock lifetime(mLifetime);
    if (!mNetwork) return;
    mNetwork->RunOnNetwork("silent", [net = mNetwork.get(), silent] {
        net->Hub->SetSilent(silent);
        // Frames queued before the switch would still go out, so they are thrown away. Switching
        // silence off discards nothing.
        if (silent) {
            for (DevSession* session : net->Hub->Sessions())
                session->DiscardQueued();
        }
        DevLog()->info("silent {}", silent ? "on" : "off");
        return true;
    });
}

bool DevServer::IsSilent() const {
    std::shared_lock lifetime(mLifetime);
    // Asks the hub directly from the calling thread, without waiting for the network thread;
    // ClientCount and Received do the same. These three hub methods must therefore tolerate calls
    // from outside it.
    return mNetwork && mNetwork->Hub->IsSilent();
}

void DevServer::DropAll() {
    std::shared_lock lifetime(mLifetime);
    if (!mNetwork) return;
    mNetwork->RunOnNetwork("drop", [net = mNetwork.get()] {
        DevLog()->info("dropping every connection");
        for (DevSession* session : net->Hub->Sessions())
            session->Drop();
        return true;
    });
}

bool DevServer::IsSendableCloseCode(int code) {
    // 1000 to 1014 are the protocol's own codes, less those reserved for local use
    // (1004 to 1006); 3000 to 4999 belong to applications.
    if (code >= 3000 && code <= 4999) return true;
    // 1003 and 1007 pass, 1005 falls in the excluded middle, and 1015 and 2999 lie outside both
    // ranges.
    return code >= 1000 && code <= 1014 && (code < 1004 || code > 1006);
}

// The code is checked before the lock, so an unsendable one is refused even while stopped. True
// means the close calls were made on the network thread, also when no client was connected; it
// does not wait for clients to answer.
bool DevServer::CloseAll(int code, std::string reason) {
    if (!IsSendableCloseCode(code)) {
        DevLog()->warn("close code {} cannot be sent", code);
        return false;
    }
    std::shared_lock lifetime(mLifetime);
    if (!mNetwork) return false;
    return mNetwork
        ->RunOnNetwork("close",
                       [net = mNetwork.get(), code, reason = std::move(reason)] {
                           DevLog()->info("closing every connection with {} {}", code, reason);
                           for (DevSession* session : net->Hub->Sessions())
                               session->Close(code, reason);
                           return true;
                       })
        .has_value();
}

std::size_t DevServer::ClientCount() const {
    std::shared_lock lifetime(mLifetime);
    return mNetwork ? mNetwork->Hub->ClientCount() : 0;
}

// Returned by value, so the list stays usable after the lock is released and the server stops.
std::vector<std::string> DevServer::Received() const {
    std::shared_lock lifetime(mLifetime);
    return mNetwork ? mNetwork->Hub->Received() : std::vector<std::string>{};
}
