/*
 * Exercises a seat's reveal animations by calling its methods directly, without server messages. A
 * test usually fills the seat's cards, level and points, starts one movement and uses Advance to
 * stop between its steps. Big cards travel between numbered places, 0 to 2 for the fan and 3 and 4
 * for the two-card layout, while the small dealt cards are hidden; caption and sound come at the
 * end. The small cards are held through node references that give null once the table has
 * destroyed them.
 */
#include "seat/CardsFixture.h"
#include "core/GameManager.h"
#include "seat/DeckPicture.h"

#include <climits>

class RevealTest : public CardsFixture {};

TEST_F(RevealTest, ResultCaptionAndCueFollowLevelAndPoints) {
    const std::string kept = "kept";
    struct Case {
        int Seat;
        int32_t Level, Point;
        std::string Caption; // empty: the caption keeps its text
        std::vector<std::string> Cue;
    };
    const auto& w = Words();
    // With level 1 the caption is word 1 followed by word 7 + points, so 9 points use word 16.
    // Points outside 0 to 9 have no word, and INT_MAX would overflow that sum, so the text stays
    // and no sound plays. Levels 4 and 6 use the word of their own number. Levels 0 and 7 leave
    // the caption alone yet still give the local seat a cue; seat 2 is silent in each of its
    // cases.
    const std::vector<Case> cases = {
        {4, 1, 0, w[1] + w[7], {"SoundCardBad"}},
        {4, 1, 9, w[1] + w[16], {}},
        {4, 4, 3, w[4], {"SoundCardGood"}},
        {2, 4, 3, w[4], {}},
        {2, 1, 0, w[1] + w[7], {}},
        {4, 6, 0, w[6], {"SoundCardGood"}},
        {4, 0, 0, "", {"SoundCardBad"}},
        {4, 7, 5, "", {"SoundCardGood"}},
        // Points with no word: the step ends after the caption is shown.
        {4, 1, 10, "", {}},
        {4, 1, -1, "", {}},
        {4, 1, INT_MAX, "", {}},
    };
    for (const auto& c : cases) {
        auto& seat = Seat(c.Seat);
        seat.ClearAll();
        seat.LabelDeckResult->SetText(kept);
        seat.CardLevel = c.Level;
        seat.CardPoint = c.Point;
        Fakes().Sound->Plays.clear();
        // Calls the last step of the reveal directly, so caption and cue can be checked without
        // waiting for the cards.
        seat.Deck.OpenDeckEvent();
        const auto where = ::testing::Message()
                           << "seat " << c.Seat << " level " << c.Level << " point " << c.Point;
        EXPECT_TRUE(seat.DeckResultBg->ActiveSelf()) << where;
        EXPECT_TRUE(seat.LabelDeckResult->ActiveSelf()) << where;
        EXPECT_EQ(seat.LabelDeckResult->Text(), c.Caption.empty() ? kept : c.Caption) << where;
        EXPECT_EQ(Cues(), c.Cue) << where;
    }
}

TEST_F(RevealTest, FullRevealFansTheCardsOutThenShowsTheResult) {
    for (bool dealt : {true, false}) {
        auto& seat = Seat(2);
        seat.ClearAll();
        // The second pass needs a seat without small cards, and the references from the first pass
        // would still point to some.
        seat.Deck1Prefab = seat.Deck2Prefab = seat.Deck3Prefab = nullptr;
        if (dealt) DealSmall(2);
        seat.Deck1 = "14A";
        seat.Deck2 = "10C";
        seat.Deck3 = "x";
        seat.CardLevel = 3;
        seat.OpenDeck();
        Frame();
        if (dealt) {
            EXPECT_FALSE(seat.Deck1Prefab.Get()->ActiveSelf());
        }
        // 0.1 s is enough to show all three faces but not for the third card to land; at 0.5 s in
        // total the fan is complete.
        Advance(0.1);
        for (auto* card : {seat.DeckBig1, seat.DeckBig2, seat.DeckBig3})
            EXPECT_TRUE(card->ActiveSelf()) << dealt;
        EXPECT_EQ(seat.DeckBig1->Sprite(), "card/14A");
        EXPECT_EQ(seat.DeckBig2->Sprite(), "card/10C");
        EXPECT_EQ(seat.DeckBig3->Sprite(), "card/x");
        EXPECT_TRUE(AtPlace(2, seat.DeckBig1, 0)) << "the first card stays where it stands";
        EXPECT_FALSE(seat.LabelDeckResult->ActiveSelf()) << "the third card is still flying";
        Advance(0.4);
        EXPECT_TRUE(AtPlace(2, seat.DeckBig2, 1)) << dealt;
        EXPECT_TRUE(AtPlace(2, seat.DeckBig3, 2)) << dealt;
        EXPECT_TRUE(seat.LabelDeckResult->ActiveSelf()) << dealt;
        EXPECT_EQ(seat.LabelDeckResult->Text(), Words()[3]);
    }
}

