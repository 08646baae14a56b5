/*
 * Drives the lobby's room list from both ends: server text goes in through Say, and the rows,
 * labels, colours and outgoing messages that result are read back. The fixture signs in, picks
 * server 1 and class 0 and opens the panel, so each test starts from a shown list. Rows and Ids
 * read the drawn rows from top to bottom, and Tap clicks one. The selected room lives in the
 * shared Gm().RoomID, which taps, refreshes and joins all change, so several tests set or check
 * it.
 */
#include "core/GameLanguage.h"
#include "lobby/ButtonRoomType.h"
#include "lobby/DialogRoom.h"
#include "lobby/ItemRoom.h"
#include "net/NetFixture.h"
#include "lobby/LobbyRequests.h"

#include <algorithm>

// Signed in on game server 1 with the room list open on class 0.
class RoomListTest : public NetFixture {
  protected:
    void SetUp() override {
        NetFixture::SetUp();
        LeaveSignIn();
        OnServer(1);
        // The class is set before Show, because Show picks one from the player's level while it is
        // still -1.
        Gm().RoomClass = 0;
        List().Show();
        Frame();
    }
    DialogRoom& List() { return *DialogRoom::reference; }
    void Say(const std::string& text) {
        Receive(text);
        Frame();
    }
    // Rec("1", 2, 5) gives "1$0$1$5000$2$5$12$". The # after a record and the count in front are
    // left to the caller.
    static std::string Rec(const std::string& id, int players, int users, int time = 12) {
        return id + "$0$1$5000$" + std::to_string(players) + "$" + std::to_string(users) + "$" +
               std::to_string(time) + "$";
    }
    // Rows in drawing order, top first.
    std::vector<ItemRoom*> Rows() {
        std::vector<ItemRoom*> out;
        // Children that are destroyed but still listed are skipped, as are those without the row
        // tag, so only live rows are counted.
        for (auto& c : List().GridRoom->Children())
            if (!c->IsDestroyed() && c->Tag() == ItemRoom::Tag) out.push_back(c->GetComponent<ItemRoom>());
        std::sort(out.begin(), out.end(), [](ItemRoom* a, ItemRoom* b) {
            return a->GetNode()->LocalPosition().Y > b->GetNode()->LocalPosition().Y;
        });
        return out;
    }
    std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        for (auto* r : Rows())
            ids.push_back(r->LabelID->Text());
        return ids;
    }
    // ASSERT_TRUE leaves only Tap when the click is refused; the calling test goes on with its
    // next line.
    void Tap(ItemRoom* row) { ASSERT_TRUE(static_cast<Engine::Button*>(row->GetNode())->Click()); }
};

TEST_F(RoomListTest, RowsComeMostPeopleFirstAndTheFilterDropsFullRooms) {
    struct Case {
        std::string Msg;
        bool OnlyFree;
        std::vector<std::string> Ids;
        float GridHeight;
    };
    // Heights follow 65 per row plus 5: three rows give 200, two give 135, one gives 70, and an
    // empty list gives 0 rather than 5. In the filtered case room 1 has 9 players on 9 seats and
    // is dropped.
    const Case cases[] = {
        {"ROOMLIST#3#" + Rec("1", 2, 5) + "#" + Rec("2", 3, 9) + "#" + Rec("3", 1, 2) + "#",
         false,
         {"2", "1", "3"},
         200},
        // The height follows the rows drawn, so a filtered list that fits does not scroll.
        {"ROOMLIST#2#" + Rec("1", 9, 30) + "#" + Rec("2", 4, 4) + "#", true, {"2"}, 70},
        {"ROOMLIST#2#" + Rec("1", 9, 30) + "#" + Rec("2", 4, 4) + "#", false, {"1", "2"}, 135},
        {"ROOMLIST#0#", false, {}, 0},
    };
    for (const auto& c : cases) {
        List().ShowOnlyEmptyRoom = c.OnlyFree;
        Say(c.Msg);
        EXPECT_EQ(Ids(), c.Ids) << c.Msg;
        EXPECT_FLOAT_EQ(List().GridRoom->Size().Y, c.GridHeight) << c.Msg;
        EXPECT_FLOAT_EQ(List().Content->ContentHeight, c.GridHeight);
    }
}

