/*
 * Plays card hands for one room as a state machine that Tick drives with the current time. A hand
 * takes stakes, deals, may ask for a game type, runs one or two betting rounds, then shows the
 * cards, pays the pot and resets the room. mStep names the pending step and mAt its time; requests
 * from players count only while the table waits for that very player. Chips live in the room's
 * seats and are copied to the accounts, while mPlayers holds who was dealt in, in deal order.
 * Messages pile up in mLines until TakeLines collects them.
 */
#include "DevTable.h"

#include "DevBots.h"
#include "DevLog.h"

#include <algorithm>

namespace {

// Counts the raises of all players together. StartRound resets the count; at the limit the turn
// line reports that raising is off, and Act refuses a raise.
constexpr int MaxRaisesPerRound = 3;
constexpr double DealGap = 1.0;       // chips to the pot, then the cards fly a second later
constexpr double CardFlight = 0.3;    // per playing seat, all passes together
constexpr double RemainOneWait = 8.0; // how long the last player may think about showing
constexpr double GameTypeWait = 11.5; // the chooser's countdown and a little more
constexpr double TurnGrace = 1.0;     // past the turn time before the server acts for a player
constexpr double ShowdownPause = 3.0;
constexpr double WinnerPause = 3.0;

// Puts '#' after each field, the last one included: "ROOMREMAINONE" and "3" give
// "ROOMREMAINONE#3#". Messages written as plain literals must therefore carry their own closing
// '#'.
std::string Join(const std::vector<std::string>& fields) {
    std::string out;
    for (const auto& f : fields) {
        out += f;
        out += '#';
    }
    return out;
}

std::string N(std::int64_t v) {
    return std::to_string(v);
}

} // namespace

// Mixing class and id into the seed gives rooms different hands, while the same seed and room
// repeat theirs. Seed 1, class 2 and id 5 give 1000003 + 2018 + 5 = 1002026.
DevTable::DevTable(const DevRoom& room, DevDealSettings settings)
    : mSettings(settings), mRng(settings.Seed * 1000003u + static_cast<std::uint64_t>(room.Class) * 1009u +
                                static_cast<std::uint64_t>(room.Id)) {}

bool DevTable::HasGameType(const DevRoom& room) {
    if (IsOneCard(room.Class)) return false;
    // Class 0 uses the id itself, the other classes its last two digits. So room 5 of class 0 and
    // room 205 of class 2 both get index 4 and offer the choice.
    const int index = room.Class == 0 ? room.Id - 1 : room.Id % 100 - 1;
    return index == 4 || index == 5;
}

std::vector<DevTableLine> DevTable::TakeLines() {
    std::vector<DevTableLine> out;
    // The swap leaves mLines empty, so each message is handed out once and in the order it was
    // said.
    out.swap(mLines);
    return out;
}

void DevTable::Say(std::string text, DevTableLine::To target, std::string id) {
    mLines.push_back(DevTableLine{target, std::move(id), std::move(text)});
}

// There is a single pending step, so a new call replaces whatever was waiting.
void DevTable::Schedule(Step step, double at) {
    mStep = step;
    mAt = at;
}

double DevTable::Uniform() {
    // The divisor is 2 to the power 53. The shift leaves 53 bits of a 64-bit draw, so the result
    // is at least 0 and below 1.
    return static_cast<double>(mRng() >> 11) / 9007199254740992.0;
}

// mPlayers is fixed when the hand starts, but a seat can empty or change hands later. Comparing
// the ids keeps a newcomer in the same seat from being taken for the player who was dealt in.
bool DevTable::Present(const DevRoom& room, const Player& p) const {
    const auto& seat = room.Seats[static_cast<std::size_t>(p.Seat)];
    return seat && seat->Id == p.Id;
}

// Dereferences the seat without a check, so it must be occupied. Present is the test to make first
// when the player may have left.
DevSeat& DevTable::SeatOf(DevRoom& room, const Player& p) {
    return *room.Seats[static_cast<std::size_t>(p.Seat)];
}

// The pointer leads into mPlayers and holds only until StartHand or Reset clears it. A seat that
// was not dealt in, or -1, gives null.
DevTable::Player* DevTable::PlayerAt(int seat) {
    for (auto& p : mPlayers)
        if (p.Seat == seat) return &p;
    return nullptr;
}

// Keeps deal order, which Settle relies on for the odd chips. A player who has put in the last
// chip still counts as live.
std::vector<DevTable::Player*> DevTable::Live(const DevRoom& room) {
    std::vector<Player*> live;
    for (auto& p : mPlayers)
        if (!p.Folded && Present(room, p)) live.push_back(&p);
    return live;
}

