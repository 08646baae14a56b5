#pragma once
#include "core/Money.h"
#include "core/Screen.h"
#include "core/Ui.h"
#include "engine/Widgets.h"
#include "seat/SeatTable.h"
#include "table/HandHistory.h"
#include "table/TableChips.h"
#include "table/TableDealer.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class ItemPlayer;

// The card table: what the client knows of the room on screen, the nine seat
// views, the anchors around the felt, the bet and pot displays, the local
// player's controls and the table notices. It decides nothing about the game:
// the link's handlers write its fields and call its operations.
//
// The room, the seat views and the seats' places are its SeatTable part,
// which the seats and the social parts read. Seat s is Players[s] for the
// whole visit. The seats turn so that the local player's seat is drawn at the
// bottom place (display position 4): seat s stands at display position
// (s + mRatateAddValue + 9) mod 9, and the per-place arrays (WinnerPosition, Moneys0, Moneys1, PanelMoney,
// LabelMoney) are indexed by display position.
class DialogGame : public Screen, public SeatTable {
  public:
    static DialogGame* reference;
    // The built table; throws std::runtime_error when there is none, so that a
    // table command that comes first stops at once.
    static DialogGame& Built();
    DialogGame();
    ~DialogGame() override;

    static constexpr int BottomPlace = 4;
    static constexpr int PotSlot = 9;

    // Room and hand record
    std::string RoomName;
    int32_t RoomNameIndex = -1; // RoomName's place in the room-name table
    int32_t PlayerCount = 0;
    int32_t UserCount = 0;
    int64_t MinBet = 0;
    int64_t BetSum = 0;
    int32_t TurnFirst = 0;
    int32_t TurnNow = 0;
    int64_t MyBet = 0;
    int64_t MyMoney = 0;
    int64_t MaxBetRaise = 0;
    std::string LabelNumberNoComma;

    // Sequencing
    bool HideToLobby = false;
    int32_t GameState = 0;
    float mTimer = 0;
    bool IsRotating = false;

    // Seats and anchors
    std::array<Engine::Node*, SeatCount> PlayersPosition{};
    std::array<Engine::Node*, SeatCount> WinnerPosition{};
    std::array<Engine::Node*, SeatCount> Moneys0{};
    Engine::Node* MoneysCenter = nullptr;
    Engine::Node* prefabMoney = nullptr;
    Engine::Node* ItemDeckSmall = nullptr;
    Engine::Node* ItemWinnerPrefab = nullptr;
    // Another winner's gain, put over its name plate, and its tag.
    Engine::Node* WinnerAmountPrefab = nullptr;
    static constexpr const char* WinnerGainTag = "ItemWinnerGain";

    Engine::Label* LabelDetail = nullptr;
    Engine::Button* ButtonBackToLobby = nullptr;
    Engine::Button* ButtonStand = nullptr;
    Engine::Button* ButtonSitNow = nullptr;

    // Action bar
    Engine::Node* ButtonCall = nullptr;
    // The one-card game's show-my-card control of the table, shown while the
    // local seat's own show button is.
    Engine::Node* ButtonOpen1Deck = nullptr;
    // The game master's tools and the last answer to them.
    Engine::Node* PanelGM = nullptr;
    Engine::Label* LabelGM = nullptr;
    // The level-up celebration and its level.
    Engine::Node* PanelLevelUp = nullptr;
    Engine::Label* LabelLevelUp = nullptr;
    static constexpr float LevelUpTime = 2.5f;
    // A short celebration of the player's new level.
    void CelebrateLevelUp(int32_t level);
    // The amount the Call button would put in, under its word.
    Engine::Label* LabelCallAmount = nullptr;
    Engine::Node* ButtonCheck = nullptr;
    Engine::Node* ButtonFold = nullptr;
    Engine::Node* ButtonRaise = nullptr;
    Engine::Node* PanelNumber = nullptr;
    Engine::Label* LabelNumber = nullptr;
    Engine::Node* PanelWarning = nullptr;
    Engine::Node* ButtonOpen = nullptr;
    Engine::Node* ButtonClose = nullptr;
    Engine::Label* LabelShowDeck = nullptr;

