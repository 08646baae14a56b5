/*
 * Draws the money on the table: chips slide from a seat to its resting place, on to the pot and at
 * last to the winner. A chip's tag tells how far it has come: SweepToPot collects those tagged
 * ItemMoney and retags them ItemMoneyCenter, and GiveMoneyToWinner sends off only the latter, so
 * the sweep has to come before the payment. Seats are looked up by the server's seat number, but
 * positions, labels and panels by the place where DisplayPosition draws that seat.
 */
#include "table/TableChips.h"
#include "core/GameManager.h"
#include "engine/Scene.h"
#include "net/Guard.h"
#include "platform/Attribution.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "core/GameSound.h"
#include "seat/ItemPlayer.h"
#include "table/DialogGame.h"

#include <stdexcept>

namespace {

// A chip on its way to the pot turns a little, like one pushed across the felt.
void SlideSpinning(Engine::Node* chip, Engine::Vec2 to, float seconds) {
    auto& tweens = Engine::Tweens();
    // A chip may be swept up while still sliding to its rest; ending that move first keeps two
    // tweens from pulling it to different targets.
    tweens.Kill(chip, false);
    tweens.Move(chip, to, seconds).SetEase(Engine::Ease::Linear);
    tweens.Rotate(chip, chip->Rotation() - 180, seconds).SetEase(Engine::Ease::Linear);
}

} // namespace

