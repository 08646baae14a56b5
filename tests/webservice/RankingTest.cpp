/*
 * Drives the ranking screen, the lobby strip of leaders and the table's rank list with made-up
 * service replies. Row and Reply build the text, WebReceive delivers it and runs a frame, and Rows
 * reads back what the list then holds. A chips reply has three destinations (list, strip and
 * table), so several tests check more than one of them. The selected tab decides whether a reply
 * reaches the list, which makes the order of opening, tab clicks and replies matter throughout.
 */
#include "core/GameLanguage.h"
#include "engine/Scene.h"
#include "lobby/DialogRanking.h"
#include "lobby/ItemRank.h"
#include "seat/ItemPlayer.h"
#include "table/DialogGame.h"
#include "webservice/WebFixture.h"

namespace {

// "place&id&level&chips&name"
std::string Row(int place, const std::string& chips = "", const std::string& name = "") {
    // Places count from zero, and level and chips fall as the place grows: Row(4) gives
    // "4&20004&36&8996000&Player4". An empty argument selects the default, so a row with blank
    // chips or a blank name has to be written out by hand.
    return std::to_string(place) + "&" + std::to_string(20000 + place) + "&" + std::to_string(40 - place) +
           "&" + (chips.empty() ? std::to_string(9'000'000 - place * 1000) : chips) + "&" +
           (name.empty() ? "Player" + std::to_string(place) : name);
}

std::string Reply(const char* word, int rows, const std::vector<std::pair<int, std::string>>& replace = {}) {
    // Reply("W", 2) gives "W#0&20000&40&9000000&Player0#1&20001&39&8999000&Player1#". A
    // replacement goes in exactly as written, which lets a test insert a malformed row; an index
    // outside the rows has no effect.
    std::string text = word;
    for (int i = 0; i < rows; ++i) {
        std::string row = Row(i);
        for (const auto& [at, r] : replace)
            if (at == i) row = r;
        text += "#" + row;
    }
    return text + "#";
}

class RankingTest : public WebFixture {
  protected:
    void SetUp() override {
        WebFixture::SetUp();
        EnterLobby();
    }
    DialogRanking& Ranking() { return *DialogRanking::reference; }
    // The rows on the list, in slot order.
    std::vector<ItemRank*> Rows() {
        // A destroyed row can stay among the children until the next frame, so it is filtered out
        // here. Tests that read Children() directly run Frame() first.
        std::vector<ItemRank*> rows;
        for (const auto& n : Ranking().GridRoom->Children())
            if (n->Tag() == ItemRank::Tag && !n->IsDestroyed()) rows.push_back(n->GetComponent<ItemRank>());
        return rows;
    }
    void Open() {
        Ranking().Show();
        Frame();
    }
};

TEST_F(RankingTest, OpeningSelectsTheLevelTabAndAsksForIt) {
    Open();
    EXPECT_EQ(WebCount("TOPLEVEL#"), 1);
    EXPECT_TRUE(Logged("Room class2 = -1"));
    // The active one of the pair marks the selected list: Tab2 for level, Tab1 for chips.
    EXPECT_FALSE(Ranking().Tab1->ActiveSelf());
    EXPECT_TRUE(Ranking().Tab2->ActiveSelf());
    EXPECT_EQ(Ranking().SelectedTab, DialogRanking::LevelTab);
}

TEST_F(RankingTest, ALevelReplyPlacesThirtyRowsEightySixApart) {
    Open();
    // Taken after the screen has opened, so that the differences checked below belong to the reply
    // and not to entering the lobby.
    const size_t requests = Fakes().Http->Requested.size();
    const size_t cues = Fakes().Sound->Plays.size();
    WebReceive(Reply("WEBSERVICE-TOPLEVEL", 30));
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 30u);
    // The first two slots and the last pin both offset and spacing: -45, -131 and -2539. The
    // content height checked next is 30 * 86 = 2580.
    for (int i : {0, 1, 29})
        EXPECT_FLOAT_EQ(rows[static_cast<size_t>(i)]->GetNode()->LocalPosition().Y, -(45.f + 86.f * i)) << i;
    EXPECT_FLOAT_EQ(Ranking().GridRoom->Size().Y, 2580);
    // Row 4 carries place 4, level 40 - 4 = 36 and chips 9,000,000 - 4 * 1000 = 8,996,000. The
    // number shown is the place plus one.
    EXPECT_EQ(rows[4]->LabelNumber->Text(), "5");
    EXPECT_EQ(rows[4]->LabelName->Text(), GameLanguage::reference->ThaiLevel + " : 36  Player4")
        << "the level after its word, the name beside it";
    EXPECT_EQ(rows[4]->LabelMoney->Text(), "Chip : 8,996,000");
    EXPECT_EQ(rows[4]->FacebookId, "20004");
    // One picture per row, the https 100-pixel address of its identity.
    ASSERT_EQ(Fakes().Http->Requested.size(), requests + 30);
    EXPECT_EQ(Fakes().Http->Requested[requests],
              "https://graph.facebook.com/20000/picture?width=100&height=100");
    EXPECT_GT(Fakes().Sound->Plays.size(), cues) << "the pop-up cue";
    EXPECT_TRUE(Logged("Load Picture"));
}

