#pragma once

#include "DevAccounts.h"
#include "DevGameSettings.h"
#include "DevHandRating.h"
#include "DevLobby.h"

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// One line a table wants delivered.
struct DevTableLine {
    enum class To { Room, Player, RoomExcept };
    To Target = To::Room;
    std::string Id; // the player (Player) or the one left out (RoomExcept)
    std::string Text;
};

// The hands of one room: dealing, betting turns with the bots' play, the reveals,
// the game-type choice, showdown, settlement and the reset. Pure game logic on a
// clock given by the caller; what it says goes to an outbox that the caller
// delivers. The room passed to every call must be the room the table was made for.
class DevTable {
  public:
    DevTable(const DevRoom& room, DevDealSettings settings);

    // Advances the hand to `now` (seconds, never going back).
    void Tick(DevRoom& room, DevAccounts& accounts, double now);
    // A player's requests; anything out of turn or malformed is ignored.
    void OnTurnAction(DevRoom& room, DevAccounts& accounts, double now, std::string_view id, int seat,
                      std::string_view word, std::int64_t amount);
    void OnRemainOne(DevRoom& room, double now, std::string_view id, int seat, bool show);
    void OnGameType(DevRoom& room, double now, std::string_view id, int seat, int type);
    void OnShow1Deck(DevRoom& room, std::string_view id, int seat);

    bool IsHandRunning() const { return mStep != Step::Idle; }
    std::vector<DevTableLine> TakeLines();

    // Kind of table by room class.
    static bool IsOneCard(int roomClass) { return roomClass == 11; }
    static bool IsTwoCard(int roomClass) { return roomClass >= 6 && roomClass <= 9; }
    // The two-card class whose own cards come in the two-card layout
    // (ROOM2DECKOPEN1) and whose last card turns with ROOM2DECKOPEN2.
    static bool IsTwoCardLayout(int roomClass) { return roomClass == 9; }
    // A hand rare enough for the special-play notice: a straight flush or three of a kind.
    static bool IsSpecial(const DevHandValue& v) { return v.Level >= 5; }
    // Rooms where the first player to act chooses the game type: the fifth and sixth of each class
    // but the one-card game's.
    static bool HasGameType(const DevRoom& room);

  private:
    enum class Step {
        Idle,
        Deal,
        OwnCards,
        GameTypeAsk,
        GameTypeWait,
        GameTypeHide,
        RoundStart,
        Turn,
        RemainOne,
        CloseRound,
        GiveLast,
        OwnLast,
        Showdown,
        Winner,
        Keep,
        Reset,
    };

    struct Player {
        int Seat = 0;
        std::string Id;
        bool IsBot = false;
        bool Folded = false;
        bool Shown = false; // one-card game: the card is shown to all
        std::array<DevCard, 3> Cards{};
        std::int64_t Paid = 0; // chips put in during this hand
    };

    void StartHand(DevRoom& room, DevAccounts& accounts, double now);
    void Deal(DevRoom& room, double now);
    void OwnCards(DevRoom& room);
    void StartRound(DevRoom& room, double now);
    void NextTurn(DevRoom& room, double now);
    void BotTurn(DevRoom& room, DevAccounts& accounts, double now);
    // Applies one action of the player whose turn it is; false when it is not allowed.
    bool Act(DevRoom& room, DevAccounts& accounts, double now, std::string word, std::int64_t amount);
    void AfterAction(DevRoom& room, double now);
    void CloseRound(DevRoom& room, double now);
    void GiveLast(DevRoom& room, double now);
    void OwnLast(DevRoom& room);
    void Showdown(DevRoom& room);
    void Settle(DevRoom& room, DevAccounts& accounts);
    void Reset(DevRoom& room, DevAccounts& accounts, double now);

    bool Present(const DevRoom& room, const Player& p) const;
    DevSeat& SeatOf(DevRoom& room, const Player& p);
    Player* PlayerAt(int seat);
    // Players still in the hand (not folded, still seated).
    std::vector<Player*> Live(const DevRoom& room);
    DevHandValue Value(const Player& p) const;
    void SyncMoney(DevRoom& room, DevAccounts& accounts, const Player& p);
    bool Ready(const DevRoom& room) const;
    double Uniform();
    void Say(std::string text, DevTableLine::To target = DevTableLine::To::Room, std::string id = {});
    void Schedule(Step step, double at);

    DevDealSettings mSettings;
    std::mt19937_64 mRng;
    Step mStep = Step::Idle;
    double mAt = 0;               // when the scheduled step runs
    double mReadyAt = -1;         // when the next hand may start; -1 while the table is not ready
    double mDeadline = 0;         // end of the wait for a player
    std::vector<Player> mPlayers; // deal order: from the first to act, upward
    int mFirst = -1;              // seat that acts first this hand
    int mRound = 0;
    int mTurn = -1;          // seat whose turn it is
    std::vector<int> mToAct; // seats that still have to act in this round
    std::int64_t mMaxBet = 0;
    int mRaises = 0;
    int mSurvivor = -1; // the remaining seat after everyone else folded
    bool mSurvivorShows = false;
    int mChooser = -1;
    int mGameType = 1;
    int mCardsPerSeat = 3;
    std::vector<DevTableLine> mLines;
};
