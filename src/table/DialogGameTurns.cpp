// The table's operations for betting turns: the raise pad's amount, the fold
// animation and the last remaining player's choice.
#include "core/GameManager.h"
#include "engine/Scene.h"
#include "net/Guard.h"
#include "seat/ItemPlayer.h"
#include "table/ActionBar.h"
#include "table/BetPad.h"
#include "table/DialogGame.h"

#include <stdexcept>

namespace {

// A folded card's size once it is back in the dealer's hand.
constexpr float kFoldScale = 0.4160334f;
constexpr float kFoldShrink = 0.1f;
constexpr float kFoldFlight = 0.2f;

} // namespace

void DialogGame::ClearOldBet() {
    LabelNumberNoComma.clear();
    if (LabelNumber) LabelNumber->SetText("0");
}

void DialogGame::OnBetChange(int64_t money) {
    TheGame().MyBet = BetPad::AmountToSend(MyBet, MyMoney, MaxBetRaise, money);
    ActionBar::ShowAllInWarning(*this, TheGame().MyBet);
}

void DialogGame::KeepDeckByPlayerID(int32_t id) {
    Net::Guard("KeepDeckByPlayerID()", [&] {
        if (id < 0 || id >= SeatCount) throw std::out_of_range("seat " + std::to_string(id));
        ItemPlayer& seat = *Players[static_cast<size_t>(id)];
        if (seat.State != "Playing") return;
        seat.KeepDeck();
        const Engine::Vec2 hand = GirlHand->WorldPosition();
        auto& tweens = Engine::Tweens();
        // A card collected with an earlier hand is dead and never tweened.
        for (Engine::Node* card : {seat.Deck1Prefab.Get(), seat.Deck2Prefab.Get(), seat.Deck3Prefab.Get()}) {
            if (!card) continue;
            auto back = tweens.Sequence(card);
            back.Append(tweens.Scale(card, kFoldScale, kFoldShrink).SetEase(Engine::Ease::Linear));
            back.Insert(kFoldShrink, tweens.Move(card, hand, kFoldFlight).SetEase(Engine::Ease::Linear));
            back.SetEase(Engine::Ease::Linear);
        }
    });
}

void DialogGame::ShowDeckToOtherPlayer(bool isshow) {
    Net::Guard("ShowDeckToOtherPlayer()", [&] {
        if (isshow) RemainOneAnswered = false;
        ButtonOpen->SetActive(isshow);
        ButtonClose->SetActive(isshow);
        LabelShowDeck->SetActive(isshow);
    });
}
