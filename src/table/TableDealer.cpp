/*
 * Carries out the dealing steps of a hand by changing the shared table. Sweep sends the chips to
 * the pot, then sets the table's GameState and stamps mTimer; Deal creates the small cards at
 * GirlHand and sends each to its seat's slot; KeepAllDeck clears the pot and collects the hands
 * still in play. The sweep does not start the deal itself: the caller has to run the matching deal
 * method afterwards.
 */
#include "table/TableDealer.h"
#include "engine/Scene.h"
#include "net/Guard.h"
#include "core/GameSound.h"
#include "seat/ItemPlayer.h"
#include "table/DialogGame.h"

namespace {

// A card leaves the hand turned a little and straightens as it lands.
constexpr float kDealTilt = 35.f;

} // namespace

std::vector<int> TableDealer::DealOrder(int32_t turnFirst, const std::array<bool, 9>& playing) {
    std::vector<int> order;
    // The % operator keeps the sign of its left operand, so the extra + 9 brings a negative
    // turnFirst into 0..8: -1 becomes 8. With first 7 and seats 1, 7 and 8 playing, the order is
    // 7, 8, 1.
    const int first = ((turnFirst % 9) + 9) % 9;
    for (int i = 0; i < 9; ++i) {
        const int s = (first + i) % 9;
        if (playing[static_cast<size_t>(s)]) order.push_back(s);
    }
    return order;
}

void TableDealer::Sweep(int64_t betsum, int32_t state) {
    Net::Guard("GiveDeck()", [&] {
        Sound().PlaySoundKeepAllMoney();
        mTable.Chips.SweepToPot();
        mTable.Chips.ShowPot(betsum);
        mTable.GameState = state;
        mTable.mTimer = static_cast<float>(Engine::Now());
    });
}

void TableDealer::GiveDeck(int64_t betsum) {
    Sweep(betsum, 13);
}

void TableDealer::Give2DeckGive1(int64_t betsum) {
    Sweep(betsum, 80);
}

void TableDealer::GiveDeckToPlayers() {
    Deal(mTable.RoomLevel == 11 ? 1 : 3);
}

void TableDealer::Give2DeckToPlayers() {
    Deal(2);
}

// All flights are created in this one call and spaced by a start delay that keeps growing across
// passes. With three seats and three passes the ninth card leaves at 0.8 s and lands at 0.9 s.
void TableDealer::Deal(int passes) {
    Net::Guard("GiveDeckToPlayers()", [&] {
        std::array<bool, 9> playing{};
        for (int s = 0; s < DialogGame::SeatCount; ++s)
            playing[static_cast<size_t>(s)] = mTable.SeatAt(s).State == "Playing";
        const std::vector<int> order = DealOrder(mTable.TurnFirst, playing);
        auto& scene = Engine::TheScene();
        auto& tweens = Engine::Tweens();
        float delay = 0;
        for (int pass = 1; pass <= passes; ++pass) {
            for (int s : order) {
                ItemPlayer& seat = mTable.SeatAt(s);
                Engine::Node* slot = pass == 1   ? seat.DeckSmall1
                                     : pass == 2 ? seat.DeckSmall2
                                                 : seat.DeckSmall3;
                // A reference, so that the assignment below stores the card in the seat itself.
                Engine::NodeRef& ref = pass == 1   ? seat.Deck1Prefab
                                       : pass == 2 ? seat.Deck2Prefab
                                                   : seat.Deck3Prefab;
                Engine::Node* card = scene.Instantiate(*mTable.ItemDeckSmall, mTable.GirlHand);
                card->SetActive(true);
                card->SetLocalPosition({0, 0});
                card->SetScale(1.f);
                card->SetRotation(s < 4 ? kDealTilt : -kDealTilt);
                ref = card;
                auto flight = tweens.Sequence(card);
                if (delay > 0) flight.AppendInterval(delay);
                flight.Append(
                    tweens.Move(card, slot->WorldPosition(), CardFlight).SetEase(Engine::Ease::Linear));
                flight.Join(tweens.Rotate(card, 0, CardFlight).SetEase(Engine::Ease::Linear));
                // Runs when the card lands. It captures only this, because the locals of Deal are
                // gone by then.
                flight.AppendCallback([this] { PlaySoundCardGive(); });
                card->SetParent(slot, true);
                delay += CardGap;
            }
        }
    });
}

void TableDealer::PlaySoundCardGive() {
    Net::Guard("PlaySoundCardGive()", [&] { Sound().PlaySoundCardGive(); });
}

void TableDealer::KeepAllDeck() {
    Net::Guard("KeepAllDeck()", [&] {
        auto& scene = Engine::TheScene();
        scene.DestroyAllWithTag("ItemMoneyCenter");
        scene.DestroyAllWithTag("ItemWinner");
        scene.DestroyAllWithTag(DialogGame::WinnerGainTag);
        for (int s = 0; s < DialogGame::SeatCount; ++s) {
            const ItemPlayer& seat = mTable.SeatAt(s);
            // A folded seat still has the State "Playing", so SubState must be tested as well to
            // leave it out.
            if (seat.State == "Playing" && seat.SubState != "Fold") mTable.KeepDeckByPlayerID(s);
        }
        mTable.GameState = 16;
        mTable.mTimer = static_cast<float>(Engine::Now());
    });
}
