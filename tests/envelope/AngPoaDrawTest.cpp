/*
 * Plays the red-envelope draw from the choice of a class to the moment the screen is given back.
 * OpenDraw opens the link and delivers the counts, Draw picks class 50 and one envelope, Say
 * delivers the server's reply, and Advance then steps through the timed result. That order
 * matters, because Say speaks on the socket that OpenLink stored. The remaining tests cover draws
 * that end without a prize, revenue reporting and closing the screen part-way.
 */
#include "envelope/EnvelopeFixture.h"

class AngPoaDrawTest : public EnvelopeFixture {};

TEST_F(AngPoaDrawTest, AClassWithNoDrawsLeftIsNotChosen) {
    // The counts run through the classes: the leading 3 belongs to class 50 and the closing 1 to
    // class 1000. Class 90 has 0 here, while class 100 still has draws.
    OpenDraw("3#0#2#0#0#0#1");
    EXPECT_LT(Screen().Button90->GetColor().R, 0.6f) << "drawn dimmed";
    EXPECT_EQ(Screen().Button100->GetColor().R, 1.f);
    Click("DialogAngPoa/Classes/Button90"); // reads 0
    EXPECT_FALSE(CardsShowing());
    EXPECT_TRUE(ClassesShowing());
    Click("DialogAngPoa/Classes/Button100");
    EXPECT_TRUE(CardsShowing());
    EXPECT_FALSE(ClassesShowing());
    EXPECT_EQ(Screen().MoneyValue, 100);
    EXPECT_EQ(CardSprite(3), "envelope/red");
}

TEST_F(AngPoaDrawTest, TheResultOpensTheEnvelopeThenGivesTheClassesBack) {
    OpenDraw();
    Draw(2);
    EXPECT_TRUE(SentOnEnvelope("GETANGPOA#" + Me() + "#50#"));
    EXPECT_TRUE(Blocked());
    // The blocker lies over everything on the screen and takes the presses.
    auto* block = static_cast<Engine::Picture*>(Find("DialogAngPoa/BlockClick"));
    EXPECT_TRUE(block->RaycastTarget);
    EXPECT_EQ(block->SiblingIndex() + 1, static_cast<int>(block->Parent()->Children().size()));

    // The reply carries the counts left after the draw, so class 50 drops from 3 to 2 at once,
    // before the envelope opens. Kind 3 is what picks the sprite "envelope/open3" below.
    Say(DrawReply(Me(), 3, "2500000"));
    EXPECT_EQ(Label("DialogAngPoa/Classes/Button50/CountTag/LabelCount50"), "2");
    // Adding up the Advance calls since the reply: red at 0.05 s, open at 0.15, no chips at 3.05,
    // chips at 3.15, chips gone at 6.15, still blocked at 6.95, free at 7.15.
    Advance(0.05);
    EXPECT_EQ(CardSprite(2), "envelope/red");
    Advance(0.1);
    EXPECT_EQ(CardSprite(2), "envelope/open3");
    EXPECT_EQ(Label("DialogAngPoa/ButtonAngPoa2/LabelPrize"), "+2.50M");
    EXPECT_EQ(CardSprite(1), "envelope/red");
    EXPECT_FALSE(BonusShowing());
    Advance(2.9);
    EXPECT_FALSE(BonusShowing()) << "3.05 s: not yet";
    Advance(0.1);
    EXPECT_TRUE(BonusShowing());
    EXPECT_EQ(BonusAmount(), "2.50M") << "the scaled amount";
    EXPECT_TRUE(Blocked());
    Advance(3.0);
    EXPECT_FALSE(BonusShowing()) << "the dialog hides itself after 3 s";
    Advance(0.8);
    EXPECT_TRUE(Blocked()) << "7.0 s: still under way";
    Advance(0.2);
    EXPECT_FALSE(Blocked());
    EXPECT_FALSE(CardsShowing());
    EXPECT_TRUE(ClassesShowing());
}

TEST_F(AngPoaDrawTest, TheChipsWonDialogShowsAgainWhileShowingAndHidesOnItsLatestTime) {
    OpenDraw();
    Draw(3);
    Say(DrawReply(Me(), 2, "999"));
    Advance(2.0);
    // A bonus code's chips are on screen when the envelope's come.
    DialogFreeBonus::reference->Show();
    DialogFreeBonus::reference->LabelChip->SetText("25,000");
    // Now 3.2 s after the reply, just past the moment the envelope shows its chips, so its 999 has
    // replaced the 25,000.
    Advance(1.2);
    EXPECT_TRUE(BonusShowing());
    EXPECT_EQ(BonusAmount(), "999");
    // At 5.1 s the first Show, made at 2.0 s, has used up its 3 s. A hide left over from it would
    // close the dialog here.
    Advance(1.9);
    EXPECT_TRUE(BonusShowing()) << "the envelope's chips show their full time";
    Advance(1.2);
    EXPECT_FALSE(BonusShowing()) << "hidden 3 s after the latest Show";
}

