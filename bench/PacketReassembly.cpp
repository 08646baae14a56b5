// Frame reassembly throughput: a stream of equal-sized frames arriving in receives of random size
// (fixed seed), against memcpy of the same receives into a read buffer (the floor: the bytes have to
// land somewhere).
//
// BM_Reassembly feeds each receive straight to the client. BM_ReassemblyAfterReceive first copies
// it into a receive buffer, as a socket receive would, so it costs the floor plus reassembly.
#include "packet/NetClient.h"
#include "packet/NetPacket.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <span>
#include <vector>

namespace {

constexpr std::size_t STREAM_BYTES = 4 << 20;

struct Stream {
    std::vector<std::uint8_t> Bytes;
    std::vector<std::size_t> Receives; // sizes, summing to Bytes.size()
    std::size_t Frames = 0;
};

Stream MakeStream(int frameSize) {
    Stream stream;
    std::mt19937 random(frameSize);
    while (stream.Bytes.size() + static_cast<std::size_t>(frameSize) <= STREAM_BYTES) {
        Brindle::NetPacket packet(static_cast<std::int16_t>(stream.Frames % 100), 0, frameSize);
        while (packet.Length() < frameSize)
            packet.WriteByte(static_cast<std::uint8_t>(random()));
        packet.WriteHeader();
        stream.Bytes.insert(stream.Bytes.end(), packet.Buffer().begin(), packet.Buffer().end());
        ++stream.Frames;
    }
    std::uniform_int_distribution<std::size_t> receive(1, Brindle::NetClient::BUFFER_SIZE);
    for (std::size_t left = stream.Bytes.size(); left > 0;) {
        const std::size_t n = std::min(left, receive(random));
        stream.Receives.push_back(n);
        left -= n;
    }
    return stream;
}

void Report(benchmark::State& state, const Stream& stream, std::size_t frames) {
    if (frames != stream.Frames * state.iterations()) state.SkipWithError("frames lost");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.Bytes.size()));
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    // seconds per frame, shown with an SI prefix ("n" for ns)
    state.counters["time/frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <bool ReceiveCopy> void BM_Reassembly(benchmark::State& state) {
    const Stream stream = MakeStream(static_cast<int>(state.range(0)));
    std::vector<std::uint8_t> receiveBuffer(Brindle::NetClient::BUFFER_SIZE);
    Brindle::NetClient client;
    std::size_t frames = 0;
    long long codes = 0;
    client.onProcess = [&](const std::shared_ptr<Brindle::NetPacket>& packet) {
        ++frames;
        codes += packet->Code();
    };
    for (auto _ : state) {
        std::size_t at = 0;
        for (const std::size_t n : stream.Receives) {
            std::span<const std::uint8_t> received = std::span(stream.Bytes).subspan(at, n);
            if constexpr (ReceiveCopy) {
                std::memcpy(receiveBuffer.data(), received.data(), n);
                benchmark::ClobberMemory();
                received = std::span(receiveBuffer).first(n);
            }
            client.Feed(received);
            at += n;
        }
    }
    benchmark::DoNotOptimize(codes);
    Report(state, stream, frames);
}

// What reassembly can never go below: the same handler called once per frame, with no bytes moved.
void BM_HandlerCallFloor(benchmark::State& state) {
    const Stream stream = MakeStream(static_cast<int>(state.range(0)));
    const auto packet = std::make_shared<Brindle::NetPacket>(std::int16_t{7});
    std::size_t frames = 0;
    long long codes = 0;
    Brindle::NetClient::PacketHandler handler = [&](const std::shared_ptr<Brindle::NetPacket>& p) {
        ++frames;
        codes += p->Code();
    };
    benchmark::DoNotOptimize(handler); // called through std::function, as the client does
    for (auto _ : state) {
        for (std::size_t i = 0; i < stream.Frames; ++i)
            handler(packet);
    }
    benchmark::DoNotOptimize(codes);
    Report(state, stream, frames);
}

void BM_MemcpyFloor(benchmark::State& state) {
    const Stream stream = MakeStream(static_cast<int>(state.range(0)));
    std::vector<std::uint8_t> readBuffer(Brindle::NetClient::BUFFER_SIZE);
    for (auto _ : state) {
        std::size_t at = 0;
        for (const std::size_t n : stream.Receives) {
            std::memcpy(readBuffer.data(), stream.Bytes.data() + at, n);
            benchmark::ClobberMemory();
            at += n;
        }
    }
    benchmark::DoNotOptimize(readBuffer.data());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.Bytes.size()));
}

} // namespace

BENCHMARK(BM_Reassembly<false>)->Name("BM_Reassembly")->Arg(64)->Arg(1500);
BENCHMARK(BM_Reassembly<true>)->Name("BM_ReassemblyAfterReceive")->Arg(64)->Arg(1500);
BENCHMARK(BM_HandlerCallFloor)->Arg(64)->Arg(1500);
BENCHMARK(BM_MemcpyFloor)->Arg(64)->Arg(1500);

BENCHMARK_MAIN();