TEST_F(RoomListTest, ARowShowsItsRoom) {
    // The third to seventh fields of a record are the name index, bet, players, users and seconds.
    // The rooms arrive as 7, 8, 9 and are drawn as 9, 7, 8, so rows[1] is room 7 with 4 of 9 seats
    // taken.
    Say("ROOMLIST#3#7$0$7$1234567$4$6$12$#8$0$5$5000$0$0$20#9$2$1$100$9$9$15$#");
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    const auto& lang = *GameLanguage::reference;
    EXPECT_EQ(rows[0]->LabelName->Text(), lang.RoomName[1]);
    EXPECT_EQ(rows[1]->LabelBet->Text(), "1,234,567");
    EXPECT_EQ(rows[1]->LabelPlayerCount->Text(), "4/9");
    EXPECT_FLOAT_EQ(rows[1]->SliderPlayerCount->FillAmount(), 4.f / 9.f);
    EXPECT_EQ(rows[1]->LabelUserCount->Text(), "6");
    EXPECT_EQ(rows[1]->LabelSpeed->Text(), lang.RoomSpeed[1]);
    EXPECT_EQ(rows[2]->LabelSpeed->Text(), lang.RoomSpeed[0]);
    EXPECT_EQ(rows[0]->LabelSpeed->Text(), "-") << "15-second rooms keep the template's word";
    EXPECT_FLOAT_EQ(rows[0]->GetNode()->LocalPosition().Y, -35);
    EXPECT_FLOAT_EQ(rows[2]->GetNode()->LocalPosition().Y, -165);
}

TEST_F(RoomListTest, ABadRecordDrawsNoRowAtAll) {
    Say("ROOMLIST#1#" + Rec("1", 1, 1) + "#");
    // In turn: a bet that is not a number, a count of 2 with one record, a name index of 999, and
    // a count that is not a number. The first two hold a valid record for room 1, which must not
    // be drawn either.
    for (const char* msg :
         {"ROOMLIST#2#1$0$1$5000$1$1$12$#2$0$1$lots$1$1$12$#", "ROOMLIST#2#1$0$1$5000$1$1$12$#",
          "ROOMLIST#1#1$0$999$5000$1$1$12$#", "ROOMLIST#x#"}) {
        Gm().LogDebug.clear();
        Say(msg);
        EXPECT_TRUE(Ids().empty()) << msg;
        EXPECT_EQ(Gm().LogDebug, "HandleRoomList()") << msg;
    }
}

TEST_F(RoomListTest, TwoTapsOnARowJoinIt) {
    Say("ROOMLIST#2#" + Rec("21", 1, 5) + "#" + Rec("22", 1, 3) + "#");
    auto rows = Rows();
    Tap(rows[0]);
    EXPECT_EQ(Gm().RoomID, 21);
    EXPECT_EQ(rows[0]->Background->GetColor(), ItemRoom::Selected);
    Tap(rows[1]);
    EXPECT_EQ(Gm().RoomID, 22);
    EXPECT_EQ(rows[0]->Background->GetColor(), ItemRoom::Idle);
    // Tapping the selected row again starts the join, which goes out between 0.2 and 0.3 s later.
    // The message has the room first and the privacy flag last, and the selection ends at 0.
    Tap(rows[1]);
    EXPECT_EQ(rows[1]->Background->GetColor(), ItemRoom::Pressed);
    Advance(0.2);
    EXPECT_EQ(Count("ROOMJOIN#22#0#1#"), 0);
    Advance(0.1);
    EXPECT_EQ(Count("ROOMJOIN#22#0#1#"), 1);
    EXPECT_EQ(Gm().RoomID, 0);
}

TEST_F(RoomListTest, ASecondTapAfterARefreshDoesNothing) {
    Say("ROOMLIST#1#" + Rec("21", 1, 5) + "#");
    auto* row = Rows()[0];
    Tap(row);
    // The row is still painted as selected, but with RoomID at -1 the second tap sends nothing,
    // even after 0.5 s, well past the join delay.
    Gm().RoomID = -1; // a refresh on its way
    Tap(row);
    Advance(0.5);
    EXPECT_EQ(Count("ROOMJOIN#21#0#1#"), 0);
    EXPECT_EQ(row->Background->GetColor(), ItemRoom::Selected);
}

TEST_F(RoomListTest, ARoomIdThatIsNotANumberKeepsTheSelection) {
    Say("ROOMLIST#1#" + Rec("A1", 1, 5) + "#");
    // Plays the part of an earlier choice: "A1" cannot be stored as a number, so the tap paints
    // the row and leaves 5 in place.
    Gm().RoomID = 5;
    Tap(Rows()[0]);
    EXPECT_EQ(Rows()[0]->Background->GetColor(), ItemRoom::Selected);
    EXPECT_EQ(Gm().RoomID, 5);
}