    // The hands of this visit and the panel that lists them, with its opener.
    HandHistory History;
    Engine::Node* ButtonHistory = nullptr;
    Engine::Node* PanelHistory = nullptr;

    // Notices
    Engine::Node* PanelWait = nullptr;
    Engine::Node* PanelMoneyError = nullptr;
    Engine::Node* PanelMoneyOver = nullptr;
    Engine::Node* PanelLevelOver = nullptr;
    Engine::Node* PanelIpFull = nullptr;
    Engine::Node* PanelPlayerFull = nullptr;
    Engine::Node* PanelSpecialPlay = nullptr;

    // Game-type choice and the one-card caption
    Engine::Node* PanelGameType = nullptr;
    Engine::Node* PanelGameTypeWaiting = nullptr;
    Engine::Node* PanelGameTypeResult = nullptr;
    Engine::Label* LabelGameType1 = nullptr;
    Engine::Label* LabelGameType2 = nullptr;
    Engine::Label* LabelGameType4 = nullptr;
    Engine::Label* LabelGameType5 = nullptr;
    Engine::Label* LabelGame1Deck1A = nullptr;
    Engine::Label* LabelGame1Deck1B = nullptr;
    Engine::Label* LabelGame1Deck1C = nullptr;

    // Social: the palettes' openers (shown while seated), the palettes, the
    // chat panel, the bubble places by display position, the layer that
    // emotions, stickers and gifts are drawn in, and their templates (kind n
    // is entry n - 1).
    Engine::Node* EmoButton = nullptr;
    Engine::Node* TickerButton = nullptr;
    Engine::Node* PanelEmotion = nullptr;
    Engine::Node* PanelTicker = nullptr;
    Engine::Node* PanelChat = nullptr;
    std::array<Engine::Node*, SeatCount> ChatPosition{};
    Engine::Node* DeckParent = nullptr;
    Engine::Node* ItemChatPrefab = nullptr;
    std::vector<Engine::Node*> ItemEmoPrefab;
    std::vector<Engine::Node*> ItemTickerPrefab;
    std::vector<Engine::Node*> GiftPrefab;
    std::array<Engine::Node*, 6> HelpHighLight{};

    void Show() override;
    void ShowCompleted() override;
    // Leaves the table; hidetolobby opens the lobby's room list again.
    void Hide(bool hidetolobby);
    void Hide() override { Hide(true); }
    void HideCompleted() override;
    // Closes the table and nothing else.
    void Hide2();
    // The session ended: seats, chips and cards cleared, the table closed without going to the lobby.
    void CloseForSessionEnd() override;
    void HideCompleted2();
    void Update() override;
    double NextDue() const override;

    void UpdateRoomDetail();
    // Clears cards, chips, labels and controls of the previous hand or room.
    void ClearRoom();
    int32_t CheckPlaying();
    int32_t CheckFree();
    void OpenEmoTicButton();
    void CloseEmoTicButton();
    void OnClickChatButton();
    // A relayed chat line: into the history, and a bubble beside a real seat
    // for six seconds. An empty name stands for the name of the seat's player.
    void ShowChat(int32_t id, const std::string& message, const std::string& facebookName);
    // Relayed gestures: an emotion or a sticker over seat id, a gift flying
    // from one player's seat to another's. Kinds count from 1.
    void ShowEmotion(int32_t id, int32_t iconid);
    void ShowTicker(int32_t id, int32_t iconid);
    void ShowGift(const std::string& posfbid, const std::string& targetfbid, int32_t iconid);
    static constexpr float GestureScale = 0.82f;
    void RotatePlayer();
    void RotatePlayerBack();
    // Each seat's cards on the free side of the place it stands at.
    void LayOutHands();
    // Hides the local player's action bar (Call, Check, Fold, Raise, bet pad).
    void HideActionBar();
    // Shows a table notice; it hides itself 3 s later.
    void ShowNotice(Engine::Node* notice);
    // The player-information panel for a seat.
    void ShowPlayerInfo(const ItemPlayer& seat);

