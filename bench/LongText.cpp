#include "app/draw/Renderer.h"
#include "app/draw/SpriteAtlas.h"
#include "app/draw/TextRenderer.h"
#include "app/paint/ProceduralArt.h"
#include "compose/Game.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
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
#include <sstream>
#include <string>
#include <vector>

// The worst frame while texts of 100,000 letters arrive at a nine-seat table:
// the table's join with every seat's name that long, then chat lines that long
// from the seats and from outside the table (one endless word, words, Thai),
// with the chat history open for the last ones. Every frame runs the game's
// logic and is drawn whole at 1280x720 by SDL's software renderer, text
// included, as the headless client draws; a frame is timed from the arrival
// of its text to the end of its drawing.
namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr size_t kLetters = 100000;

std::string Repeat(const std::string& unit, size_t times) {
    std::string s;
    for (size_t i = 0; i < times; ++i)
        s += unit;
    return s;
}

const std::vector<std::string>& Hostile() {
    static const std::vector<std::string> texts = {std::string(kLetters, 'W'), Repeat("spam ", kLetters / 5),
                                                   Repeat("\xE0\xB8\x81", kLetters)};
    return texts;
}

// The recorded nine-seat table's join (bench/hand-nine-seats.txt) with every
// seat's name replaced by `name`.
std::string HostileJoin(const std::string& name) {
    const auto path = std::filesystem::path(__FILE__).parent_path() / "hand-nine-seats.txt";
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const size_t at = line.find("ROOMJOIN#");
        if (at == std::string::npos) continue;
        std::istringstream fields(line.substr(at));
        std::string out, field;
        while (std::getline(fields, field, '#')) {
            // A seat record: seat&id&name&level&...
            const size_t a = field.find('&'), b = a == std::string::npos ? a : field.find('&', a + 1),
                         c = b == std::string::npos ? b : field.find('&', b + 1);
            if (c != std::string::npos) field = field.substr(0, b + 1) + name + field.substr(c);
            out += field + "#";
        }
        return out;
    }
    std::cerr << "no ROOMJOIN in " << path << "\n";
    return {};
}

void BM_WorstFrameWhileLongTextsArrive(benchmark::State& state) {
    Platform::Log::Shutdown();
    if (!TTF_WasInit()) TTF_Init();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    double worst = 0, total = 0;
    int frames = 0;
    for (auto _ : state) {
        auto fakes = TestSupport::InstallFakeServices();
        Platform::Settings::reference() = Platform::Settings{};
        auto scene = std::make_unique<Engine::Scene>();
        Game::Build(*scene);
        {
            App::SpriteAtlas atlas(sdl);
            atlas.AddAll(App::ProceduralArt::Generate());
            App::TextRenderer text(sdl);
            App::Renderer renderer(sdl, atlas, text);
            scene->RunFrame(kFrame);
            TcpWeb* tcp = TcpWeb::reference;
            tcp->Connect("AD1", "Guest1");
            fakes->LastWebSocket()->ServerOpen();
            scene->RunFrame(kFrame);
            renderer.Draw(*scene->Root());
            // Each text arrives at the start of a frame; the frames after it run on.
            const auto frame = [&](const std::string* arriving) {
                const auto start = std::chrono::steady_clock::now();
                if (arriving) tcp->WsTextMessage(*arriving);
                scene->RunFrame(kFrame);
                renderer.Draw(*scene->Root());
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                        .count();
                worst = std::max(worst, ms);
                total += ms;
                ++frames;
            };
            const auto arrive = [&](const std::string& line) {
                frame(&line);
                for (int f = 0; f < 20; ++f)
                    frame(nullptr);
            };
            for (const auto& name : Hostile())
                arrive(HostileJoin(name));
            for (size_t i = 0; i < Hostile().size(); ++i) {
                const std::string& t = Hostile()[i];
                for (int seat : {0, 2, 4, 7})
                    arrive("CHAT#" + std::to_string(seat) + "#" + t + "#" + Hostile()[(i + 1) % 3] + "#");
                arrive("CHAT#-1#" + t + "#" + t + "#");
            }
            if (auto* open = dynamic_cast<Engine::Button*>(scene->Find("DialogGame/ButtonChatOpen")))
                open->Click();
            for (const auto& t : Hostile())
                arrive("CHAT#3#" + t + "##");
            state.counters["texts_shaped"] = static_cast<double>(text.ShapeCount());
            state.counters["text_cache_kB"] = static_cast<double>(text.TextCacheBytes()) / 1024;
        }
        scene.reset();
        Platform::Services::Install(nullptr);
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["mean_frame_ms"] = frames > 0 ? total / frames : 0;
    state.counters["frames"] = frames;
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    std::cout << "worst frame while 100,000-letter texts arrive: " << worst << " ms (target < 50 ms)\n";
}

} // namespace

BENCHMARK(BM_WorstFrameWhileLongTextsArrive)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::cout << "\ntargets: the worst frame while texts of 100,000 letters arrive (names at the table's"
                 " join, chat lines and the history) under 50 ms (worst_frame_ms)\n";
    return 0;
}
