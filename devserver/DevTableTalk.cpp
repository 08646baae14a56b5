/*
 * Turns the caller's clock into occasional bot gestures, at most one relay line per Tick. Tick
 * gathers the seated bots, checks that someone can hear them, and waits for the time held in mNext
 * before drawing a bot and a gesture from the seeded generator. Each draw advances that generator,
 * so the order of draws is part of what makes a seed repeatable.
 */
#include "DevTableTalk.h"

#include "DevGame.h"

namespace {

// First gesture soon after a player comes in, then one every few seconds.
constexpr double FirstWait = 2.0, FirstSpread = 3.0;
constexpr double Wait = 4.0, Spread = 8.0;

bool SomeoneListens(const DevRoom& room) {
    if (!room.Watchers.empty()) return true;
    for (const auto& seat : room.Seats)
        if (seat && !seat->IsBot) return true;
    return false;
}

} // namespace

// Class and id are mixed into the seed so that tables sharing one seed do not talk in step.
DevTableTalk::DevTableTalk(const DevRoom& room, std::uint64_t seed)
    : mRng(seed * 7919u + static_cast<std::uint64_t>(room.Class) * 104729u +
           static_cast<std::uint64_t>(room.Id)) {}

const std::vector<std::string>& DevTableTalk::Lines() {
    static const std::vector<std::string> kLines = {
        "สวัสดีครับทุกคน", "ไพ่มาแล้ว!",  "555+",          "เอาจริงดิ",    "รอบนี้ของผมแน่นอน", "ใจเย็นๆ นะ",
        "โชคดีทุกคน",    "ตองมาเลย!", "เซียนจริงๆ",      "อีกตานะ",     "hello all",      "good luck!",
        "nice hand",   "gg",        "one more hand", "lucky you!",
    };
    return kLines;
}

double DevTableTalk::Uniform() {
    // Keeps the top 53 bits and divides by 2^53, giving a double from 0 up to but not including 1.
    return static_cast<double>(mRng() >> 11) / 9007199254740992.0;
}

int DevTableTalk::Pick(int n) {
    // n must be positive; zero would divide by zero.
    return static_cast<int>(Uniform() * n) % n;
}

std::vector<std::string> DevTableTalk::Tick(const DevRoom& room, double now) {
    std::vector<std::string> out;
    std::vector<int> bots, seated;
    for (int s = 0; s < DevRoom::SeatCount; ++s) {
        const auto& seat = room.Seats[static_cast<std::size_t>(s)];
        if (!seat) continue;
        seated.push_back(s);
        if (seat->IsBot) bots.push_back(s);
    }
    if (bots.empty() || !SomeoneListens(room)) {
        // Forgetting the time makes the next listener get the short first wait again.
        mNext = -1;
        return out;
    }
    if (mNext < 0) mNext = now + FirstWait + Uniform() * FirstSpread;
    if (now < mNext) return out;
    // Counted from now, so a late Tick yields one gesture, not a burst; at now = 20 the next falls
    // between 24 and 32.
    mNext = now + Wait + Uniform() * Spread;

    const int bot = bots[static_cast<std::size_t>(Pick(static_cast<int>(bots.size())))];
    const DevSeat& me = *room.Seats[static_cast<std::size_t>(bot)];
    // Bands: 40% chat, 25% emotion, 25% sticker, 10% gift; a bot seated alone makes an emotion
    // instead of a gift.
    const double roll = Uniform();
    if (roll < 0.40) {
        const auto& lines = Lines();
        out.push_back(
            DevGame::Join({"CHAT", std::to_string(bot),
                           lines[static_cast<std::size_t>(Pick(static_cast<int>(lines.size())))], me.Name}));
    } else if (roll < 0.65 || (roll >= 0.90 && seated.size() < 2)) {
        out.push_back(
            DevGame::Join({"EMOTION", std::to_string(bot), std::to_string(1 + Pick(EmotionKinds))}));
    } else if (roll < 0.90) {
        out.push_back(DevGame::Join({"TICKER", std::to_string(bot), std::to_string(1 + Pick(StickerKinds))}));
    } else {
        std::vector<int> others;
        for (int s : seated)
            if (s != bot) others.push_back(s);
        // Never empty here, since the gift branch needs two seated.
        const int to = others[static_cast<std::size_t>(Pick(static_cast<int>(others.size())))];
        out.push_back(DevGame::Join({"GIFT", me.Id, room.Seats[static_cast<std::size_t>(to)]->Id,
                                     std::to_string(1 + Pick(GiftKinds))}));
    }
    return out;
}
