#pragma once

#include <atomic>
#include <cstdint>

namespace Brindle {

// Process-wide traffic counters. Only BytesOut and PacketsOut move (once per packet queued for
// sending); the others are kept for tools that read them. Atomics, so no lock is needed.
class NetStatistic {
  public:
    NetStatistic() = delete;

    static inline std::atomic<std::int64_t> BytesOut{0};
    static inline std::atomic<std::int64_t> BytesIn{0};
    static inline std::atomic<std::int64_t> PacketsOut{0};
    static inline std::atomic<std::int64_t> PacketsIn{0};

    static inline std::atomic<std::int32_t> MemMobCount{0};
    static inline std::atomic<std::int32_t> MemPlayerCount{0};
    static inline std::atomic<std::int32_t> MemAccCount{0};
    static inline std::atomic<std::int32_t> MemCharCount{0};
    static inline std::atomic<std::int32_t> MemPacketInObj{0};
    static inline std::atomic<std::int32_t> MemPacketOutObj{0};
    static inline std::atomic<std::int32_t> MemSpellHandlerObj{0};
};

} // namespace Brindle