DevHandValue DevTable::Value(const Player& p) const {
    // Rates all three cards even while the last is still face down, so callers must not send or
    // use this value before that card opens.
    return mCardsPerSeat == 1 ? DevHandRating::RateOne(p.Cards[0]) : DevHandRating::RateThree(p.Cards);
}

// The seat holds the current chips and the account follows, so call this after changing a seat's
// money. Bots are skipped, and MoneyMax only ever rises here.
void DevTable::SyncMoney(DevRoom& room, DevAccounts& accounts, const Player& p) {
    if (p.IsBot || !Present(room, p)) return;
    if (DevAccount* account = accounts.Find(p.Id)) {
        account->Money = SeatOf(room, p).Money;
        account->MoneyMax = std::max(account->MoneyMax, account->Money);
    }
}

bool DevTable::Ready(const DevRoom& room) const {
    if (room.State != "WaitPlayer") return false; // a hand turned on by hand, or one under way
    int able = 0;
    bool human = false;
    for (const auto& seat : room.Seats) {
        if (!seat) continue;
        // A bot counts as able whatever it holds, because StartHand tops it up. With a bet of 100,
        // a human holding 50 and two bots do not start a hand; a human holding 100 and one bot do.
        const bool canPay = seat->IsBot || seat->Money >= room.Bet;
        if (canPay) ++able;
        human = human || (!seat->IsBot && canPay);
    }
    return human && able >= 2;
}

void DevTable::Tick(DevRoom& room, DevAccounts& accounts, double now) {
    if (!mSettings.Deal) return;
    if (mStep == Step::Idle) {
        if (!Ready(room)) {
            // The value -1 means no countdown is running. Losing the needed players cancels the
            // countdown, and the full pause starts again when they return.
            mReadyAt = -1;
            return;
        }
        if (mReadyAt < 0) mReadyAt = now + mSettings.HandPause;
        if (now >= mReadyAt) StartHand(room, accounts, now);
        return;
    }
    // Waits for a player end at their deadline; every other step at its time.
    if (mStep == Step::Turn) {
        Player* p = PlayerAt(mTurn);
        // A player who vanished during their own turn counts as folded, so the table moves on
        // without waiting for the deadline.
        if (p == nullptr || !Present(room, *p) || p->Folded) {
            if (p != nullptr) p->Folded = true;
            std::erase(mToAct, mTurn);
            AfterAction(room, now);
        } else if (p->IsBot) {
            // A bot acts once its thinking time is over; mDeadline matters only for human players.
            if (now >= mAt) BotTurn(room, accounts, now);
        } else if (now >= mDeadline) {
            // The player let the time run out: check when that costs nothing, else fold.
            Act(room, accounts, now, mMaxBet == SeatOf(room, *p).Bet ? "Check" : "Fold", 0);
        }
        return;
    }
    // Both outcomes schedule CloseRound for this moment and fall through to the loop below, which
    // runs it in the same tick. A survivor who gives no answer keeps the cards hidden.
    if (mStep == Step::RemainOne) {
        Player* p = PlayerAt(mSurvivor);
        const bool bot = p != nullptr && p->IsBot;
        if (bot && now >= mAt) {
            mSurvivorShows = Uniform() < 0.5;
            Schedule(Step::CloseRound, now);
        } else if (!bot && now >= mDeadline) {
            mSurvivorShows = false;
            Schedule(Step::CloseRound, now);
        } else {
            return;
        }
    }
    // A bot chooser picks after its thinking time. Anyone else, including a bot that has left its
    // seat, gets type 1 at the deadline. Going through OnGameType keeps the announcement and the
    // next step the same as for a player's own choice.
    if (mStep == Step::GameTypeWait) {
        Player* p = PlayerAt(mChooser);
        const bool bot = p != nullptr && p->IsBot && Present(room, *p);
        if (bot && now >= mAt) {
            static constexpr std::array<int, 4> Types = {1, 2, 4, 5};
            OnGameType(room, now, p->Id, p->Seat, Types[mRng() % Types.size()]);
        } else if (!bot && now >= mDeadline) {
            OnGameType(room, now, p != nullptr ? p->Id : std::string{}, mChooser, 1);
        }
        return;
    }
    // Several due steps can run in one tick. Each case must schedule a successor or go idle
    // through Reset, since a step left in place would run again at once. Delays count from now, so
    // a late tick shifts the rest of the hand instead of bunching its steps.
    while (mStep != Step::Idle && mStep != Step::Turn && mStep != Step::RemainOne &&
           mStep != Step::GameTypeWait && now >= mAt) {
        switch (mStep) {
        case Step::Deal:
            Deal(room, now);
            break;
        case Step::OwnCards:
            OwnCards(room);
            Schedule(HasGameType(room) ? Step::GameTypeAsk : Step::RoundStart, now + 1.0);
            break;
        case Step::GameTypeAsk: {
            // The first player to act also chooses the game type. That player gets the selector
            // and the rest of the room a notice to wait.
            mChooser = mFirst;
            Say(Join({"ROOMGAMETYPEWAITOR", N(mChooser)}), DevTableLine::To::RoomExcept,
                PlayerAt(mChooser)->Id);
            Say(Join({"ROOMGAMETYPESELECTOR", N(mChooser)}), DevTableLine::To::Player,
                PlayerAt(mChooser)->Id);
            mDeadline = now + GameTypeWait;
            Schedule(Step::GameTypeWait, now + mSettings.Think);
            break;
        }
        case Step::GameTypeHide:
            Say("ROOMGAMETYPEHIDE#");
            Schedule(Step::RoundStart, now + 0.5);
            break;
        case Step::RoundStart:
            StartRound(room, now);
            break;
        case Step::CloseRound:
            CloseRound(room, now);
            break;
        case Step::GiveLast:
            GiveLast(room, now);
            break;
        case Step::OwnLast:
            OwnLast(room);
            // Must be set before the second round begins: CloseRound would otherwise deal the last
            // card again instead of going to the showdown.
            mRound = 2;
            Schedule(Step::RoundStart, now + 1.0);
            break;
        case Step::Showdown:
            Showdown(room);
            Schedule(Step::Winner, now + ShowdownPause);
            break;
        case Step::Winner:
            Settle(room, accounts);
            Schedule(Step::Keep, now + WinnerPause);
            break;
        case Step::Keep:
            Say("ROOMKEEPALLDECK#");
            Schedule(Step::Reset, now + 1.0);
            break;
        case Step::Reset:
            Reset(room, accounts, now);
            break;
        default:
            return;
        }
    }
}