TEST_F(RankingTest, PlacesPickTheirBackgroundAndMoneyItsColourBand) {
    Open();
    // The rows below are added by hand instead of by a reply, so the test begins the list itself
    // and stops if that is refused.
    ASSERT_TRUE(Ranking().BeginList(DialogRanking::LevelTab));
    struct Case {
        std::string Place;
        std::string Number;
        std::string Background;
    };
    const Case places[] = {{"0", "1", "rank/row1"},
                           {"1", "2", "rank/row2"},
                           {"2", "3", "rank/row3"},
                           {"3", "4", "rank/row0"},
                           {"29", "30", "rank/row0"}};
    for (const auto& c : places) {
        auto* row = Ranking().AddRow(0);
        // The two setters order their arguments differently: the name "A" is fourth here but third
        // in SetValueMoney, where the chips come fourth.
        row->SetValueLevel(c.Place, "1", "100", "A", "3");
        EXPECT_EQ(row->LabelNumber->Text(), c.Number);
        EXPECT_EQ(row->BG->Sprite(), c.Background) << c.Place;
    }
    struct Band {
        const char* Chips;
        Engine::Color Colour;
    };
    // Values sit on both sides of each edge: a band starts exactly at 50, 100 or 500 thousand
    // million and runs to one chip below the next. These amounts do not fit in 32 bits. A negative
    // amount falls in the lowest band.
    const Band bands[] = {{"49999999999", {1, 1, 0, 1}},
                          {"50000000000", {1, 0.6f, 0.6f, 1}},
                          {"99999999999", {1, 0.6f, 0.6f, 1}},
                          {"100000000000", {0, 1, 1, 1}},
                          {"499999999999", {0, 1, 1, 1}},
                          {"500000000000", {1, 0, 1, 1}},
                          {"-5", {1, 1, 0, 1}}};
    for (const auto& b : bands) {
        auto* row = Ranking().AddRow(1);
        row->SetValueMoney("5", "1", "A", b.Chips, "3");
        EXPECT_EQ(row->LabelMoney->GetColor(), b.Colour) << b.Chips;
    }
    auto* row = Ranking().AddRow(2);
    row->SetValueMoney("5", "1", "A", "-5", "3");
    EXPECT_EQ(row->LabelMoney->Text(), "Chip : 0") << "grouped, clamped";
}

TEST_F(RankingTest, NamesShowWholeOrCutWithAnEllipsis) {
    // The limit includes the ellipsis: with 12, a longer name keeps 11 letters. The Thai case
    // shows that characters are counted, not UTF-8 bytes: with 5, four characters stay although
    // each takes three bytes.
    EXPECT_EQ(ItemRank::FitName("Somchai", 12), "Somchai");
    EXPECT_EQ(ItemRank::FitName("ABCDEFGHIJKLMNOP", 12), "ABCDEFGHIJK…");
    EXPECT_EQ(ItemRank::FitName("สมชายสมชายสมชาย", 5), "สมชา…");
}

