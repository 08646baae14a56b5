/*
 * Switches the ranking list between its two tabs. The old rows go before the request is sent, so
 * they do not stand under the newly selected tab meanwhile.
 */
#include "lobby/ButtonTopRank.h"
#include "lobby/DialogRanking.h"
#include "webservice/WebService.h"
#include "lobby/RankingRequests.h"

void ButtonTopRank::OnClick() {
    auto* ranking = DialogRanking::reference;
    if (!ranking) return;
    ranking->RemoveRows();
    if (Type == DialogRanking::LevelTab) {
        ranking->SelectTab(DialogRanking::LevelTab, Tab1, Tab2);
        RankingRequests(WebLink()).GetTopLevel();
    } else if (Type == DialogRanking::ChipsTab) {
        ranking->SelectTab(DialogRanking::ChipsTab, Tab1, Tab2);
        RankingRequests(WebLink()).GetTopMoney();
    }
}
