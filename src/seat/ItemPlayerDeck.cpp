/*
 * Plays the card scenes of one seat: small cards are hidden, large pictures get their faces and
 * fly from a shared start to their places, and a full reveal ends with a caption and a sound cue.
 * Steps read the seat record when they run, so it must be filled in before the call, and a change
 * made meanwhile shows in a step still waiting. The delayed scenes are sequences on the seat's
 * node, built from Step, which turns an exception into a logged early end. ShowLastDeck and
 * OpenLast2Deck start at once and let exceptions reach their caller.
 */
#include "seat/ItemPlayerDeck.h"
#include "core/GameLanguage.h"
#include "core/GameManager.h"
#include "engine/Scene.h"
#include "net/Guard.h"
#include "net/TcpWeb.h"
#include "seat/RevealRequests.h"
#include "platform/Log.h"
#include "seat/DeckPicture.h"
#include "core/GameSound.h"
#include "seat/ItemPlayer.h"
#include "seat/SeatTable.h"
#include "core/Money.h"
#include "core/Ui.h"

#include <stdexcept>

namespace {

// One step of a card sequence: a failure ends the sequence there, logged
// under the sequence's name; what was shown stays.
std::function<bool()> Step(const char* name, std::function<void()> body) {
    // Only the pointer `name` is kept, so it must outlive the sequence; the callers pass string
    // literals. The returned bool is what DoIf tests: true goes on to the next wait or step, false
    // ends the sequence.
    return [name, body = std::move(body)] {
        try {
            body();
            return true;
        } catch (const std::exception& e) {
            Net::LogFailure((std::string(name) + " ").c_str(), e.what());
            return false;
        }
    };
}

Engine::Vec2 PlaceOf(const Engine::Node* n) {
    if (!n) throw std::runtime_error("card place missing");
    return n->LocalPosition();
}

float TurnOf(const Engine::Node* n) {
    if (!n) throw std::runtime_error("card place missing");
    return n->Rotation();
}

// Puts a card at once on a place (at the next tween update, before any
// flight created after it starts) and then flies it to `to` in `seconds`.
// The large cards and their places are all children of the seat, so the
// moves are local and follow the seat when the table turns.
Engine::TweenSequenceHandle PlaceAndFly(Engine::Picture* card, Engine::Vec2 at, float atTurn,
                                        const Engine::Node* to, float seconds) {
    if (!card) throw std::runtime_error("large card missing");
    auto& tweens = Engine::Tweens();
    auto seq = tweens.Sequence(card);
    // Two tweens of zero length set place and turn together, as the first stage of the sequence;
    // the flight is appended behind them and cannot start earlier.
    seq.Append(tweens.MoveLocal(card, at, 0)).Join(tweens.Rotate(card, atTurn, 0));
    // A null `to` means the card is only placed. The target is read here, once, so moving that
    // node later does not bend a flight already built.
    if (to)
        seq.Append(tweens.MoveLocal(card, PlaceOf(to), seconds))
            .Join(tweens.Rotate(card, TurnOf(to), seconds));
    // Handed back so that a caller can hang the result step on the landing.
    return seq;
}

} // namespace

Engine::Node* ItemPlayerDeck::Owner() const {
    return mSeat.GetNode();
}

// The cards are hidden, not destroyed, because KeepDeck shows the same three again before they are
// collected.
void ItemPlayerDeck::HideSmallCards() {
    // A card collected with an earlier hand is dead and skipped.
    for (const Engine::NodeRef* card : {&mSeat.Deck1Prefab, &mSeat.Deck2Prefab, &mSeat.Deck3Prefab})
        Ui::SetShown(card->Get(), false);
}

void ItemPlayerDeck::SetFace(Engine::Picture* card, const std::string& code) {
    if (!card) throw std::runtime_error("large card missing");
    const auto& pictures = SeatTable::Built().CardTexture;
    const int32_t index = DeckPicture::ConvertTextuerCard(code);
    // The sign is tested first: cast to size_t, -1 would become a huge number. The exception ends
    // a sequence through Step, but reaches the caller from Show1Deck, ShowLastDeck and
    // OpenLast2Deck.
    if (index < 0 || static_cast<size_t>(index) >= pictures.size())
        throw std::out_of_range("card picture " + std::to_string(index) + " is outside the table");
    card->SetSprite(pictures[static_cast<size_t>(index)]);
}