TEST_F(RankingTest, TheLobbyStripShowsTheFirstThreeInScaledMoney) {
    ASSERT_TRUE(Bar().PanelRankLobby->ActiveInHierarchy());
    // The unit is picked before rounding: 999,999,999 is still below a thousand million, so it
    // stays in M and rounds up to 1,000.00M, while one chip more gives 1.000B. Below a million the
    // amount is written out in full.
    WebReceive(Reply("WEBSERVICE-TOPMONEY", 30,
                     {{0, Row(0, "999999999", "Niran")}, {1, Row(1, "1000000000")}, {2, Row(2, "999999")}}));
    EXPECT_EQ(Bar().ItemRankLobby[0]->LabelMoney->Text(), "1,000.00M");
    EXPECT_EQ(Bar().ItemRankLobby[1]->LabelMoney->Text(), "1.000B");
    EXPECT_EQ(Bar().ItemRankLobby[2]->LabelMoney->Text(), "999,999");
    EXPECT_EQ(Bar().ItemRankLobby[0]->LabelName->Text(), GameLanguage::reference->ThaiLevel + " : 40  Niran");
    EXPECT_EQ(Bar().ItemRankLobby[0]->LabelNumber->Text(), "1") << "the place label is the strip's own";
    EXPECT_EQ(Bar().ItemRankLobby[0]->FacebookId, "20000");
    EXPECT_EQ(DialogGame::reference->TempRankPlayer.size(), 30u);
    EXPECT_TRUE(Rows().empty()) << "the ranking screen is not showing";
}

TEST_F(RankingTest, TopMoneyAlwaysReplacesTheTablesRankListAndTheSeatsShowIt) {
    // With the strip hidden and an old entry in the table's list, the reply must still arrive
    // there and replace the entry; appending would give 31.
    Bar().PanelRankLobby->SetActive(false);
    auto& table = *DialogGame::reference;
    table.TempRankPlayer = {{"old", "Old", "0", "1"}};
    WebReceive(Reply("WEBSERVICE-TOPMONEY", 30));
    ASSERT_EQ(table.TempRankPlayer.size(), 30u);
    EXPECT_EQ(table.TempRankPlayer[2].FbID, "20002");
    EXPECT_EQ(table.TempRankPlayer[2].FbName, "Player2");
    // The stored place stays zero-based and the chips ungrouped, as sent. The seat adds one for
    // display, so "2" becomes medal and number 3.
    EXPECT_EQ(table.TempRankPlayer[2].Rank, "2");
    EXPECT_EQ(table.TempRankPlayer[2].Money, "8998000");
    // A seat of the third-placed player wears the bronze medal.
    auto& seat = *table.Players[5];
    // LoadRank finds the seat's player in the table's list by this identity, so it has to be set
    // before the call.
    seat.FacebookID = "20002";
    seat.LoadRank();
    EXPECT_TRUE(seat.BGRank->ActiveSelf());
    EXPECT_EQ(seat.BGRank->Sprite(), "badge/rank3");
    EXPECT_EQ(seat.NumberRank->Text(), "3");
}

TEST_F(RankingTest, AShortReplyPlacesTheRowsItHas) {
    Open();
    WebReceive(Reply("WEBSERVICE-TOPLEVEL", 4));
    EXPECT_EQ(Rows().size(), 4u);
    // This reply has no closing "#", yet its last row must still be read. The empty LogDebug
    // afterwards shows that neither short reply was recorded as a failure.
    WebReceive("WEBSERVICE-TOPMONEY#" + Row(0) + "#" + Row(1));
    EXPECT_EQ(DialogGame::reference->TempRankPlayer.size(), 2u);
    EXPECT_EQ(Gm().LogDebug, "");
}

TEST_F(RankingTest, ABadRowStopsTheReplyThere) {
    Open();
    Ranking().OnclickMoney();
    DialogGame::reference->TempRankPlayer = {{"old", "Old", "0", "1"}};
    // Row 2 has text where its chips belong. It is already on the list with its number when the
    // chips fail to parse, hence three rows, the last without money. The table's list is replaced
    // after the rows are placed, so it keeps its old entry.
    WebReceive(Reply("WEBSERVICE-TOPMONEY", 30, {{2, "2&20002&1&lots&Bad"}}));
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2]->LabelNumber->Text(), "3") << "what was written before the bad chips stays";
    EXPECT_EQ(rows[2]->LabelMoney->Text(), "");
    EXPECT_EQ(Gm().LogDebug, "HandleTopMoney()");
    // The rest of the reply did not run.
    ASSERT_EQ(DialogGame::reference->TempRankPlayer.size(), 1u);
    EXPECT_EQ(DialogGame::reference->TempRankPlayer[0].FbID, "old");
}

