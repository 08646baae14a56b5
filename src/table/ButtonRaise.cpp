/*
 * Uses one flag to split raising into opening the pad with an emptied amount and then sending the
 * prepared amount, or refusing it with a warning.
 */
#include "table/ButtonRaise.h"
#include "core/GameManager.h"
#include "net/TcpWeb.h"
#include "table/TableRequests.h"
#include "core/GameSound.h"
#include "seat/HidePanelByTime.h"
#include "table/BetPad.h"
#include "table/DialogGame.h"

void ButtonRaise::OnClick() {
    auto* table = DialogGame::reference;
    if (!table) return;
    auto* sound = GameSound::reference;
    if (showdialognumber) {
        if (sound) sound->PlaySoundButton();
        table->PanelNumber->SetActive(true);
        table->ClearOldBet();
        table->LabelNumber->SetText("0");
        showdialognumber = false;
        return;
    }
    auto& gm = TheGame();
    // The two stakes differ: gm.MyBet is the amount about to be sent, while table->MyBet is what
    // the player has already put in this round of betting.
    if (BetPad::RaisesAbove(gm.MyBet, table->MyBet, table->MaxBetRaise)) {
        TableRequests(GameLink())
            .SendTurnAction(table->RoomID, table->RoomLevel, gm.MyPlayerID, "Raise", gm.MyBet);
        if (sound) {
            sound->PlaySoundChip();
            sound->StopSoundTimeWarning();
        }
        // The bar stays open: the server's report of the raise closes it.
        return;
    }
    table->PanelWarning->SetActive(true);
    if (auto* hider = table->PanelWarning->GetComponent<HidePanelByTime>()) hider->StartHide();
}