void DevTable::StartHand(DevRoom& room, DevAccounts& accounts, double now) {
    mPlayers.clear();
    mSurvivor = -1;
    mSurvivorShows = false;
    mRound = 1;
    mGameType = 1;
    mCardsPerSeat = IsOneCard(room.Class) ? 1 : 3;
    std::vector<int> seats;
    for (int s = 0; s < DevRoom::SeatCount; ++s) {
        auto& seat = room.Seats[static_cast<std::size_t>(s)];
        if (!seat) continue;
        // House players buy chips again when they run short.
        if (seat->IsBot && seat->Money < room.MinMoney()) seat->Money = DevBots::Make(room, s).Money;
        seat->Bet = 0;
        seat->SubState.clear();
        // A seat that cannot pay the bet stays in the room but gets no entry in mPlayers, so it
        // receives no cards and no turn.
        seat->State = seat->Money >= room.Bet ? "Playing" : "Wait";
        if (seat->State == "Playing") seats.push_back(s);
    }
    // The first to act moves one playing seat on each hand.
    auto after = std::find_if(seats.begin(), seats.end(), [&](int s) { return s > mFirst; });
    // With playing seats 1, 4 and 6 and seat 4 first last time, seat 6 is first now, and seat 1
    // after that. Ready has just found a human who can pay, so the list is not empty.
    mFirst = after == seats.end() ? seats.front() : *after;
    // Turns 1, 4, 6 into 6, 1, 4 when seat 6 is first. mPlayers is filled in this order, which
    // then rules dealing, turns and ties.
    std::rotate(seats.begin(), std::find(seats.begin(), seats.end(), mFirst), seats.end());
    room.Pot = 0;
    for (int s : seats) {
        DevSeat& seat = *room.Seats[static_cast<std::size_t>(s)];
        Player p;
        p.Seat = s;
        p.Id = seat.Id;
        p.IsBot = seat.IsBot;
        p.Paid = room.Bet;
        // The stake goes into the pot at once, while seat.Bet keeps it only so that the start
        // message can show it. Three players at a bet of 100 make a pot of 300.
        seat.Money -= room.Bet;
        seat.Bet = room.Bet;
        room.Pot += room.Bet;
        mPlayers.push_back(p);
        SyncMoney(room, accounts, mPlayers.back());
    }
    room.State = "RoomGameStart";
    std::vector<std::string> f = {"ROOMSTART", N(room.PlayerCount())};
    for (int s = 0; s < DevRoom::SeatCount; ++s) {
        const auto& seat = room.Seats[static_cast<std::size_t>(s)];
        if (seat)
            f.push_back(N(s) + "&" + N(seat->Bet) + "&" + seat->State + "&" + seat->SubState + "&" +
                        N(seat->Money));
    }
    Say(Join(f));
    DevLog()->info("[table {}] hand starts: {} players, first {}", room.Id, mPlayers.size(), mFirst);
    Schedule(Step::Deal, now + DealGap);
}