Engine::Node* ItemPlayerDeck::CopySmallCard(Engine::Node* parent) {
    if (!parent) throw std::runtime_error("small-card place missing");
    const Engine::Node* templ = mSeat.ItemDeckSmall;
    if (!templ) throw std::runtime_error("small-card template missing");
    // The copy is switched on and its place, turn and scale are set afresh, so it sits at the
    // parent's origin at 0.7 size whatever the template's own values are.
    Engine::Node* card = Engine::TheScene().Instantiate(*templ, parent);
    card->SetActive(true);
    card->SetLocalPosition({0, 0});
    card->SetRotation(0);
    card->SetScale(SmallScale);
    return card;
}

// Gathers cards 2 and 3 on card 1, which itself stays put, and spreads them to places 1 and 2.
// Card 1 must therefore already stand where the fan begins.
void ItemPlayerDeck::FanOut(float thirdTime, bool withResult) {
    PlaceAndFly(mSeat.DeckBig2, PlaceOf(mSeat.DeckBig1), TurnOf(mSeat.DeckBig1), mSeat.DeckPosition[1],
                FlyShort);
    auto third = PlaceAndFly(mSeat.DeckBig3, PlaceOf(mSeat.DeckBig1), TurnOf(mSeat.DeckBig1),
                             mSeat.DeckPosition[2], thirdTime);
    // The result hangs on the third card. With thirdTime at FlyLong (0.4 s) the second card, which
    // needs 0.2 s, has landed before the caption appears.
    if (withResult) third.OnComplete([this] { OpenDeckEvent(); });
}

// ---------------------------------------------------------------- the fans

void ItemPlayerDeck::OpenDeck() {
    Engine::Sequences()
        .Start(Owner(), "OpenDeckEvent2")
        .DoIf(Step("OpenDeckEvent2", [this] { HideSmallCards(); }))
        .Wait(StepWait)
        .DoIf(Step("OpenDeckEvent2",
                   [this] {
                       for (auto* card : {mSeat.DeckBig1, mSeat.DeckBig2, mSeat.DeckBig3})
                           Ui::SetShown(card, true);
                   }))
        .Wait(StepWait)
        .DoIf(Step("OpenDeckEvent2", [this] {
            SetFace(mSeat.DeckBig1, mSeat.Deck1);
            SetFace(mSeat.DeckBig2, mSeat.Deck2);
            SetFace(mSeat.DeckBig3, mSeat.Deck3);
            // The caption comes about 0.42 s after the call: two waits of 0.01 s, then the 0.4 s
            // flight.
            FanOut(FlyLong, true);
        }));
}

void ItemPlayerDeck::OpenOwn2Deck() {
    Engine::Sequences()
        .Start(Owner(), "OpenDeckOwn2Event2")
        .DoIf(Step("OpenDeckOwn2Event2", [this] { HideSmallCards(); }))
        .Wait(StepWait)
        .DoIf(Step("OpenDeckOwn2Event2",
                   [this] {
                       for (auto* card : {mSeat.DeckBig1, mSeat.DeckBig2, mSeat.DeckBig3})
                           Ui::SetShown(card, true);
                   }))
        .Wait(StepWait)
        .DoIf(Step("OpenDeckOwn2Event2", [this] {
            SetFace(mSeat.DeckBig1, mSeat.Deck1);
            SetFace(mSeat.DeckBig2, mSeat.Deck2);
            SetFace(mSeat.DeckBig3, mSeat.Deck3);
            // No result step here: the hand is not complete until ShowLastDeck, so only the
            // caption's background is shown below and its text waits for OpenDeckEvent.
            FanOut(FlyShort, false);
            Ui::SetShown(mSeat.DeckResultBg, true);
        }));
}

