#pragma once
#include "core/Money.h"
#include "engine/NodeRef.h"
#include "engine/Widgets.h"
#include "seat/DeckPicture.h"
#include "seat/ItemPlayerDeck.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

// The view of one seat of the card table: whoever sits there as the server
// described them, their name, chips, level and picture, the turn timer, the
// last betting action and the rank badge. The table owns nine of these and
// moves them between its anchors; none is ever created or destroyed by a hand.
class ItemPlayer : public Engine::Component {
  public:
    ItemPlayer() { RunWhenInactive = true; }

    // Display elements
    Engine::Label* LabelName = nullptr;
    Engine::Label* LabelMoney = nullptr;
    Engine::Label* LabelLevel = nullptr;
    std::string PictureUnknown = "avatar/placeholder";
    Engine::Node* DeckSmall1 = nullptr;
    Engine::Node* DeckSmall2 = nullptr;
    Engine::Node* DeckSmall3 = nullptr;
    Engine::Picture* DeckBig1 = nullptr;
    Engine::Picture* DeckBig2 = nullptr;
    Engine::Picture* DeckBig3 = nullptr;
    std::array<Engine::Node*, 5> DeckPosition{};

    // The seat record
    int32_t ID = 0;
    std::string FacebookID = "x";
    // The seat holds this client's player.
    bool IsLocalPlayer() const;
    std::string FacebookName;
    int32_t Level = 0;
    int64_t Money = 0;
    int32_t Gold = 0;
    int64_t Bet = 0;
    int64_t BetX2 = 0;
    int32_t GamesCount = 0;
    int32_t GamesWin = 0;
    int32_t GamesLose = 0;
    std::string State;
    std::string SubState;
    std::string Deck1;
    std::string Deck2;
    std::string Deck3;
    int32_t CardLevel = 0;
    int32_t CardPoint = 0;
    int32_t CardBigPoint = 0;
    int32_t CardBigColor = 0;
    // The small cards of this hand; the table destroys them by tag.
    Engine::NodeRef Deck1Prefab;
    Engine::NodeRef Deck2Prefab;
    Engine::NodeRef Deck3Prefab;
    Engine::Node* DeckResultBg = nullptr;
    Engine::Label* LabelDeckResult = nullptr;

    // Turn timer
    float TimeRemain = 0;
    Engine::Node* TimerBg = nullptr;
    Engine::Picture* TimerFg = nullptr;
    Engine::Picture* Picture = nullptr;
    bool IsShowTimer = false;
    float mTimer = 0;
    float mValue = 0;
    float TimeIsLoadPictureCompleted = 0;
    int32_t CountIsLoadPictureCompleted = 0;

    // The group of the seat's cards (small and large, the result caption and the
    // one-card show button); it stands beside the picture, on the side SetPlace gives.
    Engine::Node* Hand = nullptr;
    // Seconds left of the local player's own turn.
    Engine::Node* TimeLeft = nullptr;
    Engine::Label* LabelTime = nullptr;
    // "Time's up" on the seat for TimedOutShown seconds after its clock ran out.
    Engine::Node* TimedOut = nullptr;
    static constexpr double TimedOutShown = 2.0;
    // The ring's colour, and in the own turn's last WarningSeconds.
    static constexpr Engine::Color RingColor = Engine::Color::Rgb(0x7dff6a);
    static constexpr Engine::Color RingWarningColor = Engine::Color::Rgb(0xff6a5a);
    static constexpr float WarningSeconds = 6.f;

    Engine::Button* ButtonSit = nullptr;
    Engine::Button* ButtonShow1Card = nullptr;
    float TimeDelayGiveLastDeck = 0;
    Engine::Node* prefabMoney = nullptr;
    Engine::Node* ItemDeckSmall = nullptr;

    // Rank badge
    Engine::Picture* BGRank = nullptr;
    Engine::Node* NumberRankBG = nullptr;
    Engine::Label* NumberRank = nullptr;
    // The gold, silver and bronze medals of places 1, 2 and 3.
    std::array<std::string, 3> BGRankSprite{"badge/rank1", "badge/rank2", "badge/rank3"};
    std::array<Engine::Color, 3> BGRankTint{Engine::Color::White(), Engine::Color::White(),
                                            Engine::Color::White()};

    void UpdatePlayerDetail();
    void UpdatePlayerAction();
    static std::string ConvertMoney(int64_t money) { return FormatMoney(money, MoneyFormat::ScaledClamped); }
    // The colour of the money label for an amount and the text written for it.
    static Engine::Color MoneyColor(int64_t money, const std::string& text);

    void TimerStart();
    void TimerStop();
    void FixedUpdate() override;
    double NextDue() const override;

    void LoadPicture();
    void LoadRank();
    void ResetPlayerPicture();
    void ResetReload() {}
    void ClearAll();
    void OnClickPlayerInfo();
    // What the seat tells its table (set by the table when it builds the seat).
    std::function<void()> OnTurnTimeUp;                    // the local player's turn ring ran out
    std::function<void(const ItemPlayer&)> OnPlayerPicked; // the player's picture was clicked

    // Card operations of a hand; the animations live in ItemPlayerDeck.
    ItemPlayerDeck Deck{*this};
    static int32_t ConvertTextuerCard(const std::string& cardname) {
        return DeckPicture::ConvertTextuerCard(cardname);
    }
    void UpdatePlayerDeck() { Deck.UpdatePlayerDeck(); }
    void OpenDeck() { Deck.OpenDeck(); }
    void OpenOwn2Deck() { Deck.OpenOwn2Deck(); }
    void OpenOwn2Deck1() { Deck.OpenOwn2Deck1(); }
    void ShowLastDeck() { Deck.ShowLastDeck(); }
    void OpenLast2Deck() { Deck.OpenLast2Deck(); }
    void Own1Deck() { Deck.Own1Deck(); }
    void Show1Deck(const std::string& deckname) { Deck.Show1Deck(deckname); }
    void ShowOneDeck() { Deck.ShowOneDeck(); }
    void HideButtonShowDeck() { Deck.HideButtonShowDeck(); }
    void GiveLastDeck() { Deck.GiveLastDeck(); }
    void KeepDeck() { Deck.KeepDeck(); }
    void OnClickButtonOpenDeck() { Deck.OnClickButtonOpenDeck(); }

    // Builds one seat's elements on `seat` and returns its view.
    static ItemPlayer* Build(Engine::Node* seat, int32_t id);
    // Lays the cards out for the display place (0 to 8) the seat stands at.
    void SetPlace(int place);
    // Where the cards' group stands, from the seat's centre, at a place, and its size.
    static Engine::Vec2 HandOffset(int place);
    static float HandScale(int place);
    static constexpr int BottomPlace = 4;

  private:
    void ShowPictureUnknown();
    void ShowSecondsLeft();
    void ShowTimedOut();
    bool mWarned = false;
};