void DevTable::Deal(DevRoom& room, double now) {
    // Fisher-Yates on our own generator, so a seed deals the same cards everywhere.
    std::vector<DevCard> deck = DevHandRating::FullDeck();
    // The order of draws matters as much as the seed: an extra draw from mRng anywhere earlier
    // changes this deck and all later bot choices.
    for (std::size_t i = deck.size() - 1; i > 0; --i)
        std::swap(deck[i], deck[static_cast<std::size_t>(mRng() % (i + 1))]);
    std::size_t next = 0;
    // All three cards are dealt here even in two-card rooms. The third stays with the player
    // entry, and GiveLast later only announces it.
    for (int pass = 0; pass < mCardsPerSeat; ++pass)
        for (auto& p : mPlayers)
            p.Cards[static_cast<std::size_t>(pass)] = deck[next++];

    const bool twoCard = IsTwoCard(room.Class);
    std::vector<std::string> f = {twoCard ? "ROOM2DECKGIVE1" : "ROOMGIVEDECK", N(mPlayers.size())};
    for (const auto& p : mPlayers) {
        SeatOf(room, p).Bet = 0; // the opening stakes are in the pot now
        f.push_back(N(p.Seat) + "&" + SeatOf(room, p).SubState);
    }
    f.push_back(N(mFirst));
    f.push_back(N(mFirst));
    f.push_back(N(room.Pot));
    Say(Join(f));
    const int passes = twoCard ? 2 : mCardsPerSeat;
    // Leaves time for the cards to fly. Four players with three cards wait 1.0 + 0.3 * 3 / 3 * 4 +
    // 0.3 = 2.5 seconds; with two passes it is 2.1.
    Schedule(Step::OwnCards,
             now + DealGap + CardFlight * passes / 3.0 * static_cast<double>(mPlayers.size()) + 0.3);
}

void DevTable::OwnCards(DevRoom& room) {
    for (const auto& p : mPlayers) {
        if (p.IsBot || !Present(room, p)) continue;
        const DevSeat& seat = SeatOf(room, p);
        if (IsOneCard(room.Class)) {
            // The owner sees the back only; showing it lets everyone see it.
            Say(Join({"ROOMOPENOWN1DECK", N(p.Seat), seat.State, seat.SubState}), DevTableLine::To::Player,
                p.Id);
        } else if (IsTwoCard(room.Class) || room.Class == 5) {
            // Sends no hand value, because Value includes the third card and would give it away.
            Say(Join({IsTwoCardLayout(room.Class) ? "ROOM2DECKOPEN1" : "ROOMOPENOWN2DECK", N(p.Seat),
                      seat.State, seat.SubState, p.Cards[0].Code(), p.Cards[1].Code()}),
                DevTableLine::To::Player, p.Id);
        } else if (room.Class != 4) {
            // Class 4 plays blind: the cards open at the showdown.
            const DevHandValue v = Value(p);
            Say(Join({"ROOMOPENDECK", N(p.Seat), seat.State, seat.SubState, p.Cards[0].Code(),
                      p.Cards[1].Code(), p.Cards[2].Code(), N(v.Level), N(v.Point), N(v.BigPoint),
                      N(v.BigColor)}),
                DevTableLine::To::Player, p.Id);
        }
    }
}

void DevTable::OnGameType(DevRoom& room, double now, std::string_view id, int seat, int type) {
    (void)room;
    // Late or repeated answers end here, since the first accepted one moves the table out of this
    // step.
    if (mStep != Step::GameTypeWait || seat != mChooser) return;
    const Player* p = PlayerAt(seat);
    if (p == nullptr || p->Id != id) return;
    // Accepts 1, 2, 4 and 5. Any other type leaves the table waiting, so the chooser may answer
    // again until the deadline.
    if (type != 1 && type != 2 && type != 4 && type != 5) return;
    mGameType = type;
    Say(Join({"ROOMGAMETYPERESULT", N(type)}));
    Schedule(Step::GameTypeHide, now + 2.0);
}

void DevTable::StartRound(DevRoom& room, double now) {
    mMaxBet = 0;
    mRaises = 0;
    mToAct.clear();
    for (auto& p : mPlayers) {
        if (!Present(room, p)) continue;
        // Stakes are counted per round. The earlier ones are already in the pot, so clearing them
        // loses no chips.
        SeatOf(room, p).Bet = 0;
        // A player without chips gets no turn but stays in the hand and can still win the pot.
        if (!p.Folded && SeatOf(room, p).Money > 0) mToAct.push_back(p.Seat);
    }
    // No seat matches -1, so NextTurn starts its search with the first player in deal order.
    mTurn = -1;
    NextTurn(room, now);
}

