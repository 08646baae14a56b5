#include "lobby/RankingHandlers.h"
#include "lobby/DialogRanking.h"
#include "lobby/DialogTopBar.h"
#include "lobby/ItemRank.h"
#include "net/Fields.h"
#include "table/DialogGame.h"
#include "webservice/WebService.h"

#include <string>

// The web service's two rankings. Fields [1] to [30] are rows of "&"
// sub-fields: [0] the place from 0, [1] the Facebook id, [2] the level, [3]
// the chips, [4] the name. A reply is read as far as its rows go; a row that
// does not read stops the reply there.

namespace {

constexpr int kRows = DialogRanking::RowCount;

// Row i (from 0) of the reply, or false when the reply has no more rows.
bool HasRow(const Net::Fields& f, int i) {
    const size_t at = static_cast<size_t>(i) + 1;
    return f.Has(at) && !f.View(at).empty();
}

void FillList(const Net::Fields& f, int32_t tab) {
    auto* ranking = DialogRanking::reference;
    if (!ranking || !ranking->BeginList(tab)) return;
    for (int i = 0; i < kRows && HasRow(f, i); ++i) {
        const Net::Fields row(f.View(static_cast<size_t>(i) + 1), '&');
        ItemRank* item = ranking->AddRow(i);
        if (tab == DialogRanking::LevelTab)
            item->SetValueLevel(row.Str(0), row.Str(1), row.Str(3), row.Str(4), row.Str(2));
        else
            item->SetValueMoney(row.Str(0), row.Str(1), row.Str(4), row.Str(3), row.Str(2));
    }
}

} // namespace

void RankingHandlers::HandleTopLevel(const std::string& msg) {
    const Net::Fields f(msg);
    FillList(f, DialogRanking::LevelTab);
}

void RankingHandlers::HandleTopMoney(const std::string& msg) {
    const Net::Fields f(msg);
    if (Screens::Showing(ScreenId::Ranking)) FillList(f, DialogRanking::ChipsTab);

    auto* bar = DialogTopBar::reference;
    if (bar && bar->PanelRankLobby && bar->PanelRankLobby->ActiveInHierarchy()) {
        for (int i = 0; i < 3 && HasRow(f, i); ++i) {
            const Net::Fields row(f.View(static_cast<size_t>(i) + 1), '&');
            if (auto* entry = bar->ItemRankLobby[static_cast<size_t>(i)])
                entry->SetValueLobby(row.Str(0), row.Str(1), row.Str(4), row.Str(3), row.Str(2));
        }
    }

    auto* table = DialogGame::reference;
    if (!table) return;
    table->TempRankPlayer.clear();
    for (int i = 0; i < kRows && HasRow(f, i); ++i) {
        const Net::Fields row(f.View(static_cast<size_t>(i) + 1), '&');
        table->TempRankPlayer.push_back({row.Str(1), row.Str(4), row.Str(0), row.Str(3)});
    }
}