TEST_F(RankingTest, EveryReplyBuildsItsListAfresh) {
    Open();
    WebReceive(Reply("WEBSERVICE-TOPLEVEL", 30));
    const auto first = Rows();
    ASSERT_EQ(first.size(), 30u);
    // Used as a key to ask about the old row's download, and before the Frame() below, which drops
    // destroyed rows from the list. A total of 60 children there would mean the first set had
    // stayed.
    Engine::Node* oldRow = first[0]->GetNode();
    WebReceive(Reply("WEBSERVICE-TOPLEVEL", 30));
    EXPECT_EQ(Rows().size(), 30u) << "one set of rows on the slots";
    EXPECT_FALSE(mScene->Sequences().IsRunning(oldRow, "LoadPictureWWW")) << "the old row's download stopped";
    Frame();
    EXPECT_EQ(Ranking().GridRoom->Children().size(), 30u);
}

TEST_F(RankingTest, ALateReplyForTheOtherTabLeavesTheList) {
    Open();
    Ranking().OnclickMoney();
    EXPECT_TRUE(Ranking().Tab1->ActiveSelf());
    EXPECT_FALSE(Ranking().Tab2->ActiveSelf());
    EXPECT_EQ(WebCount("TOPMONEY#"), 1) << "the tab's (the top bar asks only after 3 s)";
    WebReceive(Reply("WEBSERVICE-TOPLEVEL", 30));
    EXPECT_TRUE(Rows().empty()) << "the level list's late answer";
    WebReceive(Reply("WEBSERVICE-TOPMONEY", 30));
    ASSERT_EQ(Rows().size(), 30u);
    EXPECT_EQ(Rows()[0]->LabelMoney->Text(), "Chip : 9,000,000");
    // Back on the level tab, a chips answer fills the strip and the table's list, not the screen.
    Ranking().OnclickLevel();
    // Emptied so that the thirty entries found below can only come from the next reply.
    DialogGame::reference->TempRankPlayer.clear();
    WebReceive(Reply("WEBSERVICE-TOPMONEY", 30, {{0, Row(0, "77", "Late")}}));
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(DialogGame::reference->TempRankPlayer.size(), 30u);
    EXPECT_EQ(Bar().ItemRankLobby[0]->LabelMoney->Text(), "77");
}

TEST_F(RankingTest, RowsMadeWhileHiddenGoWithTheRest) {
    // The level list fills even while the screen is hidden.
    WebReceive(Reply("WEBSERVICE-TOPLEVEL", 30));
    ASSERT_EQ(Rows().size(), 30u);
    // The rows exist but do not show, because the screen above them is inactive. A tab click must
    // clear them even though the screen was never opened.
    EXPECT_FALSE(Rows()[0]->GetNode()->ActiveInHierarchy());
    Ranking().OnclickMoney();
    EXPECT_TRUE(Rows().empty());
    Frame();
    EXPECT_TRUE(Ranking().GridRoom->Children().empty());
    // And hiding the screen removes its rows.
    Open();
    WebReceive(Reply("WEBSERVICE-TOPLEVEL", 30));
    ASSERT_EQ(Rows().size(), 30u);
    Ranking().Hide();
    EXPECT_TRUE(Rows().empty());
}

TEST_F(RankingTest, TabButtonsRemoveTheRowsThenSelectAndAsk) {
    Open();
    WebReceive(Reply("WEBSERVICE-TOPLEVEL", 30));
    Click("DialogRanking/Box/ButtonTopMoney");
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Ranking().SelectedTab, DialogRanking::ChipsTab);
    EXPECT_EQ(WebCount("TOPMONEY#"), 1);
    Click("DialogRanking/Box/ButtonTopLevel");
    EXPECT_EQ(Ranking().SelectedTab, DialogRanking::LevelTab);
    EXPECT_TRUE(Ranking().Tab2->ActiveSelf());
    // The count runs over the whole test: one request from opening the screen and one from this
    // click.
    EXPECT_EQ(WebCount("TOPLEVEL#"), 2);
}

} // namespace