TEST_F(AngPoaDrawTest, ADrawThatEndsWithoutAPrizeGivesTheScreenBack) {
    struct Case {
        const char* Why;
        std::string Reply; // empty: no reply at all
        double Wait;       // when the screen is back
        bool CountsWritten;
    };
    // A fixed id, since the replies in the table are built before the loop signs in afresh for
    // each case.
    const std::string me = "AD-ME";
    const Case cases[] = {
        {"refused", "ANGPOA-GIVEANGPOA#0#", 0.0, false},
        {"an unknown status", "ANGPOA-GIVEANGPOA#7#", 0.0, false},
        {"an unreadable amount", DrawReply(me, 3, "lots"), 0.0, false},
        {"a count missing", "ANGPOA-GIVEANGPOA#1#AD-ME#2#0#", 0.0, false},
        {"somebody else's draw", DrawReply("AD-OTHER"), 0.0, false},
        {"no reply", "", DialogAngPoa::kDrawTimeout, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        // The framework has already run SetUp once, so each case tears that down first and starts
        // with fresh counts and dialogs.
        TearDown();
        SetUp();
        // Must follow SetUp and match the id in the replies; otherwise every reply would count as
        // somebody else's and the cases would prove nothing about their own fault.
        GameManager::reference->FacebookID = me;
        OpenDraw();
        Draw(4);
        if (!c.Reply.empty()) Say(c.Reply);
        // Checks both sides of the timeout: blocked 0.5 s before it, released 0.1 s after it.
        if (c.Wait > 0) {
            Advance(c.Wait - 0.5);
            EXPECT_TRUE(Blocked()) << "still waiting";
            Advance(0.6);
        }
        EXPECT_FALSE(Blocked());
        EXPECT_TRUE(ClassesShowing());
        EXPECT_FALSE(CardsShowing());
        EXPECT_EQ(CardSprite(4), "envelope/red");
        EXPECT_EQ(Label("DialogAngPoa/Classes/Button50/CountTag/LabelCount50"), "3") << "counts untouched";
        // Longer than the roughly 3.1 s a winning draw takes to show its chips, so a late dialog
        // would be caught.
        Advance(4);
        EXPECT_EQ(BonusAmount(), "") << "no chips-won dialog";
    }
}

TEST_F(AngPoaDrawTest, RevenueIsReportedOnlyWhenTheReplyCarriesAPositiveOne) {
    struct Case {
        const char* Tail;
        bool Reported;
    };
    // The prize is readable in every case; just the tail after it differs, being absent, zero, not
    // a number or positive.
    const Case cases[] = {{"", false}, {"0#", false}, {"x#", false}, {"150#", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Tail);
        TearDown();
        SetUp();
        OpenDraw();
        Draw();
        Say(DrawReply(Me(), 1, "500", c.Tail));
        const auto& revenues = Fakes().Attribution->Revenues;
        // Asserted rather than expected, because revenues[0] is read next.
        ASSERT_EQ(revenues.size(), c.Reported ? 1u : 0u);
        if (c.Reported) {
            EXPECT_EQ(revenues[0].Token, "angpoa");
            EXPECT_EQ(revenues[0].Amount, 150);
            EXPECT_EQ(revenues[0].Currency, "THB");
        }
    }
}

TEST_F(AngPoaDrawTest, ClosingStopsTheResultSoTheNextVisitIsNotReshuffled) {
    OpenDraw();
    Draw(1);
    Say(DrawReply(Me()));
    Advance(1);
    Click("DialogAngPoa/ButtonCloseAngPoa");
    EXPECT_TRUE(Active("DialogProfile/Box/Card/ButtonAngPoa") || !Active("DialogProfile"));
    OpenDraw();
    Click("DialogAngPoa/Classes/Button50");
    ASSERT_TRUE(CardsShowing());
    // The old result was 1 s old when the screen closed. Had it kept running, 7 s more would take
    // it past both its chips and the return of the classes.
    Advance(7);
    EXPECT_TRUE(CardsShowing()) << "the old visit's result must not put the classes back";
    EXPECT_EQ(BonusAmount(), "") << "nor show its chips";
}

TEST_F(AngPoaDrawTest, ClosingAfterAZeroCountShowsTheButtonAgain) {
    OpenLink();
    Say("ANGPOA-CHECKCOUNT#0#");
    auto* button = Find("DialogProfile/Box/Card/ButtonAngPoa");
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_TRUE(Link().IsZeroCount);
    // A zero count does not open the screen, so it is shown directly to make its close button
    // available.
    Screen().Show();
    Click("DialogAngPoa/ButtonCloseAngPoa");
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_FALSE(Link().IsZeroCount);
}
