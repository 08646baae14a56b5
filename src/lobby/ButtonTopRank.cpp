/*
 * Clears the ranking, then highlights the chosen tab and requests its list; without the web
 * service the tab still changes, but nothing is requested.
 */
#include "lobby/ButtonTopRank.h"
#include "lobby/DialogRanking.h"
#include "webservice/WebService.h"

void ButtonTopRank::OnClick() {
    auto* ranking = DialogRanking::reference;
    if (!ranking) return;
    ranking->RemoveRows();
    auto* web = WebService::reference;
    if (Type == DialogRanking::LevelTab) {
        ranking->SelectTab(DialogRanking::LevelTab, Tab1, Tab2);
        if (web) web->GetTopLevel();
    } else if (Type == DialogRanking::ChipsTab) {
        ranking->SelectTab(DialogRanking::ChipsTab, Tab1, Tab2);
        if (web) web->GetTopMoney();
    }
}