TEST_F(RoomListTest, TheJoinCarriesThePrivacyChoice) {
    struct Case {
        int Stored; // -1: never stored
        const char* Sent;
    };
    // The unset case must run first, since later passes store the setting and nothing here removes
    // it. Without a stored value the flag goes out as 1.
    for (const Case& c :
         {Case{-1, "ROOMJOIN#4#0#1#"}, Case{0, "ROOMJOIN#4#0#0#"}, Case{1, "ROOMJOIN#4#0#1#"}}) {
        if (c.Stored >= 0) Fakes().Prefs->SetInt("HideRealName", c.Stored);
        // The first and last case send the same text, so the check is for one more message, not
        // for a total.
        const int before = Count(c.Sent);
        LobbyRequests(Link()).SendRoomJoint(4, 0);
        EXPECT_EQ(Count(c.Sent), before + 1) << c.Stored;
    }
}

TEST_F(RoomListTest, FirstOpeningPicksTheClassByLevel) {
    for (const auto& [level, roomClass] : {std::pair{10, 1}, std::pair{9, 0}}) {
        List().Hide();
        Gm().RoomClass = -1;
        Gm().Level = level;
        List().Show();
        EXPECT_EQ(Gm().RoomClass, roomClass) << level;
        EXPECT_EQ(Gm().RoomID, -1);
    }
}

TEST_F(RoomListTest, ClassMarkers) {
    struct Case {
        int Class;
        Engine::Node* Marker;
        bool ThreeCard;
    };
    auto& l = List();
    // Class numbers do not follow the button order: 3 comes first, then 0 and 1, and 2 is absent.
    // Classes 0, 1, 3, 4 and 5 belong to the three-card tab, 6 to 9 to the two-card tab.
    const Case cases[] = {
        {3, l.ButtonRoom3Card1, true},  {0, l.ButtonRoom3Card2, true},  {1, l.ButtonRoom3Card3, true},
        {4, l.ButtonRoom3Card4, true},  {5, l.ButtonRoom3Card5, true},  {6, l.ButtonRoom2Card1, false},
        {7, l.ButtonRoom2Card2, false}, {8, l.ButtonRoom2Card3, false}, {9, l.ButtonRoom2CardSpecial, false}};
    Engine::Node* all[] = {l.ButtonRoom3Card1, l.ButtonRoom3Card2, l.ButtonRoom3Card3,
                           l.ButtonRoom3Card4, l.ButtonRoom3Card5, l.ButtonRoom2Card1,
                           l.ButtonRoom2Card2, l.ButtonRoom2Card3, l.ButtonRoom2CardSpecial};
    // The panel is not reset between passes, so each call must also switch off the marker of the
    // class before it.
    for (const auto& c : cases) {
        l.SetRoomClassMarker(c.Class);
        for (auto* m : all)
            EXPECT_EQ(m->ActiveSelf(), m == c.Marker) << c.Class << " " << m->Name();
        EXPECT_EQ(l.Tab1->ActiveSelf(), c.ThreeCard);
        EXPECT_EQ(l.Tab2->ActiveSelf(), !c.ThreeCard);
        EXPECT_EQ(l.SetRoom3->ActiveSelf(), c.ThreeCard);
        EXPECT_EQ(l.HeaderSelected3Card->ActiveSelf(), c.ThreeCard);
        EXPECT_EQ(l.SetRoom2->ActiveSelf(), !c.ThreeCard);
        EXPECT_EQ(l.HeaderSelected2Card->ActiveSelf(), !c.ThreeCard);
    }
    // Numbers without a marker of their own, here 2 and 10, fall back to the special two-card
    // marker.
    for (int other : {2, 10}) {
        l.SetRoomClassMarker(other);
        EXPECT_TRUE(l.ButtonRoom2CardSpecial->ActiveSelf()) << other;
        EXPECT_TRUE(l.SetRoom2->ActiveSelf()) << other;
    }
    // The one-card game has a tab and a heading of its own; no class buttons.
    l.SetRoomClassMarker(11);
    for (auto* m : all)
        EXPECT_FALSE(m->ActiveSelf()) << m->Name();
    EXPECT_TRUE(l.Tab3->ActiveSelf());
    EXPECT_FALSE(l.Tab1->ActiveSelf());
    EXPECT_FALSE(l.Tab2->ActiveSelf());
    EXPECT_TRUE(l.HeaderSelected1Card->ActiveSelf());
    EXPECT_FALSE(l.HeaderSelected2Card->ActiveSelf());
    EXPECT_FALSE(l.HeaderSelected3Card->ActiveSelf());
    EXPECT_TRUE(l.SetRoom1->ActiveSelf());
    EXPECT_FALSE(l.SetRoom2->ActiveSelf());
    EXPECT_FALSE(l.SetRoom3->ActiveSelf());
}

