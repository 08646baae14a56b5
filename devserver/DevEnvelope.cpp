/*
 * Answers the '#'-separated requests of a red-envelope client: how many draws an account has left,
 * and the drawing of one prize. OnLine splits the line and hands the fields to CheckCount or Draw,
 * whose returned string is sent back as it stands. Both look the id up in the game's accounts
 * first, so one that never signed in is refused and gets no entry in mCounts. A prize is credited
 * through DevGame, which holds the balance and tells the player's game connections.
 */
#include "DevEnvelope.h"

#include "DevGame.h"
#include "DevLog.h"

#include <algorithm>
#include <charconv>
#include <numeric>

namespace {

// A request with too few fields reads as one with empty fields, which then runs into the ordinary
// refusals.
std::string_view Field(const std::vector<std::string_view>& fields, std::size_t i) {
    return i < fields.size() ? fields[i] : std::string_view{};
}

bool AllZero(const DevEnvelope::Counts& counts) {
    return std::all_of(counts.begin(), counts.end(), [](int n) { return n <= 0; });
}

} // namespace

// Collects the counts in a local array and assigns Draws at the very end, so a refused text leaves
// the old settings untouched. "3,2,1" becomes 3, 2, 1, 0, 0, 0, 0.
bool DevEnvelopeSettings::ReadDraws(const std::string& text, std::string* error) {
    std::array<int, ClassCount> draws{};
    std::size_t start = 0;
    int index = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string_view part = std::string_view(text).substr(
            start, comma == std::string::npos ? std::string::npos : comma - start);
        // Checked before the part is parsed and stored: an eighth part arrives with index 7, one
        // past the end of the array.
        if (index >= ClassCount) {
            if (error) *error = "at most seven counts (classes 50, 90, 100, 150, 300, 500, 1000)";
            return false;
        }
        int value = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The empty part covers an empty text, "3,,1" and the trailing comma of "3,2,".
        if (part.empty() || ec != std::errc{} || end != part.data() + part.size() || value < 0 ||
            value > 9999) {
            if (error) *error = "each count must be a whole number from 0 to 9999";
            return false;
        }
        draws[static_cast<std::size_t>(index++)] = value;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    Draws = draws;
    return true;
}

DevEnvelope::DevEnvelope(DevEnvelopeSettings settings, DevGame& game)
    : mSettings(settings), mGame(game), mRandom(settings.Seed) {}

int DevEnvelope::ClassIndex(int moneyClass) {
    const auto& classes = DevEnvelopeSettings::Classes;
    const auto it = std::find(classes.begin(), classes.end(), moneyClass);
    return it == classes.end() ? -1 : static_cast<int>(it - classes.begin());
}

std::vector<DevEnvelope::Prize> DevEnvelope::PrizeTable(int moneyClass) {
    if (ClassIndex(moneyClass) < 0) return {};
    // A thousand chips per unit of the class, up to fifty times that for the jackpot.
    const std::int64_t unit = std::int64_t{moneyClass} * 1000;
    // The weights add up to 100, so each reads as a percentage. Class 50 has a unit of 50000 chips
    // and a jackpot of 2500000.
    return {{1, unit, 45}, {1, unit * 2, 25}, {2, unit * 5, 17}, {3, unit * 10, 10}, {4, unit * 50, 3}};
}

DevEnvelope::Counts DevEnvelope::CountsOf(std::string_view id) const {
    const auto it = mCounts.find(id);
    return it == mCounts.end() ? mSettings.Draws : it->second;
}

// Unlike CountsOf, this stores the configured counts on first use, so that a draw can lower them.
// The reference stays valid while other accounts are added, since map entries do not move.
DevEnvelope::Counts& DevEnvelope::CountsFor(std::string_view id) {
    auto it = mCounts.find(id);
    if (it == mCounts.end()) it = mCounts.emplace(std::string(id), mSettings.Draws).first;
    return it->second;
}

std::string DevEnvelope::CountFields(const Counts& counts) const {
    std::string out;
    for (int n : counts)
        out += std::to_string(n) + "#";
    return out;
}

void DevEnvelope::OnConnect(DevPeer& peer) {
    peer.Send("ANGPOA-CONNECTED");
}

std::string DevEnvelope::CheckCount(std::string_view id) {
    if (mGame.Accounts().Find(id) == nullptr) {
        DevLog()->info("[envelope] counts asked for '{}', who never signed in", id);
        return "ANGPOA-CHECKCOUNT#0#";
    }
    const Counts& counts = CountsFor(id);
    if (AllZero(counts)) return "ANGPOA-CHECKCOUNT#0#";
    return "ANGPOA-CHECKCOUNT#1#" + std::string(id) + "#" + CountFields(counts);
}

std::string DevEnvelope::Draw(std::string_view id, std::string_view moneyClass) {
    const std::string refused = "ANGPOA-GIVEANGPOA#0#";
    DevAccount* account = mGame.Accounts().Find(id);
    if (account == nullptr) {
        DevLog()->info("[envelope] a draw for '{}', who never signed in", id);
        return refused;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(moneyClass.data(), moneyClass.data() + moneyClass.size(), value);
    const int index =
        ec == std::errc{} && end == moneyClass.data() + moneyClass.size() ? ClassIndex(value) : -1;
    if (index < 0) {
        DevLog()->info("[envelope] {} asked for a draw in an unknown class '{}'", id, moneyClass);
        return refused;
    }
    Counts& counts = CountsFor(id);
    int& left = counts[static_cast<std::size_t>(index)];
    if (left <= 0) {
        DevLog()->info("[envelope] {} has no draws left in class {}", id, value);
        return refused;
    }
    // The draw is used up before the prize is picked, so the counts in the reply are already the
    // lowered ones.
    --left;

    const auto table = PrizeTable(value);
    const int total = std::accumulate(table.begin(), table.end(), 0,
                                      [](int sum, const Prize& p) { return sum + p.Weight; });
    // Walks the table, taking off each weight until the pick falls inside one. A pick of 72 passes
    // 45 (27 left) and 25 (2 left) and lands in the 17, the third prize.
    int pick = static_cast<int>(std::uniform_int_distribution<int>(0, total - 1)(mRandom));
    Prize prize = table.back();
    for (const Prize& p : table) {
        if (pick < p.Weight) {
            prize = p;
            break;
        }
        pick -= p.Weight;
    }
    // SetMoney comes before the log line and SendUserInfo2, as both report the balance it stores.
    // The game connections are sent the new chips before OnLine sends the envelope reply.
    mGame.SetMoney(account->Id, account->Money + prize.Amount);
    DevLog()->info("[envelope] {} draws in class {}: kind {}, {} chips, now {}", id, value, prize.Kind,
                   prize.Amount, account->Money);
    mGame.SendUserInfo2(account->Id);
    return "ANGPOA-GIVEANGPOA#1#" + std::string(id) + "#" + CountFields(counts) + std::to_string(prize.Kind) +
           "#" + std::to_string(prize.Amount) + "#";
}

void DevEnvelope::OnLine(DevPeer& peer, std::string_view line) {
    const auto fields = DevGame::Split(line);
    const std::string_view word = fields.front();
    if (word == "PING") {
        peer.Send("PING");
    } else if (word == "CHECKCOUNT") {
        peer.Send(CheckCount(Field(fields, 1)));
    } else if (word == "GETANGPOA") {
        peer.Send(Draw(Field(fields, 1), Field(fields, 2)));
    } else {
        DevLog()->warn("[envelope] ignored unknown request '{}'", word);
    }
}
