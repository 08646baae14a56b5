#include "compose/Game.h"
#include "core/GameLanguage.h"
#include "engine/Scene.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "support/fakes/FakeServices.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// A language switch of the whole game (every screen built): the tables are
// read and every label, placeholder and listener is re-texted. The player
// waits for this after pressing the button, so it should stay well under a
// frame or two.
static void BM_SwitchLanguageWholeGame(benchmark::State& state) {
    std::vector<std::string> log;
    Platform::Log::SetCapture(&log);
    auto fakes = TestSupport::InstallFakeServices();
    Platform::Settings::reference() = Platform::Settings{};
    {
        Engine::Scene scene;
        Game::Build(scene);
        scene.RunFrame(1.f / 60.f);
        bool english = false;
        for (auto _ : state) {
            english = !english;
            if (!GameLanguage::reference->Switch(english ? "en" : "th")) state.SkipWithError("switch failed");
            // The rebuilt document's old paragraphs leave at the frame's safe point.
            state.PauseTiming();
            scene.RunFrame(1.f / 60.f);
            log.clear();
            state.ResumeTiming();
        }
        size_t labels = 0;
        std::vector<Engine::Node*> stack{scene.Root()};
        while (!stack.empty()) {
            Engine::Node* n = stack.back();
            stack.pop_back();
            if (n->Kind() == Engine::NodeKind::Label) ++labels;
            for (auto& c : n->Children())
                stack.push_back(c.get());
        }
        state.counters["labels"] = double(labels);
    }
    Platform::Services::Install(nullptr);
    Platform::Log::SetCapture(nullptr);
}
BENCHMARK(BM_SwitchLanguageWholeGame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