void ItemPlayerDeck::OpenOwn2Deck1() {
    Engine::Sequences()
        .Start(Owner(), "OpenDeckOwn2Event4")
        .DoIf(Step("OpenDeckOwn2Event4", [this] { HideSmallCards(); }))
        .Wait(StepWait)
        .DoIf(Step("OpenDeckOwn2Event4",
                   [this] {
                       Ui::SetShown(mSeat.DeckBig1, true);
                       Ui::SetShown(mSeat.DeckBig2, true);
                       // The third large card stays hidden in this layout until OpenLast2Deck
                       // shows it.
                       Ui::SetShown(mSeat.DeckBig3, false);
                   }))
        .Wait(StepWait)
        .DoIf(Step("OpenDeckOwn2Event4", [this] {
            SetFace(mSeat.DeckBig1, mSeat.Deck1);
            SetFace(mSeat.DeckBig2, mSeat.Deck2);
            SetFace(mSeat.DeckBig3, mSeat.Deck3);
            const Engine::Node* first = mSeat.DeckPosition[3];
            // Card 1 is moved by a tween and still reports its old position at this point, so card
            // 2 takes its start from `first` and not from card 1 as FanOut does.
            PlaceAndFly(mSeat.DeckBig1, PlaceOf(first), TurnOf(first), nullptr, 0);
            PlaceAndFly(mSeat.DeckBig2, PlaceOf(first), TurnOf(first), mSeat.DeckPosition[4], FlyShort);
            Ui::SetShown(mSeat.DeckResultBg, true);
        }));
}

void ItemPlayerDeck::ShowLastDeck() {
    // Only the third face changes; the other two keep what OpenOwn2Deck gave them. The fan then
    // closes onto card 1 and opens again, this time ending in the result.
    SetFace(mSeat.DeckBig3, mSeat.Deck3);
    FanOut(FlyLong, true);
}

void ItemPlayerDeck::OpenLast2Deck() {
    // OpenOwn2Deck1 has already hidden the other small cards, but the third can arrive later
    // through GiveLastDeck.
    Ui::SetShown(mSeat.Deck3Prefab.Get(), false);
    Ui::SetShown(mSeat.DeckBig3, true);
    SetFace(mSeat.DeckBig3, mSeat.Deck3);
    // The two-card layout left card 1 at place 3, so all three are first put on place 0 and card 1
    // remains there. FanOut would not do, as it starts from wherever card 1 stands now.
    const Engine::Node* stack = mSeat.DeckPosition[0];
    const Engine::Vec2 at = PlaceOf(stack);
    const float turn = TurnOf(stack);
    PlaceAndFly(mSeat.DeckBig1, at, turn, nullptr, 0);
    PlaceAndFly(mSeat.DeckBig2, at, turn, mSeat.DeckPosition[1], FlyShort);
    PlaceAndFly(mSeat.DeckBig3, at, turn, mSeat.DeckPosition[2], FlyLong).OnComplete([this] {
        OpenLast2DeckThread();
    });
}

// ---------------------------------------------------------------- one-card game

void ItemPlayerDeck::Own1Deck() {
    Engine::Sequences()
        .Start(Owner(), "Own1DeckEvent1")
        .DoIf(Step("Own1DeckEvent1", [this] { HideSmallCards(); }))
        .Wait(StepWait)
        .DoIf(Step("Own1DeckEvent1", [this] { Ui::SetShown(mSeat.DeckBig1, true); }))
        .Wait(StepWait)
        .DoIf(Step("Own1DeckEvent1", [this] {
            SetFace(mSeat.DeckBig1, mSeat.Deck1);
            // Card 1 borrows the current place of card 3 as its start and ends at place 1, the
            // middle slot of the three-card fan.
            PlaceAndFly(mSeat.DeckBig1, PlaceOf(mSeat.DeckBig3), TurnOf(mSeat.DeckBig3),
                        mSeat.DeckPosition[1], FlyShort);
            // The button appears as the flight begins, not when it lands. It stays until
            // Show1Deck, HideButtonShowDeck or KeepDeck hides it.
            Ui::SetShown(mSeat.ButtonShow1Card, true);
        }));
}

