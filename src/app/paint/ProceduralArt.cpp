#include "app/paint/ProceduralArt.h"
#include "app/paint/ArtText.h"
#include "app/paint/CardPainter.h"
#include "app/paint/EnvelopePainter.h"
#include "app/paint/FigurePainter.h"
#include "app/paint/SocialPainter.h"
#include "app/paint/RankPainter.h"
#include "app/paint/StorePainter.h"
#include "app/paint/TablePainter.h"
#include "app/paint/UiPainter.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>

namespace App {

namespace {
// Milliseconds of this thread's own CPU time (of the process's wall time where
// threads have no clock of their own): what a sprite costs to paint again, not
// how long its painter waited for a core while the start-up shared them.
double ThreadMillis() {
#if defined(CLOCK_THREAD_CPUTIME_ID) && !defined(__EMSCRIPTEN__)
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0) return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
#endif
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

std::vector<ArtJob> ProceduralArt::Jobs() {
    ArtText text;
    std::vector<ArtJob> jobs;
    CardPainter::AddJobs(text, jobs);
    TablePainter::AddJobs(text, jobs);
    UiPainter::AddJobs(text, jobs);
    FigurePainter::AddJobs(text, jobs);
    SocialPainter::AddJobs(text, jobs);
    RankPainter::AddJobs(text, jobs);
    StorePainter::AddJobs(text, jobs);
    EnvelopePainter::AddJobs(jobs);
    return jobs;
}

std::vector<ProceduralArt::Entry> ProceduralArt::Catalog() {
    std::vector<Entry> out;
    for (auto& j : Jobs())
        out.push_back({j.Name, j.Width, j.Height});
    return out;
}

bool ProceduralArt::OnStartScreen(const std::string& name) {
    // What the sign-in screen's first frame shows: the backdrop, the logo and
    // the two sign-in buttons. Its other pieces (panels, icons, the other
    // buttons) come when first shown, each a few milliseconds.
    for (const char* start : {"table/background", "logo", "button/green", "button/blue"})
        if (name == start) return true;
    return false;
}

bool ProceduralArt::PaintOne(ArtImage& image, float windowScale) {
    if (!image.Job) return false;
    const ArtJob& job = *image.Job;
    const double start = ThreadMillis();
    image.Density = job.DensityFor(windowScale);
    Canvas canvas(job.Width, job.Height, image.Density);
    if (job.Paint) job.Paint(canvas);
    image.PixelWidth = canvas.PixelWidth();
    image.PixelHeight = canvas.PixelHeight();
    image.Pixels.resize(static_cast<size_t>(image.PixelWidth) * image.PixelHeight * 4);
    canvas.ToRgba8(image.Pixels.data());
    image.PaintMillis = ThreadMillis() - start;
    return true;
}

std::vector<ArtImage> ProceduralArt::Generate(unsigned threads,
                                              const std::function<bool(const std::string&)>& now,
                                              float windowScale) {
    std::vector<ArtJob> jobs = Jobs();
    std::vector<ArtImage> images(jobs.size());
    // Work items are bands of rows, so one big picture does not hold up the rest.
    struct Band {
        size_t Job;
        int Row0, Row1;
        long Cost;
    };
    std::vector<Band> bands;
    constexpr int kBandRows = 96;
    for (size_t i = 0; i < jobs.size(); ++i) {
        const ArtJob& job = jobs[i];
        ArtImage& img = images[i];
        const float density = job.DensityFor(windowScale);
        const Canvas probe(job.Width, job.Height, density, 0, 0);
        img.Name = job.Name;
        img.Width = job.Width;
        img.Height = job.Height;
        img.PixelWidth = probe.PixelWidth();
        img.PixelHeight = probe.PixelHeight();
        img.Border = job.Border;
        img.Density = density;
        // Painted now or not, each keeps its job: a sprite painted at start
        // can be let go as well once nothing shows it, and painted again.
        img.Job = std::make_shared<const ArtJob>(job);
        if (now && !now(job.Name)) continue;
        img.Pixels.resize(static_cast<size_t>(img.PixelWidth) * img.PixelHeight * 4);
        const int rows = img.PixelHeight;
        const int step = static_cast<long>(img.PixelWidth) * rows > 150000 ? kBandRows : rows;
        for (int r = 0; r < rows; r += step)
            bands.push_back({i, r, std::min(rows, r + step), static_cast<long>(img.PixelWidth) * step});
    }
    // Biggest first so the long ones do not finish last on one thread.
    std::stable_sort(bands.begin(), bands.end(),
                     [](const Band& a, const Band& b) { return a.Cost > b.Cost; });

    std::atomic<size_t> next{0};
    std::vector<double> millis(jobs.size(), 0);
    std::mutex millisMutex;
    auto work = [&] {
        std::vector<float> scratch;
        for (size_t k; (k = next.fetch_add(1)) < bands.size();) {
            const Band& band = bands[k];
            const ArtJob& job = jobs[band.Job];
            const double start = ThreadMillis();
            Canvas canvas(job.Width, job.Height, images[band.Job].Density, band.Row0, band.Row1,
                          std::move(scratch));
            if (job.Paint) job.Paint(canvas);
            ArtImage& img = images[band.Job];
            canvas.ToRgba8(img.Pixels.data() + static_cast<size_t>(band.Row0) * img.PixelWidth * 4);
            scratch = canvas.Release();
            const double ms = ThreadMillis() - start;
            std::lock_guard lock(millisMutex);
            millis[band.Job] += ms;
        }
    };
    if (threads == 0) threads = std::max(1u, std::min(std::thread::hardware_concurrency(), 16u));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (auto& t : pool)
        t.join();
    for (size_t i = 0; i < images.size(); ++i)
        images[i].PaintMillis = millis[i];
    return images;
}

} // namespace App
