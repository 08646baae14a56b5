#pragma once
#include <cstdint>
#include <string>

class ItemPlayer;
namespace Engine {
class Node;
class Picture;
} // namespace Engine

// The card animations of one seat: small face-down cards swapped for the large
// faces, the fans of each table kind, the late last card of the two-card
// start, the one-card game's own card and its show button, and the result
// caption with its good-hand and bad-hand cues. The seat's handlers write the
// seat record (State, Deck1..Deck3, the hand value) first and then call one of
// these; each operation reads only the seat's fields.
//
// Timed steps run as sequences owned by the seat's node; a failure inside one
// (a card index outside the picture table, say) ends that sequence where it
// is and is logged; what was already shown stays.
class ItemPlayerDeck {
  public:
    explicit ItemPlayerDeck(ItemPlayer& seat) : mSeat(seat) {}
    ItemPlayerDeck(const ItemPlayerDeck&) = delete;
    ItemPlayerDeck& operator=(const ItemPlayerDeck&) = delete;

    static constexpr float StepWait = 0.01f;
    static constexpr float FlyShort = 0.2f;
    static constexpr float FlyLong = 0.4f;
    static constexpr float LastCardFly = 0.1f;
    static constexpr float SmallScale = 0.7f;
    static constexpr float RebuildWait = 1.2f;

    // Rebuild of a seat's small cards and bet on entering a hand under way.
    void UpdatePlayerDeck();
    // All three cards open and fan out; the caption follows.
    void OpenDeck();
    // The local player's two cards in the fan, the third face down.
    void OpenOwn2Deck();
    // The local player's two cards in the two-card layout.
    void OpenOwn2Deck1();
    // The third card of a fan shown by OpenOwn2Deck turns face up.
    void ShowLastDeck();
    // The third card of the two-card start; the layout becomes the full fan.
    void OpenLast2Deck();
    // One-card game: the own card large and face down, with the show button.
    void Own1Deck();
    // One-card game: the seat's card turned face up.
    void Show1Deck(const std::string& deckname);
    // One-card game at showdown: the card large with its face.
    void ShowOneDeck();
    void HideButtonShowDeck();
    // The late last card of the two-card start, after TimeDelayGiveLastDeck.
    void GiveLastDeck();
    // Back to the small cards before the table collects them.
    void KeepDeck();
    // The show-my-card button: asks the server to show the card to all.
    void OnClickButtonOpenDeck();

    // The result step at the end of each full reveal: caption and cue.
    void OpenDeckEvent();
    void OpenLastDeckEvent() { OpenDeckEvent(); }
    void OpenLast2DeckThread() { OpenDeckEvent(); }

  private:
    Engine::Node* Owner() const;
    void HideSmallCards();
    void SetFace(Engine::Picture* card, const std::string& code);
    Engine::Node* CopySmallCard(Engine::Node* parent);
    // Fly DeckBig2 to place 1 and DeckBig3 to place 2 from where they were put,
    // the third in FlyLong, and run the result step when it lands.
    void FanOut(float thirdTime, bool withResult);

    ItemPlayer& mSeat;
};