void ItemPlayerDeck::ShowOneDeck() {
    Engine::Sequences()
        .Start(Owner(), "ShowOneDeckEvent")
        .DoIf(Step("ShowOneDeckEvent", [this] { HideSmallCards(); }))
        .Wait(StepWait)
        .DoIf(Step("ShowOneDeckEvent", [this] { Ui::SetShown(mSeat.DeckBig1, true); }))
        .Wait(StepWait)
        .DoIf(Step("ShowOneDeckEvent", [this] {
            SetFace(mSeat.DeckBig1, mSeat.Deck1);
            PlaceAndFly(mSeat.DeckBig1, PlaceOf(mSeat.DeckBig3), TurnOf(mSeat.DeckBig3),
                        mSeat.DeckPosition[1], FlyShort);
        }));
}

void ItemPlayerDeck::Show1Deck(const std::string& deckname) {
    // The record is updated along with the picture, so a later scene that reads Deck1 shows the
    // same face. The card is not moved or made visible here; Own1Deck has done that.
    mSeat.Deck1 = deckname;
    SetFace(mSeat.DeckBig1, mSeat.Deck1);
    Ui::SetShown(mSeat.ButtonShow1Card, false);
}

void ItemPlayerDeck::HideButtonShowDeck() {
    Ui::SetShown(mSeat.ButtonShow1Card, false);
}

void ItemPlayerDeck::OnClickButtonOpenDeck() {
    const auto* table = SeatTable::Current();
    // Without a table or a game manager the click is dropped quietly; both are needed for the
    // request's fields. The button is left showing, since Show1Deck hides it.
    if (!table || !GameManager::reference) return;
    RevealRequests(GameLink()).SendShow1Deck(table->RoomID, table->RoomLevel, TheGame().MyPlayerID);
}

// ---------------------------------------------------------------- dealing and collecting

void ItemPlayerDeck::GiveLastDeck() {
    Engine::Sequences()
        .Start(Owner(), "GiveLastDeckThread")
        .WaitFor([this] { return static_cast<double>(mSeat.TimeDelayGiveLastDeck); })
        .DoIf(Step("GiveLastDeckThread", [this] {
            Engine::Node* hand = SeatTable::Built().GirlHand;
            Engine::Node* card = CopySmallCard(hand);
            // Recorded before the destination is checked, so HideSmallCards and KeepDeck can still
            // reach the card if the step fails below.
            mSeat.Deck3Prefab = card;
            const bool mine = GameManager::reference && mSeat.ID == TheGame().MyPlayerID;
            // The local player's card flies to the first small place, another player's to the
            // third. Either way the flight ends at the new parent's origin.
            Engine::Node* rest = mine ? mSeat.DeckSmall1 : mSeat.DeckSmall3;
            if (!rest) throw std::runtime_error("small-card place missing");
            card->SetParent(rest, true);
            auto fly = Engine::Tweens().MoveLocal(card, {0, 0}, LastCardFly);
            Engine::Tweens().Rotate(card, 0, LastCardFly);
            // The local player's own cards are already shown large: the card
            // only flies into the hand.
            if (mine) fly.OnComplete([card] { card->SetActive(false); });
        }));
}

void ItemPlayerDeck::KeepDeck() {
    Net::Guard("KeepDeck()", [&] {
        // The casts give the list one element type, as the members are pictures, labels and
        // buttons.
        for (Engine::Node* n :
             {static_cast<Engine::Node*>(mSeat.DeckBig1), static_cast<Engine::Node*>(mSeat.DeckBig2),
              static_cast<Engine::Node*>(mSeat.DeckBig3), mSeat.DeckResultBg,
              static_cast<Engine::Node*>(mSeat.LabelDeckResult),
              static_cast<Engine::Node*>(mSeat.ButtonShow1Card)})
            Ui::SetShown(n, false);
        // This also brings back the local player's late card, which GiveLastDeck switched off on
        // landing.
        for (const Engine::NodeRef* card : {&mSeat.Deck1Prefab, &mSeat.Deck2Prefab, &mSeat.Deck3Prefab})
            Ui::SetShown(card->Get(), true);
    });
}

