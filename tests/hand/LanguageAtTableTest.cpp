#include "core/GameLanguage.h"
#include "hand/HandFixture.h"
#include "support/ScreenTexts.h"

#include <map>

// Mid-hand at a three-card table: the local player on seat 6, seat 4 has
// called, seat 1 has shown a three-faces hand.
class LanguageAtTableTest : public HandFixture {
  protected:
    void SetUp() override {
        HandFixture::SetUp();
        SeatPlayers(3, {1, 4, 6}, 6);
        Say(RoomStart({1, 4, 6}));
        Say(GiveDeck("ROOMGIVEDECK", {1, 4, 6}, 4, "300"));
        Advance(2.5); // the deal
        Say("ROOMTURNACTION#4#Playing#Call#200#4700#");
        Say("ROOMOPENDECK#1#Playing#Call#14A#13B#12C#2#0#14#3#");
        Advance(0.6);
    }
    std::string Caption(const char* path) {
        auto* l = dynamic_cast<Engine::Label*>(Find(path));
        EXPECT_NE(l, nullptr) << path;
        return l ? l->Text() : std::string();
    }
    static std::string En(const std::vector<std::string> GameLanguage::*list, int i) {
        return GameLanguage::Word(list, i);
    }
};

TEST_F(LanguageAtTableTest, ASwitchRetextsTheTableWhileSeatsMoneyAndCardsStay) {
    struct SeatView {
        std::string Name, Money;
        const Engine::Node* Card1;
        std::string Big2;
    };
    std::map<int, SeatView> before;
    for (int s : {1, 4, 6})
        before[s] = {Seat(s).LabelName->Text(), Seat(s).LabelMoney->Text(), Seat(s).Deck1Prefab.Get(),
                     Seat(s).DeckBig2->Sprite()};
    const std::string pot = PotText();
    const size_t cards = Tagged("ItemDeckSmall").size();
    const std::string stand = Caption("DialogGame/ButtonStand/Label");
    const std::string detail = Table().LabelDetail->Text();
    ASSERT_EQ(Seat(4).LabelName->Text(), GameLanguage::reference->ActionName.at(2)); // Thai "call"
    ASSERT_EQ(Seat(1).LabelDeckResult->Text(), GameLanguage::reference->ThaiWord.at(2));
    ASSERT_NE(before[1].Card1, nullptr);

    ASSERT_TRUE(GameLanguage::reference->Switch("en"));
    Frame();

    // The words follow: captions, the action word, the hand word, the room's name.
    EXPECT_NE(Caption("DialogGame/ButtonStand/Label"), stand);
    EXPECT_EQ(Caption("DialogGame/ButtonStand/Label"), GameLanguage::reference->Text("TableStand"));
    EXPECT_EQ(Seat(4).LabelName->Text(), "Call");
    EXPECT_EQ(Seat(1).LabelDeckResult->Text(), "Three Faces");
    EXPECT_NE(Table().LabelDetail->Text(), detail);
    EXPECT_NE(Table().LabelDetail->Text().find(En(&GameLanguage::RoomName, Table().RoomNameIndex)),
              std::string::npos)
        << Table().LabelDetail->Text();
    // The table stays: names, money, the pot and every card where it was.
    for (int s : {1, 6})
        EXPECT_EQ(Seat(s).LabelName->Text(), before[s].Name) << s;
    for (int s : {1, 4, 6}) {
        EXPECT_EQ(Seat(s).LabelMoney->Text(), before[s].Money) << s;
        EXPECT_EQ(Seat(s).Deck1Prefab.Get(), before[s].Card1) << s;
        EXPECT_EQ(Seat(s).DeckBig2->Sprite(), before[s].Big2) << s;
    }
    EXPECT_EQ(PotText(), pot);
    EXPECT_EQ(Tagged("ItemDeckSmall").size(), cards);
    EXPECT_TRUE(Table().IsShowing);
    EXPECT_EQ(Gm().MyPlayerID, 6);

    // A report after the switch speaks the new language too.
    Say("ROOMTURNACTION#1#Playing#Fold#0#4700#");
    EXPECT_EQ(Seat(1).LabelName->Text(), "Fold");
}

// The players here have Latin names, so after the switch no Thai is left
// anywhere: not in what the hand made (action and hand words, the room line),, not in the screens around the
// table.
TEST_F(LanguageAtTableTest, NothingThaiIsLeftAfterTheSwitch) {
    ASSERT_TRUE(GameLanguage::reference->Switch("en"));
    Frame();
    std::vector<std::pair<std::string, std::string>> texts;
    TestSupport::ScreenTexts(mScene->Root(), texts);
    for (auto& [path, text] : texts) {
        if (path.ends_with("ButtonThai/Label")) continue; // the language's own name
        EXPECT_FALSE(TestSupport::HasThai(text)) << path << " still reads " << text;
    }
}
