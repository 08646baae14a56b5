/*
 * Times two engine costs: running a frame while many tweens and waits are pending, and collecting
 * nodes by tag. Each benchmark fills its own scene before the timed loop, so setup stays out of
 * the result.
 */
#include "engine/Scene.h"
#include "engine/Widgets.h"

#include <benchmark/benchmark.h>

using namespace Engine;

// One frame of a busy table: 1,000 live tweens and 200 timed sequences.
static void BM_FrameWithTweensAndSequences(benchmark::State& state) {
    Scene scene;
    std::vector<Node*> nodes;
    for (int i = 0; i < 1000; ++i) {
        auto* n = scene.Root()->Add<Picture>("Chip" + std::to_string(i));
        nodes.push_back(n);
        // A million seconds is 60 million frames of 1/60 s, so the tweens stay alive while
        // measured instead of finishing and leaving an emptier scene.
        scene.Tweens().Move(n, {float(i % 640), float(i % 360)}, 1e6f).SetEase(Ease::Linear);
    }
    for (int i = 0; i < 200; ++i)
        scene.Sequences().Start(nodes[i], "Seq").Wait(1e6).Do([] {});
    for (auto _ : state)
        scene.RunFrame(1.f / 60.f);
    state.counters["tweens"] = double(scene.Tweens().Count());
    state.counters["sequences"] = double(scene.Sequences().Count());
}
BENCHMARK(BM_FrameWithTweensAndSequences)->Unit(benchmark::kMicrosecond);

// Finding the 100 objects of one tag among 10,000 tagged objects.
static void BM_FindAllWithTag(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 10000; ++i) {
        auto* n = scene.Root()->Add<Node>("N");
        // i % 100 gives each tag 100 nodes; Tag42 gets 42, 142 and so on to 9942.
        n->SetTag("Tag" + std::to_string(i % 100));
    }
    size_t found = 0;
    for (auto _ : state) {
        auto v = scene.FindAllWithTag("Tag42");
        found = v.size();
        benchmark::DoNotOptimize(v.data());
    }
    state.counters["found"] = double(found);
}
BENCHMARK(BM_FindAllWithTag)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