void DevTable::NextTurn(DevRoom& room, double now) {
    // AfterAction handles one or no live player without coming back here, so the two methods
    // cannot call each other endlessly.
    if (Live(room).size() <= 1) {
        AfterAction(room, now);
        return;
    }
    if (mToAct.empty()) {
        Schedule(Step::CloseRound, now + 0.8);
        return;
    }
    // The next seat in deal order after the one that just acted.
    std::size_t start = 0;
    // With deal order 6, 1, 4 and seat 1 just done, start is 2 and the search tries 4, 6, then 1.
    // After the last player, start equals the size and the modulo wraps it to the front.
    for (std::size_t i = 0; i < mPlayers.size(); ++i)
        if (mPlayers[i].Seat == mTurn) start = i + 1;
    for (std::size_t k = 0; k < mPlayers.size(); ++k) {
        Player& p = mPlayers[(start + k) % mPlayers.size()];
        if (std::find(mToAct.begin(), mToAct.end(), p.Seat) == mToAct.end()) continue;
        mTurn = p.Seat;
        const DevSeat& seat = SeatOf(room, p);
        const std::int64_t need = mMaxBet - seat.Bet;
        const bool canRaise = mRaises < MaxRaisesPerRound && seat.Money > need;
        Say(Join({"ROOMBETSTART", N(p.Seat), N(room.TimeCount), need > 0 ? "1" : "0", "0",
                  canRaise ? "1" : "0", N(seat.Bet), N(mMaxBet), N(seat.Money)}));
        // Sets both clocks: a human has until mDeadline, a bot acts at the scheduled time.
        mDeadline = now + room.TimeCount + TurnGrace;
        Schedule(Step::Turn, now + mSettings.Think);
        return;
    }
    mToAct.clear();
    Schedule(Step::CloseRound, now + 0.8);
}

void DevTable::BotTurn(DevRoom& room, DevAccounts& accounts, double now) {
    Player& p = *PlayerAt(mTurn);
    const DevSeat& seat = SeatOf(room, p);
    // Showing the card before betting spares the bot the doubled stake that Act takes for a hidden
    // one.
    if (IsOneCard(room.Class) && !p.Shown && Uniform() < 0.3) OnShow1Deck(room, p.Id, p.Seat);
    // How good the bot thinks its hand is, 0..1, from what it holds so far.
    double strength = 0;
    if (mCardsPerSeat == 1) {
        // Rank 2 gives 0, rank 8 gives 0.5 and rank 14 gives 1.
        strength = (p.Cards[0].Rank - 2) / 12.0; // the higher the card, the better
    } else if (IsTwoCard(room.Class) && mRound == 1) {
        // Uses only the two cards opened so far. Values 8 and 9 add up to 17, which counts as 7
        // and gives about 0.78.
        strength =
            ((DevHandRating::CardValue(p.Cards[0].Rank) + DevHandRating::CardValue(p.Cards[1].Rank)) % 10) /
            9.0;
    } else {
        const DevHandValue v = Value(p);
        strength = v.Level >= 2 ? 1.0 : v.Point / 9.0;
    }
    const std::int64_t need = mMaxBet - seat.Bet;
    const bool canRaise = mRaises < MaxRaisesPerRound && seat.Money > need;
    const double r = Uniform();
    // The amount includes what is needed to call, as Act expects. With 200 to call and a bet of
    // 100 it is 300, 400 or 500.
    const std::int64_t raise = need + room.Bet * static_cast<std::int64_t>(1 + mRng() % 3);
    if (need == 0) {
        // Good hands open the betting, now and then a bluff does.
        if (canRaise && ((strength > 0.6 && r < 0.6) || r < 0.08)) {
            Act(room, accounts, now, "Raise", raise);
        } else {
            Act(room, accounts, now, "Check", 0);
        }
    } else if (strength < 0.3 && r < 0.6) {
        // Weak hands facing a stake fold six times in ten and otherwise call. The same draw r
        // decides strong hands, which raise about one time in three.
        Act(room, accounts, now, "Fold", 0);
    } else if (canRaise && strength > 0.75 && r < 0.35) {
        Act(room, accounts, now, "Raise", raise);
    } else {
        Act(room, accounts, now, "Call", 0);
    }
}

void DevTable::OnTurnAction(DevRoom& room, DevAccounts& accounts, double now, std::string_view id, int seat,
                            std::string_view word, std::int64_t amount) {
    // Only the human whose turn it is gets through. A refused action changes neither turn nor
    // deadline, so the player can try again in the time left.
    if (mStep != Step::Turn || seat != mTurn) return;
    const Player* p = PlayerAt(seat);
    if (p == nullptr || p->Id != id || p->IsBot) return;
    if (!Act(room, accounts, now, std::string(word), amount))
        DevLog()->warn("[table {}] refused {} {} from seat {}", room.Id, word, amount, seat);
}