    // Betting turns and the raise pad
    // Clears the raise pad's entered amount.
    void ClearOldBet();
    // Recomputes GameManager.MyBet, the amount the next Raise sends, for the entered amount.
    void OnBetChange(int64_t money);
    // A folding seat's small cards shrink and fly back to the dealer's hand.
    void KeepDeckByPlayerID(int32_t id);
    // Shows or hides the last remaining player's show-or-keep choice.
    void ShowDeckToOtherPlayer(bool isshow);
    // The show-or-keep choice has been answered since the server last offered
    // it: further presses send nothing.
    bool RemainOneAnswered = false;

    // Taking and leaving seats
    void OnClickSit(int32_t position);
    void OnClickSit0() { OnClickSit(0); }
    void OnClickSit1() { OnClickSit(1); }
    void OnClickSit2() { OnClickSit(2); }
    void OnClickSit3() { OnClickSit(3); }
    void OnClickSit4() { OnClickSit(4); }
    void OnClickSit5() { OnClickSit(5); }
    void OnClickSit6() { OnClickSit(6); }
    void OnClickSit7() { OnClickSit(7); }
    void OnClickSit8() { OnClickSit(8); }
    void OnClickStand();
    void OnClickBackToLobby();
    // The sit test: the player holds chips and more than the room's stake.
    bool CanSit() const;

    // Chips, pot and cards of a hand (drawn by TableChips and TableDealer).
    TableChips Chips{*this};
    TableDealer Dealer{*this};
    // The opening chips of every occupied seat.
    void BetFirst() { Chips.BetFirst(); }
    // A call or raise of seat id to stake bet; havebetx2 1 also doubles the stake into the pot.
    void RaiseOrCallMoney(int32_t id, int64_t bet, int32_t havebetx2) {
        Chips.RaiseOrCallMoney(id, bet, havebetx2);
    }
    // Close of betting: the seats' chips go to the pot, which reads betsum.
    void BetKeepFinalMoney(int64_t betsum) { Chips.BetKeepFinalMoney(betsum); }
    // The pot already on the table when entering a hand under way.
    void CreateBetSumObject() { Chips.CreateBetSumObject(); }
    void ThreadBetX2toCenter() { Chips.ThreadBetX2toCenter(); }
    void ClearItemDeckSmall();
    // The deal's sweep; the cards follow one second later.
    void GiveDeck(int64_t betsum) { Dealer.GiveDeck(betsum); }
    void Give2DeckGive1(int64_t betsum) { Dealer.Give2DeckGive1(betsum); }
    void GiveDeckToPlayers() { Dealer.GiveDeckToPlayers(); }
    void Give2DeckToPlayers() { Dealer.Give2DeckToPlayers(); }
    void PlaySoundCardGive() { Dealer.PlaySoundCardGive(); }
    // The pot flies to the winner's seat and the winner's marker appears.
    void GiveMoneyToWinner(int32_t winnerid, int64_t gain = 0) { Chips.GiveMoneyToWinner(winnerid, gain); }
    // Cards back to the dealer's hand; the small cards go half a second later.
    void KeepAllDeck() { Dealer.KeepAllDeck(); }
    // Seat view by seat number; throws for a number outside 0 to 8.
    ItemPlayer& SeatAt(int32_t seat);

    static std::string ConvertMoney(int64_t v) { return FormatMoney(v, MoneyFormat::Grouped); }
    static std::string ConvertMoney2(int64_t v) { return FormatMoney(v, MoneyFormat::WholeMillions); }

    // Anchor indices a seat passes through when the seats turn to put
    // `mySeat` at the bottom place, and when they turn back from `offset`.
    static std::vector<int> RotateMoves(int seat, int mySeat);
    static std::vector<int> RotateBackMoves(int seat, int offset);
    static int RotateOffset(int mySeat);

    static constexpr float RotateStep = 0.2f;
    static constexpr float ExitWait = 2.0f;
    static constexpr float RequestDelay = 0.25f;

  protected:
    void Build() override;

  private:
    void BuildSeats();
    void BuildPanels();
    void BuildControls();
    void BuildNotices();
    Engine::Node* MakeNotice(const std::string& name, const Ui::Caption& text, Engine::Color tint);
    void MoveSeat(int seat, const std::vector<int>& anchors);
    // While the link is down the action bar stays on screen but takes no press.
    void SetActionBarLive(bool live);
    bool mActionBarLive = true;
};
