#include "app/paint/ProceduralArt.h"
#include "app/draw/ChangeCounter.h"
#include "app/draw/Renderer.h"
#include "app/draw/SpriteAtlas.h"
#include "app/draw/TextRenderer.h"
#include "compose/Game.h"
#include "engine/Scene.h"
#include "lobby/DialogLogoGame.h"
#include "net/TcpWeb.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "support/fakes/FakeServices.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

// A full nine-seat hand of the three-card game as the development server's
// bots played it (recorded from a client's log): the table's join, the ninth
// player sitting and the reset before the hand, then the hand from its start
// to the next reset, each line with its time in seconds.
namespace {

constexpr float kFrame = 1.f / 60.f;
// A wait longer than this between two commands is a player's turn running
// down; the replay cuts it here (the ring only turns meanwhile).
constexpr double kLongestGap = 1.0;
// The account that sits down in the recording.
const std::string kWinnerId = "AD4ca40b5b995810acc1d6b3960b242083";

struct Line {
    double At;
    std::string Text;
};

const std::vector<Line>& Recording() {
    static const std::vector<Line> lines = [] {
        std::vector<Line> out;
        const auto path = std::filesystem::path(__FILE__).parent_path() / "hand-nine-seats.txt";
        std::ifstream in(path);
        std::string s;
        while (std::getline(in, s)) {
            const size_t tab = s.find('\t');
            if (tab == std::string::npos) continue;
            out.push_back({std::stod(s.substr(0, tab)), s.substr(tab + 1)});
        }
        if (out.empty()) std::cerr << "no recording at " << path << "\n";
        return out;
    }();
    return lines;
}

// Where the hand starts: the first ROOMSTART.
size_t HandStart() {
    const auto& r = Recording();
    for (size_t i = 0; i < r.size(); ++i)
        if (r[i].Text.rfind("ROOMSTART#", 0) == 0) return i;
    return r.size();
}

// The whole game on fake services, signed in and seated at the recorded
// table just before the hand.
struct Table {
    explicit Table(const std::string& id = "AD1", const std::string& name = "Guest1") {
        Platform::Log::Shutdown();
        fakes = TestSupport::InstallFakeServices();
        Platform::Settings::reference() = Platform::Settings{};
        scene = std::make_unique<Engine::Scene>();
        Game::Build(*scene);
        scene->RunFrame(kFrame);
        tcp = TcpWeb::reference;
        tcp->Connect(id, name);
        fakes->LastWebSocket()->ServerOpen();
        // The recording starts at the room's join: the sign-in screen was left long before.
        DialogLogoGame::reference->Panel->SetActive(false);
        DialogLogoGame::reference->IsShowing = false;
        scene->RunFrame(kFrame);
        const auto& r = Recording();
        for (size_t i = 0; i < HandStart(); ++i) {
            tcp->WsTextMessage(r[i].Text);
            Frames(1.5);
        }
    }
    ~Table() {
        scene.reset();
        Platform::Services::Install(nullptr);
    }
    void Frames(double seconds) {
        for (double t = 0; t < seconds; t += kFrame)
            scene->RunFrame(kFrame);
    }
    std::shared_ptr<Platform::FakeServices> fakes;
    std::unique_ptr<Engine::Scene> scene;
    TcpWeb* tcp = nullptr;
};

// Replays the hand from `from` to `to` (lines), with frames at 60 a second
// between the commands; returns the frames run.
int Replay(Table& table, size_t from, size_t to) {
    const auto& r = Recording();
    int frames = 0;
    for (size_t i = from; i < to && i < r.size(); ++i) {
        table.tcp->WsTextMessage(r[i].Text);
        const double gap = i + 1 < r.size() ? std::min(r[i + 1].At - r[i].At, kLongestGap) : kLongestGap;
        for (double t = 0; t < gap; t += kFrame, ++frames)
            table.scene->RunFrame(kFrame);
    }
    return frames;
}

void BM_NineSeatHand(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto table = std::make_unique<Table>();
        state.ResumeTiming();
        frames = Replay(*table, HandStart(), Recording().size());
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
    state.counters["commands"] = static_cast<double>(Recording().size() - HandStart());
    state.counters["frames"] = frames;
}

// The frame after the deal with the most tweens running: 27 cards in flight,
// the stakes' chips on their way, the rings. Found once by stepping the deal.
struct Busiest {
    std::unique_ptr<Table> T;
    size_t Tweens = 0;
    size_t Sequences = 0;
};

Busiest MakeBusiest() {
    const auto& r = Recording();
    size_t deal = HandStart();
    while (deal < r.size() && r[deal].Text.rfind("ROOMGIVEDECK#", 0) != 0)
        ++deal;
    int best = 0;
    size_t most = 0;
    {
        Table probe;
        Replay(probe, HandStart(), deal);
        probe.tcp->WsTextMessage(r[deal].Text);
        for (int f = 0; f < 240; ++f) {
            probe.scene->RunFrame(kFrame);
            if (probe.scene->Tweens().Count() > most) {
                most = probe.scene->Tweens().Count();
                best = f;
            }
        }
    }
    Busiest b;
    b.T = std::make_unique<Table>();
    Replay(*b.T, HandStart(), deal);
    b.T->tcp->WsTextMessage(r[deal].Text);
    for (int f = 0; f <= best; ++f)
        b.T->scene->RunFrame(kFrame);
    b.Tweens = b.T->scene->Tweens().Count();
    b.Sequences = b.T->scene->Sequences().Count();
    return b;
}

// The logic of that frame: the frame is run again and again with a
// vanishing step, so the cards stay in flight.
void BM_BusiestFrameLogic(benchmark::State& state) {
    Busiest b = MakeBusiest();
    for (auto _ : state)
        b.T->scene->RunFrame(1e-6f);
    state.counters["tweens"] = static_cast<double>(b.Tweens);
    state.counters["sequences"] = static_cast<double>(b.Sequences);
}

// That frame drawn whole at 1280x720 by SDL's software renderer into memory
// (the offscreen path the headless client takes), all art painted first.
void BM_BusiestFrameDraw(benchmark::State& state) {
    Busiest b = MakeBusiest();
    if (!TTF_WasInit()) TTF_Init();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        App::SpriteAtlas atlas(sdl);
        atlas.AddAll(App::ProceduralArt::Generate());
        App::TextRenderer text(sdl);
        App::Renderer renderer(sdl, atlas, text);
        renderer.Draw(*b.T->scene->Root()); // uploads and text before the timing
        for (auto _ : state) {
            renderer.Draw(*b.T->scene->Root());
            benchmark::DoNotOptimize(surface->pixels);
        }
        state.counters["tweens"] = static_cast<double>(b.Tweens);
        state.counters["texts_shaped"] = static_cast<double>(text.ShapeCount());
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

// The hand as the headless client shows it: every frame's changes drawn by
// SDL's software renderer into a 1280x720 surface, the art painted first.
// Counters: the frames' time (logic and drawing, ms) at the median, the 99th
// percentile and the worst, the worst frame of the local player's own win
// (the five seconds from ROOMGIVEMONEYTOWINNER, which names the local seat) and
// that stretch's whole cost, the pixels redrawn per frame and the pixels
// redrawn for each that really changed.
void BM_HandDrawn(benchmark::State& state) {
    if (!TTF_WasInit()) TTF_Init();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::vector<double> times;
    double winWorst = 0, winTotal = 0;
    uint64_t pixels = 0, changed = 0;
    {
        App::SpriteAtlas atlas(sdl);
        atlas.AddAll(App::ProceduralArt::Generate());
        App::TextRenderer text(sdl);
        for (auto _ : state) {
            state.PauseTiming();
            // Signed in as the player who sits down in the recording (seat 7), who wins the hand.
            auto table = std::make_unique<Table>(kWinnerId, "Guest4ca40b5b995810acc1d6b3960b242083");
            App::Renderer renderer(sdl, atlas, text);
            renderer.SetOutputSurface(surface);
            renderer.Draw(*table->scene->Root());
            App::ChangeCounter counter;
            counter.Count(*surface, {});
            times.clear();
            winWorst = winTotal = 0;
            pixels = changed = 0;
            state.ResumeTiming();
            const auto& r = Recording();
            double winUntil = -1, at = 0;
            for (size_t i = HandStart(); i < r.size(); ++i) {
                table->tcp->WsTextMessage(r[i].Text);
                if (r[i].Text.rfind("ROOMGIVEMONEYTOWINNER#", 0) == 0) winUntil = at + 5;
                const double gap = i + 1 < r.size() ? std::min(r[i + 1].At - r[i].At, kLongestGap) : 5.0;
                for (double t = 0; t < gap; t += kFrame, at += kFrame) {
                    const auto start = std::chrono::steady_clock::now();
                    table->scene->RunFrame(kFrame);
                    renderer.DrawChanges(*table->scene->Root());
                    const double ms =
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                            .count();
                    times.push_back(ms);
                    pixels += renderer.PixelsDrawn();
                    SDL_RenderFlush(sdl);
                    changed += counter.Count(*surface, renderer.Regions());
                    if (at < winUntil) winWorst = std::max(winWorst, ms), winTotal += ms;
                }
            }
            state.PauseTiming();
            table.reset();
            state.ResumeTiming();
        }
    }
    std::sort(times.begin(), times.end());
    const auto at = [&](double q) {
        return times.empty() ? 0.0 : times[std::min(times.size() - 1, static_cast<size_t>(q * times.size()))];
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["worst_ms"] = times.empty() ? 0.0 : times.back();
    state.counters["own_win_worst_ms"] = winWorst;
    state.counters["own_win_total_ms"] = winTotal;
    state.counters["pixels_per_frame"] = times.empty() ? 0.0 : static_cast<double>(pixels) / times.size();
    state.counters["redrawn_per_changed"] = changed ? static_cast<double>(pixels) / changed : 0.0;
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

} // namespace

BENCHMARK(BM_NineSeatHand)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BusiestFrameLogic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusiestFrameDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandDrawn)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::cout << "\ntargets: a nine-seat hand with its frames under 5 ms (BM_NineSeatHand, CPU);"
                 " the busiest frame's logic under 0.3 ms (BM_BusiestFrameLogic); its draw at 1280x720"
                 " has no target (BM_BusiestFrameDraw); no frame of the drawn hand over 33 ms, the own"
                 " win included (BM_HandDrawn worst_ms, own_win_worst_ms)\n";
    return 0;
}