// Acts for the player at mTurn, who must be seated. The checks come before any change, so a false
// result leaves chips, pot and turn as they were.
bool DevTable::Act(DevRoom& room, DevAccounts& accounts, double now, std::string word, std::int64_t amount) {
    Player& p = *PlayerAt(mTurn);
    DevSeat& seat = SeatOf(room, p);
    const std::int64_t need = mMaxBet - seat.Bet;
    std::int64_t put = 0; // to the seat's stake
    if (word == "Call" && need == 0) word = "Check";
    if (word == "Fold") {
        p.Folded = true;
    } else if (word == "Check") {
        if (need != 0) return false;
    } else if (word == "Call") {
        // A player short of chips puts in what is left and stays in the hand for the whole pot.
        put = std::min(need, seat.Money);
    } else if (word == "Raise") {
        // The amount is everything added to the stake, the call included. With 200 to call, a
        // raise of 500 lifts the highest stake by 300. Amount and chips must both exceed the call,
        // so even a raise cut to the player's last chips still raises.
        if (mRaises >= MaxRaisesPerRound || amount <= need || seat.Money <= need) return false;
        put = std::min(amount, seat.Money);
        ++mRaises;
    } else {
        return false;
    }
    // The one-card game doubles a stake made while the card is still hidden: the same
    // amount again goes straight to the pot.
    std::int64_t doubled = 0;
    // With 150 chips and a stake of 100 on a hidden card, only 50 are left to double, so the pot
    // gains 150. The seat's stake grows by just 100, and the others need not match the extra.
    if (IsOneCard(room.Class) && put > 0 && !p.Shown) doubled = std::min(put, seat.Money - put);
    seat.Bet += put;
    seat.Money -= put + doubled;
    p.Paid += put + doubled;
    room.Pot += put + doubled;
    seat.SubState = word;
    SyncMoney(room, accounts, p);
    // Must come before the raise check, which puts the others back on the list but leaves the
    // raiser off it.
    std::erase(mToAct, p.Seat);
    if (seat.Bet > mMaxBet) {
        mMaxBet = seat.Bet;
        // Everyone else still in with chips answers the raise.
        for (const auto& other : mPlayers) {
            if (other.Seat == p.Seat || other.Folded || !Present(room, other) ||
                SeatOf(room, other).Money <= 0)
                continue;
            if (std::find(mToAct.begin(), mToAct.end(), other.Seat) == mToAct.end())
                mToAct.push_back(other.Seat);
        }
    }
    if (IsOneCard(room.Class)) {
        Say(Join({"ROOMTURN1DECK", N(p.Seat), seat.State, seat.SubState, N(seat.Bet), N(room.Pot),
                  doubled > 0 ? "1" : "0", N(seat.Money)}));
    } else {
        Say(Join({"ROOMTURNACTION", N(p.Seat), seat.State, seat.SubState, N(seat.Bet), N(seat.Money)}));
    }
    // Comes after the message above, so clients hear of this action before the next turn is
    // announced.
    AfterAction(room, now);
    return true;
}

void DevTable::AfterAction(DevRoom& room, double now) {
    const auto live = Live(room);
    if (live.size() == 1) {
        mSurvivor = live.front()->Seat;
        Say(Join({"ROOMREMAINONE", N(mSurvivor)}));
        mDeadline = now + RemainOneWait;
        Schedule(Step::RemainOne, now + mSettings.Think);
        return;
    }
    // The pot is not paid in this case; Reset clears it.
    if (live.empty()) {
        // Everyone left the table: nobody to pay.
        Schedule(Step::Keep, now);
        return;
    }
    NextTurn(room, now);
}

void DevTable::OnRemainOne(DevRoom& room, double now, std::string_view id, int seat, bool show) {
    (void)room;
    if (mStep != Step::RemainOne || seat != mSurvivor) return;
    const Player* p = PlayerAt(seat);
    if (p == nullptr || p->Id != id) return;
    // The answer ends the wait early, and the next Tick closes the round.
    mSurvivorShows = show;
    Schedule(Step::CloseRound, now);
}

void DevTable::OnShow1Deck(DevRoom& room, std::string_view id, int seat) {
    // Before dealing is done the entry holds no card of this hand that could be shown.
    if (!IsOneCard(room.Class) || mStep == Step::Idle || mStep == Step::Deal) return;
    Player* p = PlayerAt(seat);
    if (p == nullptr || p->Id != id || p->Shown || !Present(room, *p)) return;
    p->Shown = true;
    Say(Join({"ROOMSHOW1DECK", N(seat), p->Cards[0].Code()}));
}