// Each power of ten from 1,000 raises the level by one, up to 5: 999 gives 1, 1,000 gives 2,
// 25,000 gives 3, and 1,000,000 or more gives 5. The level test also ends the loop long before
// step could overflow.
std::string TableChips::ChipSprite(int64_t bet) {
    int level = 1;
    for (int64_t step = 1'000; level < 5 && bet >= step; step *= 10)
        ++level;
    return "chip/" + std::to_string(level);
}

void TableChips::TrackEvent(const std::string& name) {
    auto* attribution = Platform::Services::Get().Attribution.get();
    // Events are dropped quietly when there is no attribution service, and below when the settings
    // give no token for the name.
    if (!attribution) return;
    const std::string token = Platform::Settings::reference().EventToken(name);
    if (!token.empty()) attribution->TrackEvent(token);
}

// Here seat is the server's number and p the drawn place; they differ once the seats are turned.
// The chip hangs under the seat's node but starts at the world position of Moneys0 for p.
Engine::Node* TableChips::MakeChip(int32_t seat, int p, int64_t bet) {
    ItemPlayer& view = mTable.SeatAt(seat);
    Engine::Node* chip = Engine::TheScene().Instantiate(*mTable.prefabMoney, view.GetNode());
    // The kind is tested first because the static_cast checks nothing; a prefab that isn't a
    // picture keeps its own look.
    if (chip->Kind() == Engine::NodeKind::Picture)
        static_cast<Engine::Picture*>(chip)->SetSprite(ChipSprite(bet));
    chip->SetActive(true);
    chip->SetScale(1.f);
    chip->SetWorldPosition(mTable.Moneys0.at(static_cast<size_t>(p))->WorldPosition());
    return chip;
}

void TableChips::PlaceSeatChip(int32_t seat, int64_t bet) {
    const int p = mTable.DisplayPosition(seat);
    mTable.PanelMoney.at(static_cast<size_t>(p))->SetActive(true);
    mTable.LabelMoney.at(static_cast<size_t>(p))->SetText(DialogGame::ConvertMoney(bet));
    Engine::Node* chip = MakeChip(seat, p, bet);
    Engine::Tweens()
        .Move(chip, mTable.Moneys1.at(static_cast<size_t>(p))->WorldPosition(), SlideToRest)
        .SetEase(Engine::Ease::Linear);
}

void TableChips::BetFirst() {
    Net::Guard("BetFirst()", [&] {
        Sound().PlaySoundCardShuffle();
        int occupied = 0;
        for (int s = 0; s < DialogGame::SeatCount; ++s) {
            const ItemPlayer& seat = mTable.SeatAt(s);
            // An ID of "x" marks a seat with nobody in it: it gets no chip and doesn't count
            // towards the two-player event.
            if (seat.FacebookID == "x") continue;
            ++occupied;
            PlaceSeatChip(s, seat.Bet);
        }
        if (occupied == 2) TrackEvent("HandTwoPlayers");
    });
}

void TableChips::RaiseOrCallMoney(int32_t id, int64_t bet, int32_t havebetx2) {
    Net::Guard("RaiseOrCallMoney()", [&] {
        if (mTable.SeatAt(id).FacebookID == "x") return;
        PlaceSeatChip(id, bet);
        if (havebetx2 != 1) return;
        // A second chip for the same bet goes straight to the pot. Tagged as a pot chip at once,
        // it is passed over by the next sweep but still goes to the winner.
        Engine::Node* doubled = MakeChip(id, mTable.DisplayPosition(id), bet);
        doubled->SetTag("ItemMoneyCenter");
        SlideSpinning(doubled, mTable.MoneysCenter->WorldPosition(), SlideToPot);
        ThreadBetX2toCenter();
    });
}

void TableChips::ThreadBetX2toCenter() {
    Engine::Sequences().Start(mTable.Panel, "ThreadBetX2toCenter").Wait(DoubledPotWait).Do([this] {
        // BetSum is read when the wait ends, so the label shows the pot as it stands then.
        ShowPot(mTable.BetSum);
    });
}

void TableChips::SweepToPot() {
    const Engine::Vec2 pot = mTable.MoneysCenter->WorldPosition();
    for (Engine::Node* chip : Engine::TheScene().FindAllWithTag("ItemMoney")) {
        // The new tag keeps a later sweep from starting this chip's slide again and lets
        // GiveMoneyToWinner find it.
        chip->SetTag("ItemMoneyCenter");
        SlideSpinning(chip, pot, SlideToPot);
    }
    for (int i = 0; i < DialogGame::SeatCount; ++i) {
        mTable.LabelMoney[static_cast<size_t>(i)]->SetText("");
        mTable.PanelMoney[static_cast<size_t>(i)]->SetActive(false);
    }
}

void TableChips::ShowPot(int64_t betsum) {
    Engine::Node* pot = mTable.PanelMoney[DialogGame::PotSlot];
    pot->SetActive(true);
    mTable.LabelMoney[DialogGame::PotSlot]->SetText(DialogGame::ConvertMoney(betsum));
    // A short pulse tells the eye the pot has changed.
    auto& tweens = Engine::Tweens();
    // A change during the last pulse would otherwise start from a half-grown pot, so the old pulse
    // is stopped and the scale set back to 1. The new one grows for 0.08 s and shrinks for 0.14 s,
    // 0.22 s in all.
    tweens.Kill(pot, false);
    pot->SetScale(1.f);
    auto pulse = tweens.Sequence(pot);
    pulse.Append(tweens.Scale(pot, 1.12f, 0.08f).SetEase(Engine::Ease::OutQuad));
    pulse.Append(tweens.Scale(pot, 1.f, 0.14f).SetEase(Engine::Ease::InOutQuad));
}

void TableChips::BetKeepFinalMoney(int64_t betsum) {
    Net::Guard("BetKeepFinalMoney()", [&] {
        SweepToPot();
        ShowPot(betsum);
    });
}

void TableChips::CreateBetSumObject() {
    Net::Guard("CreateBetSumObject()", [&] {
        // An empty pot needs no chip. Otherwise a single stack stands for all the money already in
        // the pot, and its tag sends it to the winner with the rest.
        if (mTable.BetSum <= 0) return;
        Engine::Sequences().Start(mTable.Panel, "CreateBetSumObject").Wait(PotOnEntryWait).Do([this] {
            // The delayed step runs after the outer guard has returned, so it needs a guard of its
            // own.
            Net::Guard("CreateBetSumObject()", [&] {
                Engine::Node* chip = Engine::TheScene().Instantiate(*mTable.prefabMoney, mTable.GirlHand);
                if (chip->Kind() == Engine::NodeKind::Picture)
                    static_cast<Engine::Picture*>(chip)->SetSprite("chip/stack");
                chip->SetActive(true);
                chip->SetScale(1.f);
                chip->SetWorldPosition(mTable.MoneysCenter->WorldPosition());
                chip->SetTag("ItemMoneyCenter");
                ShowPot(mTable.BetSum);
            });
        });
    });
}

void TableChips::GiveMoneyToWinner(int32_t winnerid, int64_t gain) {
    Net::Guard("GiveMoneyToWinner()", [&] {
        // The check precedes every sound and movement, so a bad seat number leaves the pot as it
        // was.
        if (winnerid < 0 || winnerid >= DialogGame::SeatCount)
            throw std::out_of_range("winner seat " + std::to_string(winnerid) + " is outside 0 to 8");
        if (winnerid == TheGame().MyPlayerID)
            Sound().PlaySoundWinner();
        else
            Sound().PlaySoundKeepAllMoney();
        const auto p = static_cast<size_t>(mTable.DisplayPosition(winnerid));
        const Engine::Vec2 to = mTable.Moneys0.at(p)->WorldPosition();
        // Chips still tagged ItemMoney stay where they are, which is why BetKeepFinalMoney belongs
        // before this call.
        for (Engine::Node* chip : Engine::TheScene().FindAllWithTag("ItemMoneyCenter"))
            SlideSpinning(chip, to, SlideToWinner);
        Engine::Node* marker =
            Engine::TheScene().Instantiate(*mTable.ItemWinnerPrefab, mTable.WinnerPosition.at(p));
        marker->SetActive(true);
        marker->SetScale(1.f);
        marker->SetLocalPosition({0, 0});
        // Another seat's gain, over its name plate, drawn above the seats; it
        // goes when the marker goes.
        if (gain > 0 && mTable.WinnerAmountPrefab) {
            // The amount hangs under the seat's node, so its offset of -80 is measured from the
            // seat and not from the marker.
            Engine::Node* seat = mTable.SeatAt(winnerid).GetNode();
            Engine::Node* amount = Engine::TheScene().Instantiate(*mTable.WinnerAmountPrefab, seat);
            amount->SetActive(true);
            amount->SetLocalPosition({0, -80});
            amount->SetTag(DialogGame::WinnerGainTag);
            if (auto* label = dynamic_cast<Engine::Label*>(amount->Find("LabelAmount")))
                label->SetText("+" + DialogGame::ConvertMoney(gain));
        }
        // The pot's label and panel go at once, without waiting for the chips that are still
        // sliding to the winner.
        mTable.LabelMoney[DialogGame::PotSlot]->SetText("0");
        mTable.PanelMoney[DialogGame::PotSlot]->SetActive(false);
    });
}
