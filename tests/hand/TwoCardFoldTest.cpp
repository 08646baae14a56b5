#include "hand/HandFixture.h"

// Two hands in a row at a two-card table (class 7): seats 2, 5 (the local
// player) and 7. In each hand one player folds before the third card is dealt.
// The small cards of the first hand are collected and gone when the second
// is dealt, so nothing the second hand does may reach them.
class TwoCardFoldTest : public HandFixture {
  protected:
    static constexpr int Mine = 5;

    void SetUp() override {
        HandFixture::SetUp();
        SeatPlayers(7, {2, Mine, 7}, Mine);
        ASSERT_EQ(Gm().MyPlayerID, Mine);
    }

    // The small cards resting at a seat's three slots.
    std::vector<Engine::Node*> CardsAt(int s) {
        std::vector<Engine::Node*> out;
        for (Engine::Node* slot : {Seat(s).DeckSmall1, Seat(s).DeckSmall2, Seat(s).DeckSmall3})
            for (const auto& child : slot->Children())
                if (child->Tag() == "ItemDeckSmall" && !child->IsDestroyed()) out.push_back(child.get());
        return out;
    }

    void DealTwo() {
        Say(RoomStart({2, Mine, 7}));
        Say(GiveDeck("ROOM2DECKGIVE1", {2, Mine, 7}, 2, "300"));
        Advance(2.0); // the deal waits 1 s; six cards leave 0.1 s apart
        Say("ROOM2DECKOPEN1#5#Playing##5D#6D#");
        Advance(0.1);
    }

    void Fold(int s) {
        Say("ROOMTURNACTION#" + std::to_string(s) + "#Playing#Fold#0#4900#");
        Advance(0.4);
    }

    // The third card for the seats still in, the showdown, the pot to seat 2,
    // the collection and the reset.
    void FinishHand(const std::vector<int>& stillIn) {
        std::string give = "ROOM2DECKGIVE2#" + std::to_string(stillIn.size()) + "#";
        for (int s : stillIn)
            give += std::to_string(s) + "#";
        Say(give);
        Advance(0.6);
        std::string show = "ROOMSHOWPLAYERDECK#0#True#" + std::to_string(stillIn.size()) + "#";
        for (int s : stillIn)
            show += std::to_string(s) + "&100&Playing&Call&5A&6B&7C&1&8&7&3#";
        Say(show);
        Advance(0.6);
        Say("ROOMGIVEMONEYTOWINNER#2#3#2&5200#5&4900#7&4900#");
        Advance(0.3);
        Say("ROOMKEEPALLDECK#");
        Advance(0.8);
        ASSERT_TRUE(Tagged("ItemDeckSmall").empty()) << "the collection destroys the small cards";
        Say("ROOMCLEARANDRESET#12#7#2#100#0#3#20#3#" + Held(2, "fb-2") + Held(Mine, Me()) + Held(7, "fb-7"));
        Advance(0.5);
    }

    static std::string Held(int s, const std::string& id) {
        return std::to_string(s) + "&" + id + "&Name" + std::to_string(s) + "&7&5000&0&Playing&&x&x&x#";
    }
};

TEST_F(TwoCardFoldTest, AFoldBeforeTheThirdCardNeverReachesTheLastHandsCards) {
    // First hand: seat 7 folds before the third card; seats 2 and 5 get one.
    DealTwo();
    Fold(7);
    for (Engine::Node* card : CardsAt(7))
        EXPECT_TRUE(At(card, Table().GirlHand)) << "the folded seat's cards are back with the dealer";
    FinishHand({2, Mine});
    ASSERT_EQ(Gm().LogDebug, "");

    // Second hand: the local player, who held a third card last hand, folds
    // before this hand's third card.
    DealTwo();
    ASSERT_EQ(CardsAt(Mine).size(), 2u);
    for (Engine::Node* card : CardsAt(Mine))
        EXPECT_FALSE(card->ActiveSelf()) << "the own two cards are shown large";
    std::vector<std::pair<Engine::Node*, Engine::Vec2>> others;
    for (int s : {2, 7})
        for (Engine::Node* card : CardsAt(s)) {
            EXPECT_TRUE(card->ActiveSelf()) << "seat " << s << "'s cards are face down on the table";
            others.emplace_back(card, card->WorldPosition());
        }
    ASSERT_EQ(others.size(), 4u);
    Fold(Mine);
    const auto mine = CardsAt(Mine);
    ASSERT_EQ(mine.size(), 2u);
    for (Engine::Node* card : mine) {
        EXPECT_TRUE(card->ActiveSelf()) << "folded cards show small again";
        EXPECT_TRUE(At(card, Table().GirlHand));
        EXPECT_NEAR(card->Scale().X, 0.4160334f, 1e-4f);
    }
    for (const auto& [card, at] : others) {
        EXPECT_NEAR(card->WorldPosition().X, at.X, 0.01f) << "another seat's card stays where it was dealt";
        EXPECT_NEAR(card->WorldPosition().Y, at.Y, 0.01f);
    }
    EXPECT_EQ(mScene->Tweens().Count(), 0u);

    FinishHand({2, 7});
    EXPECT_EQ(Gm().LogDebug, "");
}