TEST_F(RevealTest, OwnTwoWithTheThirdDownThenTheThirdTurns) {
    auto& me = Seat(4);
    DealSmall(4);
    me.Deck1 = "2A";
    me.Deck2 = "2B";
    me.Deck3 = "CardBack";
    // The third card is still unknown, so the result background appears without a caption and no
    // cue plays.
    me.OpenOwn2Deck();
    Advance(0.4);
    EXPECT_TRUE(DeckPicture::IsCardBack(*me.DeckBig3));
    EXPECT_TRUE(AtPlace(4, me.DeckBig3, 2));
    EXPECT_TRUE(me.DeckResultBg->ActiveSelf());
    EXPECT_FALSE(me.LabelDeckResult->ActiveSelf());
    EXPECT_TRUE(Cues().empty());

    me.Deck3 = "2C";
    me.CardLevel = 6;
    me.ShowLastDeck();
    EXPECT_EQ(me.DeckBig3->Sprite(), "card/2C");
    Frame();
    // The fan closes onto the first card and opens again.
    EXPECT_LT(std::abs(me.DeckBig3->LocalPosition().X - me.DeckBig1->LocalPosition().X),
              std::abs(me.DeckPosition[2]->LocalPosition().X - me.DeckBig1->LocalPosition().X) / 2);
    // Brackets the end of the movement: no caption after 0.3 s, caption and cue by 0.45 s.
    Advance(0.3);
    EXPECT_FALSE(me.LabelDeckResult->ActiveSelf());
    Advance(0.15);
    EXPECT_TRUE(AtPlace(4, me.DeckBig3, 2));
    EXPECT_EQ(me.LabelDeckResult->Text(), Words()[6]);
    EXPECT_EQ(Cues(), std::vector<std::string>{"SoundCardGood"});
}

TEST_F(RevealTest, TwoCardLayoutBecomesTheFullFanWithTheLastCard) {
    auto& me = Seat(4);
    DealSmall(4);
    me.Deck1 = "5D";
    me.Deck2 = "6D";
    me.Deck3 = "CardBack";
    me.OpenOwn2Deck1();
    Advance(0.4);
    EXPECT_TRUE(AtPlace(4, me.DeckBig1, 3));
    EXPECT_TRUE(AtPlace(4, me.DeckBig2, 4));
    EXPECT_FALSE(me.DeckBig3->ActiveSelf());
    EXPECT_TRUE(me.DeckResultBg->ActiveSelf());

    // The small third card is switched on by hand so that the check below proves OpenLast2Deck
    // hides it.
    me.Deck3Prefab.Get()->SetActive(true);
    me.Deck3 = "7D";
    me.CardLevel = 1;
    me.CardPoint = 8;
    me.OpenLast2Deck();
    EXPECT_TRUE(me.DeckBig3->ActiveSelf());
    EXPECT_FALSE(me.Deck3Prefab.Get()->ActiveSelf());
    Frame();
    // The first card is on place 0 after a single frame, whereas the other two are checked only
    // after their flight.
    EXPECT_TRUE(AtPlace(4, me.DeckBig1, 0));
    Advance(0.45);
    EXPECT_TRUE(AtPlace(4, me.DeckBig1, 0));
    EXPECT_TRUE(AtPlace(4, me.DeckBig2, 1));
    EXPECT_TRUE(AtPlace(4, me.DeckBig3, 2));
    EXPECT_EQ(me.DeckBig3->Sprite(), "card/7D");
    // Level 1 with 8 points gives word 1 and word 7 + 8 = 15.
    EXPECT_EQ(me.LabelDeckResult->Text(), Words()[1] + Words()[15]);
}

