/*
 * Feeds the server's card-opening commands to the table as text and checks three results: the
 * fields stored on the seat, the big cards and notice on screen, and the requests sent back. A
 * handler stores the fields first and then starts a reveal that runs over several frames, so
 * stored values can be read at once, while most pictures are read after Advance. Seat 4 is the
 * local player and seat 2 another one, both without a dealt hand.
 */
#include "seat/CardsFixture.h"
#include "core/GameManager.h"
#include "net/TcpWeb.h"
#include "seat/DeckPicture.h"
#include "seat/RevealRequests.h"

class RevealCommandsTest : public CardsFixture {
  protected:
    bool Big1Shown(int s) { return Seat(s).DeckBig1->ActiveSelf(); }
    Engine::Node* Notice() { return Table().PanelGameTypeResult; }
    Engine::Node* NoticeCaption() { return Notice()->Child("LabelType0"); }
};

TEST_F(RevealCommandsTest, OpenDeckStoresTheSeatThenRevealsIt) {
    // After the command come seat, state, sub-state, three cards, level 2, points 0, big point 14
    // and big colour 3.
    Say("ROOMOPENDECK#2#Playing#Call#14A#13B#12C#2#0#14#3#");
    auto& seat = Seat(2);
    EXPECT_EQ(seat.State, "Playing");
    EXPECT_EQ(seat.SubState, "Call");
    EXPECT_EQ(seat.Deck1, "14A");
    EXPECT_EQ(seat.Deck2, "13B");
    EXPECT_EQ(seat.Deck3, "12C");
    EXPECT_EQ(seat.CardLevel, 2);
    EXPECT_EQ(seat.CardPoint, 0);
    EXPECT_EQ(seat.CardBigPoint, 14);
    EXPECT_EQ(seat.CardBigColor, 3);
    Advance(0.5);
    EXPECT_EQ(seat.DeckBig2->Sprite(), "card/13B");
    EXPECT_EQ(seat.LabelDeckResult->Text(), Words()[2]);
}

TEST_F(RevealCommandsTest, ABadFieldStopsTheHandlerKeepingWhatWasStored) {
    struct Case {
        std::string Msg, Tag;
        std::string Deck1, Deck3; // seat 2 afterwards
        int32_t Level;
    };
    // Fields are stored one by one as they are read, so the place of the failure decides what
    // stays. With "five" as the points, the cards and level 1 are already kept; a message that
    // ends after its second card keeps Deck1 and leaves Deck3 empty. Seats 9, -1 and 12 fail
    // before anything is stored. Several commands share a handler, so the logged tag does not
    // always match the command word.
    const Case cases[] = {
        {"ROOMOPENDECK#9#Playing#Call#2A#3A#4A#1#5#0#0#", "HandleRoomOpenDeck()", "", "", 0},
        {"ROOMOPENDECK#-1#Playing#Call#2A#3A#4A#1#5#0#0#", "HandleRoomOpenDeck()", "", "", 0},
        {"ROOMOPENDECK#2#Playing#Call#2A#3A", "HandleRoomOpenDeck()", "2A", "", 0},
        {"ROOMOPENDECK#2#Playing#Call#2A#3A#4A#1#five#0#0#", "HandleRoomOpenDeck()", "2A", "4A", 1},
        {"ROOMOPENOWN2DECK#2#Playing#Call#2A", "HandleRoomOpenOwn2Deck()", "2A", "", 0},
        {"ROOM2DECKOPEN1#x#Playing#Call#2A#3A#", "HandleRoomOpenOwn2Deck()", "", "", 0},
        {"ROOM2DECKOPEN2#2#4A#1#", "HandleRoomOpenOwn2Deck()", "", "4A", 1},
        {"ROOMOPENOWNLASTDECK#2#4A#one#0#0#0#", "HandleRoomOpenOwnLastDeck()", "", "4A", 0},
        {"ROOMOPENOWN1DECK#2#Playing", "HandleRoomOpenOwn2Deck()", "", "", 0},
        {"ROOMSHOW1DECK#12#2A#", "HandleRoomShow1Deck()", "", "", 0},
        {"ROOMSHOWALL1DECK#all#", "HandleRoomShow1Deck()", "", "", 0},
    };
    for (const auto& c : cases) {
        auto& seat = Seat(2);
        // The same seat serves every case, so its cards and level are put back before each
        // message.
        seat.ClearAll();
        seat.Deck1 = seat.Deck3 = "";
        seat.CardLevel = 0;
        Gm().LogDebug.clear();
        Say(c.Msg);
        // 0.6 s is longer than a full reveal takes, so one started by mistake would be visible
        // below.
        Advance(0.6);
        EXPECT_EQ(Gm().LogDebug, c.Tag) << c.Msg;
        EXPECT_EQ(seat.Deck1, c.Deck1) << c.Msg;
        EXPECT_EQ(seat.Deck3, c.Deck3) << c.Msg;
        EXPECT_EQ(seat.CardLevel, c.Level) << c.Msg;
        EXPECT_FALSE(Big1Shown(2)) << "no reveal starts: " << c.Msg;
        EXPECT_FALSE(seat.DeckBig3->ActiveSelf()) << c.Msg;
    }
}

