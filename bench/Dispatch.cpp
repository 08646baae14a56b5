#include "compose/Game.h"
#include "platform/Settings.h"
#include "core/GameManager.h"
#include "engine/Scene.h"
#include "net/TcpWeb.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "support/fakes/FakeServices.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr size_t kCommands = 1'000'000;

std::string Seat(int s) {
    return std::to_string(s) + "&10000" + std::to_string(s) + "&Player number " + std::to_string(s) + "&" +
           std::to_string(3 + s) + "&" + std::to_string(125000 * (s + 1)) +
           "&5000&Playing&Call&14A&x&CardBack";
}

// Real command shapes, 20 to 400 bytes, in the mix a busy table produces.
std::vector<std::string> Mix() {
    std::string roomJoin = "ROOMJOIN#1#12#6#3#5000#9#14#45000#RoomGameWarm#9#";
    for (int s = 0; s < 9; ++s)
        roomJoin += Seat(s) + "#";
    // Texts as the development server sends them during a hand at a full table.
    std::string roomStart = "ROOMSTART#7#";
    for (int s = 0; s < 9; ++s)
        roomStart += std::to_string(s) + "&1000&Playing&&" + std::to_string(26160 + 1000 * s) + "#";
    const std::vector<std::pair<std::string, int>> shapes = {
        {"ROOMTURNACTION#4#Playing#Call#2000#29160#", 15},
        {"ROOMTURNACTION#6#Playing#Raise#4000#27160#", 8},
        {"ROOMTURNACTION#2#Playing#Check#0#31160#", 5},
        {"ROOMTURNACTION#7#Fold#Fold#1000#30160#", 2},
        {"CHAT#3#1000003#Player number 3#nice hand, well played everyone at this table#", 15},
        {"PING", 10},
        {"PLAYERCOUNT#14#", 10},
        {"ROOMBETSTART#4#20#1000#2000#1#0#2000#29160#", 10},
        {"EMOTION#4#1000004#7#", 5},
        {"ROOMBETKEEPMONEY#14000#", 5},
        {"ROOMGIVEDECK#7#0&#1&#2&#3&#4&#5&#6&#7&#8&#0#0#9000#", 2},
        {roomStart, 2},
        {"ROOMOPENDECK#1#Playing##3A#9C#13A#1#2#13#1#", 2},
        {"NOTACOMMAND#1#2#3#", 4},
        {"GMRESULT#12#6#seat 4 wins#", 2},
        {roomJoin, 1},
        {"", 2},
    };
    std::vector<std::string> pool;
    for (auto& [text, weight] : shapes)
        for (int i = 0; i < weight; ++i)
            pool.push_back(text);
    std::mt19937 rng(7);
    std::vector<std::string> out;
    out.reserve(kCommands);
    std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
    for (size_t i = 0; i < kCommands; ++i)
        out.push_back(pool[pick(rng)]);
    return out;
}

// The whole game on fake services, signed in and watching a table, so every
// command meets the screens it drives.
struct Link {
    Link() {
        fakes = TestSupport::InstallFakeServices();
        Platform::Settings::reference() = Platform::Settings{};
        scene = std::make_unique<Engine::Scene>();
        Game::Build(*scene);
        scene->RunFrame(0.02f);
        tcp = TcpWeb::reference;
        tcp->Connect("AD1", "Guest1");
        fakes->LastWebSocket()->ServerOpen();
        scene->RunFrame(0.02f);
        std::string join = "ROOMJOIN#1#12#6#3#5000#9#14#45000#RoomGameWarm#9#";
        for (int s = 0; s < 9; ++s)
            join += Seat(s) + "#";
        tcp->WsTextMessage(join);
        scene->RunFrame(0.02f);
    }
    ~Link() {
        scene.reset();
        Platform::Services::Install(nullptr);
    }
    std::shared_ptr<Platform::FakeServices> fakes;
    std::unique_ptr<Engine::Scene> scene;
    TcpWeb* tcp = nullptr;
};

void Run(benchmark::State& state, bool logToFile) {
    static const std::vector<std::string> commands = Mix();
    if (logToFile)
        Platform::Log::Init("/tmp/harlowpine-bench-dispatch.log", false);
    else
        Platform::Log::Shutdown();
    Link link;
    // A frame runs after every burst of 100 commands, as the loop would
    // between deliveries, so tweens and sequences the commands start are
    // served and retired instead of piling up.
    for (auto _ : state) {
        size_t n = 0;
        for (const auto& c : commands) {
            link.tcp->WsTextMessage(c);
            if (++n % 100 == 0) link.scene->RunFrame(1.f / 60.f);
        }
        link.fakes->LastWebSocket()->SentText.clear();
    }
    // The log queue holds at most 4 Ki lines, so all but the last iteration's
    // tail of lines was written to the file inside the timed loop.
    Platform::Log::Shutdown();
    // Each run's lines are only there to be written: do not let them pile up.
    if (logToFile) std::remove("/tmp/harlowpine-bench-dispatch.log");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * commands.size()));
}

void BM_DispatchWithFileLog(benchmark::State& state) {
    Run(state, true);
}
void BM_DispatchLogDisabled(benchmark::State& state) {
    Run(state, false);
}

} // namespace

BENCHMARK(BM_DispatchWithFileLog)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_DispatchLogDisabled)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

BENCHMARK_MAIN();