TEST_F(RevealTest, OneCardGameOwnCardShowButtonAndTurn) {
    auto& me = Seat(4);
    me.Deck1 = "CardBack";
    me.Own1Deck();
    Advance(0.3);
    EXPECT_TRUE(me.DeckBig1->ActiveSelf());
    EXPECT_FALSE(me.DeckBig2->ActiveSelf());
    EXPECT_TRUE(DeckPicture::IsCardBack(*me.DeckBig1));
    EXPECT_TRUE(AtPlace(4, me.DeckBig1, 1));
    EXPECT_TRUE(me.ButtonShow1Card->ActiveSelf());

    struct Case {
        const char* Code;
        const char* Sprite;
    };
    // "9Z" names no card, so its index is 0 and the back is drawn, while Deck1 still keeps the
    // text as received.
    for (const Case& c : {Case{"x", "card/x"}, Case{"9Z", "card/back"}, Case{"12B", "card/12B"}}) {
        me.ButtonShow1Card->SetActive(true);
        me.Show1Deck(c.Code);
        EXPECT_EQ(me.Deck1, c.Code);
        EXPECT_EQ(me.DeckBig1->Sprite(), c.Sprite);
        EXPECT_FALSE(me.ButtonShow1Card->ActiveSelf());
    }

    auto& other = Seat(2);
    other.Deck1 = "3C";
    other.ShowOneDeck();
    Advance(0.3);
    EXPECT_EQ(other.DeckBig1->Sprite(), "card/3C");
    EXPECT_TRUE(AtPlace(2, other.DeckBig1, 1));
    EXPECT_FALSE(other.ButtonShow1Card->ActiveSelf());
}

TEST_F(RevealTest, LastCardOfTheTwoCardStartLeavesTheDealerInListOrder) {
    // The delays put the departures at 0.1 and 0.2 s. The checks at 0.12 and 0.22 s fall just
    // after each one, and those at 0.42 s after both flights have ended.
    Seat(4).TimeDelayGiveLastDeck = 0.1f;
    Seat(2).TimeDelayGiveLastDeck = 0.2f;
    Seat(4).GiveLastDeck();
    Seat(2).GiveLastDeck();
    Advance(0.12);
    ASSERT_NE(Seat(4).Deck3Prefab.Get(), nullptr);
    EXPECT_EQ(Seat(2).Deck3Prefab.Get(), nullptr);
    Advance(0.1);
    ASSERT_NE(Seat(2).Deck3Prefab.Get(), nullptr);
    Advance(0.2);
    // The local player's card flies into the hand and disappears; another
    // seat's rests on its third place.
    auto* mine = Seat(4).Deck3Prefab.Get();
    EXPECT_EQ(mine->Parent(), Seat(4).DeckSmall1);
    EXPECT_FALSE(mine->ActiveSelf());
    auto* theirs = Seat(2).Deck3Prefab.Get();
    EXPECT_EQ(theirs->Parent(), Seat(2).DeckSmall3);
    EXPECT_TRUE(theirs->ActiveSelf());
    EXPECT_NEAR(theirs->LocalPosition().X, 0, 0.01f);
    // Drawn at 0.7 of the template, whatever the size of the seat's card group.
    EXPECT_NEAR(theirs->WorldTransform().ScaleXY().X, 0.7f, 1e-5f);
    EXPECT_EQ(theirs->Tag(), "ItemDeckSmall");
}

TEST_F(RevealTest, KeepDeckGoesBackToTheSmallCardsAndSkipsCollectedOnes) {
    auto& me = Seat(4);
    DealSmall(4);
    me.Deck1 = "2A";
    me.Deck2 = "3A";
    me.Deck3 = "4A";
    me.OpenDeck();
    Advance(0.5);
    // Switched on by hand so that KeepDeck has a visible button to hide.
    me.ButtonShow1Card->SetActive(true);
    me.KeepDeck();
    for (Engine::Node* n :
         {static_cast<Engine::Node*>(me.DeckBig1), static_cast<Engine::Node*>(me.DeckBig3), me.DeckResultBg,
          static_cast<Engine::Node*>(me.LabelDeckResult), static_cast<Engine::Node*>(me.ButtonShow1Card)})
        EXPECT_FALSE(n->ActiveSelf()) << n->Name();
    for (auto* card : {me.Deck1Prefab.Get(), me.Deck2Prefab.Get(), me.Deck3Prefab.Get()})
        EXPECT_TRUE(card->ActiveSelf());

    // The table collects the small cards; a later reveal or keep must not
    // touch the cards that are gone.
    mScene->DestroyAllWithTag("ItemDeckSmall");
    // After this frame the three references give null, so KeepDeck and OpenDeck have to cope with
    // cards that no longer exist.
    Frame();
    me.KeepDeck();
    me.OpenDeck();
    Advance(0.5);
    EXPECT_EQ(me.Deck1Prefab.Get(), nullptr);
    EXPECT_EQ(me.Deck3Prefab.Get(), nullptr);
    EXPECT_TRUE(me.DeckBig3->ActiveSelf());
    EXPECT_TRUE(Gm().LogDebug.empty()) << Gm().LogDebug;
}