TEST_F(RevealCommandsTest, OwnTwoCardsAlwaysKeepTheThirdFaceDown) {
    for (const char* word : {"ROOMOPENOWN2DECK", "ROOM2DECKOPEN1"}) {
        auto& me = Seat(4);
        me.ClearAll();
        // A face is planted here to prove that the command, which carries only two cards,
        // overwrites the third with the back.
        me.Deck3 = "9C";
        Say(std::string(word) + "#4#Playing#Check#9A#9B#");
        EXPECT_EQ(me.Deck3, "CardBack") << word;
        Advance(0.4);
        EXPECT_EQ(me.DeckBig1->Sprite(), "card/9A") << word;
        EXPECT_EQ(me.DeckBig2->Sprite(), "card/9B") << word;
        // The fan shows the third card down; the two-card layout leaves it out.
        const bool fan = std::string(word) == "ROOMOPENOWN2DECK";
        EXPECT_EQ(me.DeckBig3->ActiveSelf(), fan) << word;
        if (fan) {
            EXPECT_TRUE(DeckPicture::IsCardBack(*me.DeckBig3));
        }
        // Places 0 to 2 form the fan, 3 and 4 the two-card layout, so the second card ends on 1 or
        // on 4.
        EXPECT_TRUE(AtPlace(4, me.DeckBig2, fan ? 1 : 4)) << word;
    }
}

TEST_F(RevealCommandsTest, TheLastCardShowsTheNoticeAndTurns) {
    struct Case {
        const char* Opening;
        const char* Last;
        int Stack; // where the first card ends
    };
    for (const Case& c :
         {Case{"ROOMOPENOWN2DECK", "ROOMOPENOWNLASTDECK", -1}, Case{"ROOM2DECKOPEN1", "ROOM2DECKOPEN2", 0}}) {
        auto& me = Seat(4);
        me.ClearAll();
        Say(std::string(c.Opening) + "#4#Playing#Check#9A#9B#");
        Advance(0.4);
        // Sounds from the two-card opening are dropped so that only the last card's cue is
        // counted.
        Fakes().Sound->Plays.clear();
        Say(std::string(c.Last) + "#4#9C#6#0#9#1#");
        EXPECT_EQ(me.Deck3, "9C");
        EXPECT_EQ(me.CardLevel, 6);
        EXPECT_EQ(me.CardBigColor, 1);
        EXPECT_TRUE(Notice()->ActiveSelf()) << c.Last;
        ASSERT_NE(NoticeCaption(), nullptr);
        EXPECT_TRUE(NoticeCaption()->ActiveSelf());
        Advance(0.5);
        EXPECT_EQ(me.DeckBig3->Sprite(), "card/9C") << c.Last;
        EXPECT_TRUE(AtPlace(4, me.DeckBig3, 2)) << c.Last;
        // -1 means not checked. In the two-card layout the first card stands on place 3 and has to
        // move to 0.
        if (c.Stack >= 0) {
            EXPECT_TRUE(AtPlace(4, me.DeckBig1, c.Stack)) << c.Last;
        }
        EXPECT_EQ(me.LabelDeckResult->Text(), Words()[6]) << c.Last;
        EXPECT_EQ(Cues(), std::vector<std::string>{"SoundCardGood"}) << c.Last;
        // With the 0.5 s above this makes 2.1 s, just past the time the notice stays up.
        Advance(1.6);
        EXPECT_FALSE(Notice()->ActiveSelf()) << "hides itself 2 s later";
        EXPECT_FALSE(NoticeCaption()->ActiveSelf());
    }
}