// The heading over the list names the tab the class belongs to.
TEST_F(RoomListTest, TheHeadingNamesTheTableKindOfTheClass) {
    auto& l = List();
    auto title = [&] {
        for (auto* h : {l.HeaderSelected3Card, l.HeaderSelected2Card, l.HeaderSelected1Card})
            if (h->ActiveSelf()) return static_cast<Engine::Label*>(h->Child("LabelTitle"))->Text();
        return std::string("(none)");
    };
    const std::pair<int, const char*> cases[] = {{3, "RoomTab3Card"},
                                                 {5, "RoomTab3Card"},
                                                 {6, "RoomTab2Card"},
                                                 {9, "RoomTab2Card"},
                                                 {11, "RoomTab1Card"}};
    for (const auto& [roomClass, key] : cases) {
        l.SetRoomClassMarker(roomClass);
        EXPECT_EQ(title(), GameLanguage::reference->Text(key)) << roomClass;
    }
}

TEST_F(RoomListTest, ClassButtonsWaitASecondAndSkipClosedServers) {
    auto press = [&](int type) {
        ButtonRoomType b;
        b.Type = type;
        b.OnClick();
    };
    Say("ROOMLIST#1#" + Rec("1", 1, 1) + "#");
    // Class changes are limited to one a second, so 1.1 s has to pass before a press that is meant
    // to count.
    Advance(1.1);
    // Type 8 leads to server 8. With its address empty the press is ignored and the row stays.
    Link().URL_GAMESERVER8.clear();
    press(8);
    EXPECT_EQ(Ids().size(), 1u) << "server 8 has no address";
    Advance(1.1);
    // An accepted change empties the list by the next frame, before the server has sent a new one.
    press(9);
    Frame();
    EXPECT_TRUE(Ids().empty());
    EXPECT_EQ(Gm().RoomClass, 9) << "the special class, as the lobby's tab asks for it";

    Say("ROOMLIST#1#" + Rec("1", 1, 1) + "#");
    press(1);
    Frame();
    EXPECT_EQ(Ids().size(), 1u) << "within a second of the last change";
    Advance(1.1);
    // Types 100 and 101 are translated, to classes 6 and 3, while type 1 is used as the class
    // itself.
    for (const auto& [type, roomClass] : {std::pair{100, 6}, std::pair{101, 3}, std::pair{1, 1}}) {
        press(type);
        EXPECT_EQ(Gm().RoomClass, roomClass) << type;
        Advance(1.1);
    }
}

TEST_F(RoomListTest, RefreshAndTheFreeSeatFilterAskForTheListAgain) {
    Gm().RoomID = 9;
    const int before = Count("ROOMLIST#0#");
    Click("DialogRoom/PanelList/ButtonRefresh");
    EXPECT_EQ(Gm().RoomID, -1);
    EXPECT_EQ(Count("ROOMLIST#0#"), before + 1);

    Click("DialogRoom/PanelList/ButtonEmptyRoom");
    EXPECT_EQ(List().Tick->Name(), "TickYes");
    EXPECT_TRUE(List().ShowOnlyEmptyRoom);
    EXPECT_EQ(Count("ROOMLIST#0#"), before + 2);
    List().Hide();
    List().Show();
    EXPECT_TRUE(List().ShowOnlyEmptyRoom) << "the filter survives the panel closing";
    Click("DialogRoom/PanelList/ButtonEmptyRoom");
    EXPECT_EQ(List().Tick->Name(), "TickNo");
    EXPECT_FALSE(List().ShowOnlyEmptyRoom);
}

TEST_F(RoomListTest, HidingRemovesTheRows) {
    Say("ROOMLIST#2#" + Rec("1", 1, 1) + "#" + Rec("2", 1, 1) + "#");
    List().Hide();
    Frame();
    EXPECT_TRUE(Ids().empty());
    EXPECT_FALSE(List().IsShowing);
}
