#include "app/paint/ArtSheet.h"
#include "app/shell/CommandLine.h"
#include "app/shell/Shell.h"
#include "platform/Services.h"

#include <iostream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
    const auto start = App::Shell::Clock::now();
#if defined(__GLIBC__)
    // Big buffers (painted art and its canvases, a card's texture, pictures) get
    // mappings of their own and go back to the system when freed. Left to
    // itself glibc raises this threshold after the first big free, and the
    // memory of later ones stays with the process.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // One arena for every thread: the painters' arenas would each keep pages
    // of their own after the start-up's painting (about 2 MiB in all).
    mallopt(M_ARENA_MAX, 1);
#endif
    int status = 0;
    auto options = App::CommandLine::Parse(argc, argv, &status);
    if (!options) return status;
    if (!options->IconDir.empty()) {
        std::string error;
        if (App::ArtSheet::WriteIcons(options->IconDir, options->IconName, &error)) return 0;
        std::cerr << "harlowpine: icons: " << error << "\n";
        return 1;
    }
    try {
        App::Shell shell(std::move(*options), start, App::ShellHost{Platform::Services::MakeReal, true});
        return shell.Run();
    } catch (const std::exception& e) {
        std::cerr << "harlowpine: " << e.what() << "\n";
        return 1;
    }
}