TEST_F(RevealCommandsTest, TheNoticeAloneTouchesNoSeat) {
    Say("ROOMOPENLASTDECK#");
    EXPECT_TRUE(Notice()->ActiveSelf());
    Advance(1.9);
    EXPECT_TRUE(Notice()->ActiveSelf());
    Advance(0.2);
    EXPECT_FALSE(Notice()->ActiveSelf());
    for (int s = 0; s < 9; ++s)
        EXPECT_FALSE(Big1Shown(s)) << s;
}

TEST_F(RevealCommandsTest, OneCardGameShowButtonAsksTheServerAndTheAnswerTurnsTheCard) {
    Say("ROOMOPENOWN1DECK#4#Playing#Call#");
    EXPECT_EQ(Seat(4).Deck1, "CardBack");
    Advance(0.3);
    ASSERT_TRUE(Active("DialogGame/Seats/ItemPlayer4/Hand/ButtonShow1Card"));
    Click("DialogGame/Seats/ItemPlayer4/Hand/ButtonShow1Card");
    // The request ends with the seat, while the answer under the same word starts with the seat
    // and adds the card.
    EXPECT_EQ(Sent().back(), "ROOMSHOW1DECK#12#0#4#");
    EXPECT_TRUE(Seat(4).ButtonShow1Card->ActiveSelf()) << "stays until the answer";

    Say("ROOMSHOW1DECK#4#7D#");
    EXPECT_EQ(Seat(4).DeckBig1->Sprite(), "card/7D");
    EXPECT_FALSE(Seat(4).ButtonShow1Card->ActiveSelf());

    // A seat that never had its own card shown still takes the face.
    Say("ROOMSHOW1DECK#2#x#");
    EXPECT_EQ(Seat(2).Deck1, "x");
    EXPECT_EQ(Seat(2).DeckBig1->Sprite(), "card/x");
    EXPECT_TRUE(Gm().LogDebug.empty()) << Gm().LogDebug;
}

TEST_F(RevealCommandsTest, RequestsAndTheReopenNotice) {
    RevealRequests(Link()).SendShow1Deck(40, 11, 3);
    RevealRequests(Link()).SendOpenDeck(40, 3, 6);
    const auto sent = Sent();
    // Keeps size() - 2 below from wrapping round when fewer than two messages were sent.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[sent.size() - 2], "ROOMSHOW1DECK#40#11#3#");
    EXPECT_EQ(sent.back(), "ROOMOPENDECK#40#3#6#");

    Say("ROOMSHOWALL1DECK#5#");
    EXPECT_TRUE(Gm().LogDebug.empty());
    Say("ROOMOPENDECKAGAIN#");
    EXPECT_EQ(Table().GameState, 15);
}

TEST_F(RevealCommandsTest, HelpOpensTheRankingOrTheOneCardRules) {
    const Engine::Color dark{116 / 255.f, 9 / 255.f, 9 / 255.f, 1};
    for (int level : {0, 11}) {
        // Both panels and the row colours are reset because the level 0 pass leaves the ranking
        // open and its rows dark.
        Find("DialogGame/PanelHelp")->SetActive(false);
        Find("DialogGame/Panel1Deck")->SetActive(false);
        for (auto* row : Table().HelpHighLight)
            row->SetColor(Engine::Color(1, 1, 1, 1));
        Table().RoomLevel = level;
        Click("DialogGame/ButtonHelp1");
        const bool oneCard = level == 11;
        EXPECT_EQ(Active("DialogGame/Panel1Deck"), oneCard) << level;
        EXPECT_EQ(Active("DialogGame/PanelHelp"), !oneCard) << level;
        for (auto* row : Table().HelpHighLight)
            EXPECT_EQ(row->GetColor(), oneCard ? Engine::Color(1, 1, 1, 1) : dark) << level;
    }
    // Relies on level 11 having run last, which left the one-card rules open.
    Click("DialogGame/Panel1Deck/ButtonCloseHelp");
    EXPECT_FALSE(Active("DialogGame/Panel1Deck"));
}
