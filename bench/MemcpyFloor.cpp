// The floor for a client that draws in software: what copying the bytes that
// really changed costs on this machine. bench/table_cpu.sh hands it the
// changed pixels' bytes per measuring window and sets the client's CPU beside it.
// usage: bench_MemcpyFloor BYTES   -> prints the nanoseconds one pass of memcpy over BYTES takes
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: bench_MemcpyFloor BYTES\n";
        return 2;
    }
    const auto bytes = static_cast<size_t>(std::strtoull(argv[1], nullptr, 10));
    // Copied in rows of a 1280-pixel frame (5 KiB) between two frames' worth of
    // memory, as a software renderer copies changed rows.
    constexpr size_t kRow = 1280 * 4, kFrame = 1280 * 720 * 4;
    std::vector<uint8_t> from(kFrame, 1), to(kFrame, 0);
    double best = 1e300;
    volatile uint8_t sink = 0;
    for (int pass = 0; pass < 20; ++pass) {
        const auto start = std::chrono::steady_clock::now();
        size_t left = bytes, at = 0;
        while (left > 0) {
            const size_t n = std::min(left, kRow);
            std::memcpy(&to[at], &from[at], n);
            at = (at + kRow) % (kFrame - kRow);
            left -= n;
        }
        sink = sink + to[at];
        best = std::min(
            best, std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
    }
    std::cout << static_cast<uint64_t>(best) << "\n";
    (void)sink;
    return 0;
}