TEST_F(RevealTest, RebuildOnEnteringAHandUnderWay) {
    struct Case {
        int RoomLevel;
        std::string State, Deck1;
        int Small; // small cards made
    };
    // Hidden small cards come back when the state is "Playing" and the first card is "x": three at
    // room level 0, one at level 11. A waiting seat or a known face such as "2A" gets none.
    const Case cases[] = {
        {0, "Playing", "x", 3}, {11, "Playing", "x", 1}, {0, "Wait", "x", 0}, {0, "Playing", "2A", 0}};
    // The join itself rebuilt both seats, which hold hidden cards.
    Advance(1.3);
    // Each of the two joined seats gets three hidden cards, 2 * 3 = 6, once the rebuild delay has
    // passed.
    EXPECT_EQ(mScene->CountWithTag("ItemDeckSmall"), 6u);
    for (const auto& c : cases) {
        mScene->DestroyAllWithTag("ItemDeckSmall");
        Frame();
        auto& seat = Seat(2);
        seat.Deck1Prefab = seat.Deck2Prefab = seat.Deck3Prefab = nullptr;
        Table().RoomLevel = c.RoomLevel;
        seat.State = c.State;
        seat.Deck1 = c.Deck1;
        seat.Bet = 0;
        seat.UpdatePlayerDeck();
        Advance(1.1);
        EXPECT_EQ(mScene->CountWithTag("ItemDeckSmall"), 0u) << "waits 1.2 s";
        Advance(0.2);
        EXPECT_EQ(mScene->CountWithTag("ItemDeckSmall"), static_cast<size_t>(c.Small))
            << c.RoomLevel << c.State;
        if (c.Small > 0) {
            EXPECT_EQ(seat.Deck1Prefab.Get()->Parent(), seat.DeckSmall1);
            EXPECT_NEAR(seat.Deck1Prefab.Get()->Scale().X, 0.7f, 1e-5f);
        }
        EXPECT_EQ(c.Small == 3, seat.Deck3Prefab.Get() != nullptr);
        EXPECT_EQ(mScene->CountWithTag("ItemMoney"), 0u) << "no bet, no chip";
    }
}

TEST_F(RevealTest, RebuildPutsTheBetAtTheSeatsDisplayPosition) {
    // With nine seats and an offset of 3, seat 7 is displayed at (7 + 3) % 9 = 1, so panel, label
    // and money spot 1 are checked.
    Table().mRatateAddValue = 3;
    auto& seat = Seat(7);
    seat.ID = 7;
    seat.State = "Playing";
    seat.Deck1 = "x";
    // This is more than a 32-bit integer holds, so the bet must stay 64-bit all the way to the
    // label.
    seat.Bet = 3'000'000'000LL;
    seat.UpdatePlayerDeck();
    Advance(1.3);
    EXPECT_TRUE(Table().PanelMoney[1]->ActiveSelf());
    EXPECT_EQ(Table().LabelMoney[1]->Text(), "3,000,000,000");
    auto chips = mScene->FindAllWithTag("ItemMoney");
    ASSERT_EQ(chips.size(), 1u);
    EXPECT_EQ(chips[0]->Parent(), seat.GetNode());
    // The chip is a child of the seat, not of the money spot, so the two are compared in world
    // coordinates.
    const auto at = chips[0]->WorldPosition(), want = Table().Moneys1[1]->WorldPosition();
    EXPECT_NEAR(at.X, want.X, 0.01f);
    EXPECT_NEAR(at.Y, want.Y, 0.01f);
}