void ItemPlayerDeck::UpdatePlayerDeck() {
    Engine::Sequences()
        .Start(Owner(), "UpdatePlayerDeckEvent")
        .Wait(RebuildWait)
        .DoIf([this] { return mSeat.State == "Playing"; })
        .DoIf(Step("UpdatePlayerDeckEvent", [this] {
            SeatTable& table = SeatTable::Built();
            // RoomLevel 11 gets one small card, other levels three. If Deck1 holds anything but
            // "x", no small card is made, yet the bet below is still drawn.
            if (table.RoomLevel == 11 && mSeat.Deck1 == "x") {
                Platform::Log::Write("Create decks RoomLevel == 11");
                mSeat.Deck1Prefab = CopySmallCard(mSeat.DeckSmall1);
            } else if (mSeat.Deck1 == "x") {
                Platform::Log::Write("Create decks");
                mSeat.Deck1Prefab = CopySmallCard(mSeat.DeckSmall1);
                mSeat.Deck2Prefab = CopySmallCard(mSeat.DeckSmall2);
                mSeat.Deck3Prefab = CopySmallCard(mSeat.DeckSmall3);
            }
            if (mSeat.Bet > 0) {
                const size_t place = static_cast<size_t>(table.DisplayPosition(mSeat.ID));
                // Looked up before the chip is created, so a position outside the table throws
                // without leaving a chip behind. A negative position becomes a huge index and is
                // refused too.
                Engine::Node* anchor = table.Moneys1.at(place);
                if (!anchor || !mSeat.prefabMoney) throw std::runtime_error("chip place or template missing");
                Engine::Node* chip = Engine::TheScene().Instantiate(*mSeat.prefabMoney, Owner());
                chip->SetActive(true);
                chip->SetWorldPosition(anchor->WorldPosition());
                chip->SetScale(1);
                Ui::SetShown(table.PanelMoney.at(place), true);
                if (auto* label = table.LabelMoney.at(place))
                    label->SetText(FormatMoney(mSeat.Bet, MoneyFormat::Grouped));
            }
        }));
}

// ---------------------------------------------------------------- the result

void ItemPlayerDeck::OpenDeckEvent() {
    // This runs from a tween's completion, outside any Step, so it catches and logs its own
    // failures.
    try {
        Ui::SetShown(mSeat.DeckResultBg, true);
        Ui::SetShown(mSeat.LabelDeckResult, true);
        const auto& words = GameLanguage::reference->ThaiWord;
        const int32_t level = mSeat.CardLevel;
        if (level == 1) {
            // Points 0 to 9 have a word each; anything else names no caption.
            const int64_t at = static_cast<int64_t>(mSeat.CardPoint) + 7;
            if (mSeat.CardPoint < 0 || at >= static_cast<int64_t>(words.size()))
                throw std::out_of_range("no caption for " + std::to_string(mSeat.CardPoint) + " points");
            (void)words.at(1);
            const int word = static_cast<int>(at);
            Ui::Compose(mSeat.LabelDeckResult, [word] {
                return GameLanguage::Word(&GameLanguage::ThaiWord, 1) +
                       GameLanguage::Word(&GameLanguage::ThaiWord, word);
            });
        } else if (level >= 2 && level <= 6) {
            (void)words.at(static_cast<size_t>(level));
            Ui::Compose(mSeat.LabelDeckResult,
                        [level] { return GameLanguage::Word(&GameLanguage::ThaiWord, level); });
        }
        auto* gm = GameManager::reference;
        auto* sound = GameSound::reference;
        // The cues are for the local player's seat only. Level 2 or more plays the good one if the
        // FacebookID matches as well, a lower level with 0 points the bad one; level 1 with 5
        // points stays silent.
        if (!gm || !sound || mSeat.ID != gm->MyPlayerID) return;
        if (level >= 2 && mSeat.FacebookID == gm->FacebookID)
            sound->PlaySoundCardGood();
        else if (level < 2 && mSeat.CardPoint == 0)
            sound->PlaySoundCardBad();
    } catch (const std::exception& e) {
        Net::LogFailure("OpenDeckEvent() ", e.what());
    }
}