void DevTable::CloseRound(DevRoom& room, double now) {
    Say(Join({"ROOMBETKEEPMONEY", N(room.Pot)}));
    // Only the stakes on display are cleared, as Act put the chips into the pot when they were
    // bet.
    for (auto& p : mPlayers)
        if (Present(room, p)) SeatOf(room, p).Bet = 0;
    // A two-card room goes on to its last card after the first round, unless just one player is
    // left; then it goes straight to the showdown.
    if (mSurvivor < 0 && IsTwoCard(room.Class) && mRound == 1) {
        Schedule(Step::GiveLast, now + 1.0);
    } else {
        Schedule(Step::Showdown, now + 1.0);
    }
}

void DevTable::GiveLast(DevRoom& room, double now) {
    std::vector<std::string> f = {"ROOM2DECKGIVE2"};
    std::vector<std::string> seats;
    for (const auto& p : mPlayers)
        if (!p.Folded && Present(room, p)) seats.push_back(N(p.Seat));
    f.push_back(N(seats.size()));
    f.insert(f.end(), seats.begin(), seats.end());
    Say(Join(f));
    // Four remaining players get 0.1 * 4 + 0.6 = 1.0 second before the card opens.
    Schedule(Step::OwnLast, now + 0.1 * static_cast<double>(seats.size()) + 0.6);
}

void DevTable::OwnLast(DevRoom& room) {
    // Class 8 keeps the last card face down until the showdown.
    const bool open = room.Class != 8;
    Say("ROOMOPENLASTDECK#", DevTableLine::To::Room);
    if (!open) return;
    for (const auto& p : mPlayers) {
        if (p.IsBot || p.Folded || !Present(room, p)) continue;
        const DevHandValue v = Value(p);
        Say(Join({IsTwoCardLayout(room.Class) ? "ROOM2DECKOPEN2" : "ROOMOPENOWNLASTDECK", N(p.Seat),
                  p.Cards[2].Code(), N(v.Level), N(v.Point), N(v.BigPoint), N(v.BigColor)}),
            DevTableLine::To::Player, p.Id);
    }
}

void DevTable::Showdown(DevRoom& room) {
    // Cards are shown when several players remain or when the lone survivor agreed to it.
    const bool show = mSurvivor < 0 || mSurvivorShows;
    std::vector<std::string> records;
    bool special = false;
    for (const auto& p : mPlayers) {
        if (p.Folded || !Present(room, p)) continue;
        // Tested only when the cards are shown, so a hidden special hand is not given away by the
        // extra message.
        if (show && mCardsPerSeat == 3 && IsSpecial(Value(p))) special = true;
        const DevSeat& seat = SeatOf(room, p);
        const DevHandValue v = Value(p);
        // A survivor who keeps the cards hidden sends no faces at all.
        auto code = [&](int i) {
            // A one-card hand fills the two missing places with "x", so each record has the same
            // number of fields.
            return show && i < mCardsPerSeat ? p.Cards[static_cast<std::size_t>(i)].Code() : std::string("x");
        };
        records.push_back(N(p.Seat) + "&" + N(seat.Bet) + "&" + seat.State + "&" + seat.SubState + "&" +
                          code(0) + "&" + code(1) + "&" + code(2) + "&" + N(show ? v.Level : 0) + "&" +
                          N(show ? v.Point : 0) + "&" + N(show ? v.BigPoint : 0) + "&" +
                          N(show ? v.BigColor : 0));
    }
    // The one-card room announces how many cards turn before it shows them.
    if (IsOneCard(room.Class) && show) Say(Join({"ROOMSHOWALL1DECK", N(records.size())}));
    std::vector<std::string> f = {"ROOMSHOWPLAYERDECK", N(room.Id), show ? "True" : "False",
                                  N(records.size())};
    f.insert(f.end(), records.begin(), records.end());
    Say(Join(f));
    if (special) Say("ROOMSPECIALPLAY#");
}

