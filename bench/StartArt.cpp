// What the start screen's art costs to paint: each sprite the sign-in screen
// shows, painted alone on one thread, slowest first, then the whole set.
// usage: bench_StartArt [ROUNDS]   (default 5; the figure is each sprite's fastest round)
#include "app/paint/ProceduralArt.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {
// Reads the steady clock, so a change of the system's time during a round can't distort the
// figure.
double Millis(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}
} // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is not a number, so "abc", "0" and "-3" all run one round.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    TTF_Init();
    std::map<std::string, double> best;
    std::map<std::string, size_t> bytes;
    // Starts above any real time, so the first round always replaces it.
    double catalog = 1e300, whole = 1e300;
    for (int r = 0; r < rounds; ++r) {
        auto start = std::chrono::steady_clock::now();
        const size_t sprites = App::ProceduralArt::Catalog().size();
        catalog = std::min(catalog, Millis(start));
        start = std::chrono::steady_clock::now();
        const std::vector<App::ArtImage> images =
            App::ProceduralArt::Generate(1, &App::ProceduralArt::OnStartScreen);
        whole = std::min(whole, Millis(start));
        // The result must hold one entry per catalogue job, even those without pixels.
        if (images.size() != sprites) return 1;
        for (const App::ArtImage& image : images) {
            // An entry without pixels gets no row and stays out of the totals below.
            if (image.Pixels.empty()) continue;
            // emplace leaves an existing entry alone, so later rounds must lower it by hand: 4 ms,
            // then 3 ms, keeps 3.
            auto [it, fresh] = best.emplace(image.Name, image.PaintMillis);
            if (!fresh) it->second = std::min(it->second, image.PaintMillis);
            bytes[image.Name] = image.Pixels.size();
        }
    }
    // Time comes first in the pair so that the sort goes by it; the name only breaks ties.
    std::vector<std::pair<double, std::string>> order;
    double total = 0;
    size_t allBytes = 0;
    for (const auto& [name, ms] : best) {
        order.emplace_back(ms, name);
        // Adds up fastest times that may come from different rounds, so the sum can be below any
        // single round's.
        total += ms;
        allBytes += bytes[name];
    }
    // Sorting through reverse iterators leaves the largest first: 2, 9, 5 becomes 9, 5, 2.
    std::sort(order.rbegin(), order.rend());
    for (const auto& [ms, name] : order)
        std::printf("%-28s %8.2f ms %8.1f KiB\n", name.c_str(), ms, bytes[name] / 1024.0);
    std::printf("the catalogue of every sprite's job: %.1f ms; all of Generate on one thread: %.1f ms\n",
                catalog, whole);
    std::printf("%zu start-screen sprites: %.1f ms of painting on one thread, %.1f MiB of pixels\n",
                order.size(), total, allBytes / 1048576.0);
    TTF_Quit();
    return 0;
}