void DevTable::Settle(DevRoom& room, DevAccounts& accounts) {
    std::vector<Player*> winners;
    for (Player* p : Live(room)) {
        if (winners.empty()) {
            winners.push_back(p);
            continue;
        }
        // Keeps the best hands seen so far: a better one replaces the list, an equal one joins it.
        // Comparing with the first is enough because all hands in the list are equal.
        const int c = DevHandRating::Compare(Value(*p), Value(*winners.front()));
        if (c > 0) winners.assign(1, p);
        if (c == 0) winners.push_back(p);
    }
    if (winners.empty()) return;
    // Equal best hands share the pot; the odd chips go to the first of them in deal order.
    const auto share = room.Pot / static_cast<std::int64_t>(winners.size());
    // A pot of 1000 among three winners gives 333 each and 1 left over, so the first receives 334.
    const auto odd = room.Pot - share * static_cast<std::int64_t>(winners.size());
    for (std::size_t i = 0; i < winners.size(); ++i)
        SeatOf(room, *winners[i]).Money += share + (i == 0 ? odd : 0);
    room.Pot = 0;

    // Names just the first winner. The records that follow give the new chips of everyone dealt in
    // and still seated, which is where a shared pot shows.
    std::vector<std::string> f = {"ROOMGIVEMONEYTOWINNER", N(winners.front()->Seat)};
    std::vector<std::string> records;
    for (auto& p : mPlayers) {
        if (!Present(room, p)) continue;
        DevSeat& seat = SeatOf(room, p);
        records.push_back(N(p.Seat) + "&" + N(seat.Money));
        if (p.IsBot) continue;
        DevAccount* account = accounts.Find(p.Id);
        if (account == nullptr) continue;
        // Compares addresses, so the loop must run over mPlayers by reference. Folded players who
        // stayed seated count as losers here.
        const bool won = std::find(winners.begin(), winners.end(), &p) != winners.end();
        SyncMoney(room, accounts, p);
        ++account->GamesCount;
        ++(won ? account->GamesWin : account->GamesLose);
        account->Exp += won ? 20 : 10;
        // Loops because one gain could pass more than one level. At level 1 with 95 of 100, a win
        // makes 115: level 2, 15 carried over, and 200 needed next.
        while (account->Exp >= account->ExpMax) {
            account->Exp -= account->ExpMax;
            ++account->Level;
            account->ExpMax = 100 * account->Level;
        }
        seat.Level = account->Level;
    }
    f.push_back(N(records.size()));
    f.insert(f.end(), records.begin(), records.end());
    const std::string paid = Join(f);
    DevLog()->info("[table {}] pays {}", room.Id, paid);
    Say(paid);
}

void DevTable::Reset(DevRoom& room, DevAccounts& accounts, double now) {
    // Leave codes: 1 stood up as asked, 2 left the room as asked, 4 stood up for want of chips.
    std::vector<std::pair<int, int>> leaves;
    std::vector<std::string> leavers;
    for (int s = 0; s < DevRoom::SeatCount; ++s) {
        auto& seat = room.Seats[static_cast<std::size_t>(s)];
        if (!seat || seat->IsBot) continue;
        // A copy, because the id is still needed after the player has been taken out of the seat.
        const std::string id = seat->Id;
        // The order decides when several reasons apply: leaving the room beats standing up, and
        // both beat running out of chips.
        if (room.PendingLeave.contains(id)) {
            leaves.emplace_back(s, 2);
            leavers.push_back(id);
        } else if (room.PendingStand.contains(id)) {
            leaves.emplace_back(s, 1);
            DevLobby::Stand(room, id);
        } else if (seat->Money < room.Bet) {
            leaves.emplace_back(s, 4);
            DevLobby::Stand(room, id);
        }
    }
    // Leaving waits until the seats have been gone through, and comes before the message is built
    // so that its counts and seats show the room without these players.
    for (const auto& id : leavers) {
        DevLobby::Leave(room, id);
        if (DevAccount* account = accounts.Find(id)) account->RoomId = account->RoomClass = -1;
    }
    room.PendingStand.clear();
    room.PendingLeave.clear();
    room.State = "WaitPlayer";
    room.Pot = 0;

    std::vector<std::string> f = {"ROOMCLEARANDRESET", N(room.Id),  N(room.Class),
                                  N(room.NameIndex),   N(room.Bet), N(leaves.size())};
    for (const auto& [s, code] : leaves)
        f.push_back(N(s) + "&" + N(code));
    f.push_back(N(room.PlayerCount()));
    f.push_back(N(room.UserCount()));
    f.push_back(N(DevRoom::SeatCount));
    for (int s = 0; s < DevRoom::SeatCount; ++s) {
        auto& seat = room.Seats[static_cast<std::size_t>(s)];
        if (!seat) {
            // An empty seat is still listed, so the message carries one record for each of the
            // room's seats.
            f.push_back(N(s) + "&x&&0&0&0&&&x&x&x");
            continue;
        }
        seat->Bet = 0;
        seat->State = "Wait";
        seat->SubState.clear();
        f.push_back(N(s) + "&" + seat->Id + "&" + seat->Name + "&" + N(seat->Level) + "&" + N(seat->Money) +
                    "&0&" + seat->State + "&&x&x&x");
    }
    const std::string reset = Join(f);
    Say(reset);
    for (const auto& id : leavers) {
        // These players have left the room by now, so the message is also addressed to each of
        // them by id.
        Say(reset, DevTableLine::To::Player, id);
        Say("BACKTOLOBBY#5#", DevTableLine::To::Player, id);
    }
    mPlayers.clear();
    // mFirst is kept, so the next hand can move the first turn on by one seat.
    mStep = Step::Idle;
    mReadyAt = now + mSettings.HandPause;
}
