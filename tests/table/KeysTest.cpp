/*
 * Plays keys at the table and checks that they lead to the same frames and panels as the controls
 * they stand for. A key goes in through Engine::Input and one frame is run for it; the result is
 * then read from the frames sent and from which nodes are active. Sent frames pile up during a
 * test, so the checks compare counts taken before and after a press. The raise test plays the same
 * turn once with the mouse and once with keys and compares what each sent.
 */
#include "engine/Input.h"
#include "turns/TurnFixture.h"

#include <functional>
#include <string>
#include <vector>

using Engine::Key;

class KeysTest : public TurnFixture {
  protected:
    // One frame is run per key, so the keys of a sequence are handled one at a time and in order.
    void Press(Key k) {
        Engine::Input::PressKey(k);
        Frame();
    }
    // Anything but '<' must be a digit, because the key comes from c - '0': "12<7" presses 1, 2,
    // Backspace, 7.
    void Type(const std::string& keys) {
        for (char c : keys)
            Press(c == '<' ? Key::Backspace : Engine::DigitKey(c - '0'));
    }
    // The cast is unchecked, so the path has to name an existing TextInput.
    Engine::TextInput& ChatLine() { return *static_cast<Engine::TextInput*>(Find("DialogGame/InputChat")); }
    // The last frame sent, or "" when none.
    std::string LastSent() {
        const auto sent = Sent();
        return sent.empty() ? "" : sent.back();
    }
};

TEST_F(KeysTest, EachKeyDoesWhatItsButtonDoesAndNothingWhenTheButtonIsHiddenOrInert) {
    enum class Offer { Call, Check, ShowChoice, Nothing };
    struct Case {
        const char* What;
        Key Pressed;
        Offer Before;
        const char* Button;   // the control the key stands for
        std::string Expected; // a frame sent, or the path of what opens
        // Tells how Expected is read: true compares the number of such frames sent, false asks
        // whether the node at that path is active.
        bool Sends;
    };
    const std::string table = "DialogGame/";
    const Case cases[] = {
        {"F1 folds", Key::F1, Offer::Call, "ActionBar/ButtonFold", "ROOMTURNACTION#12#3#6#Fold#0#", true},
        {"1 folds", Key::Digit1, Offer::Check, "ActionBar/ButtonFold", "ROOMTURNACTION#12#3#6#Fold#0#", true},
        {"F2 calls", Key::F2, Offer::Call, "ActionBar/ButtonCall", "ROOMTURNACTION#12#3#6#Call#0#", true},
        {"2 checks", Key::Digit2, Offer::Check, "ActionBar/ButtonCheck", "ROOMTURNACTION#12#3#6#Check#0#",
         true},
        {"F3 opens the pad", Key::F3, Offer::Call, "ActionBar/ButtonRaise", Bar("PanelNumber"), false},
        {"3 opens the pad", Key::Digit3, Offer::Check, "ActionBar/ButtonRaise", Bar("PanelNumber"), false},
        {"Space shows", Key::Space, Offer::ShowChoice, "ActionBar/ButtonOpen", "ROOMREMAINONE#12#3#6#True#",
         true},
        {"C opens the chat", Key::C, Offer::Nothing, "ButtonChatOpen", "DialogGame/PanelChat", false},
    };
    enum class Look { Live, Hidden, Inert };
    // Eight cases in three looks give 24 rounds on one table, which is why each round ends by
    // clearing up after itself.
    for (const auto& c : cases)
        for (Look look : {Look::Live, Look::Hidden, Look::Inert}) {
            const std::string what = std::string(c.What) + (look == Look::Hidden  ? " (hidden)"
                                                            : look == Look::Inert ? " (not interactable)"
                                                                                  : "");
            // The second argument picks the button: 1 leaves something to call, 0 offers Check.
            if (c.Before == Offer::Call || c.Before == Offer::Check)
                MyTurn(15, c.Before == Offer::Call ? 1 : 0);
            if (c.Before == Offer::ShowChoice) Say("ROOMREMAINONE#6#");
            auto* button = static_cast<Engine::Button*>(Find(table + c.Button));
            ASSERT_NE(button, nullptr) << c.Button;
            // The control must be up before it is hidden or made inert; otherwise a key that does
            // nothing would prove nothing.
            ASSERT_TRUE(button->ActiveInHierarchy()) << what;
            if (look == Look::Hidden) button->SetActive(false);
            if (look == Look::Inert) button->SetInteractable(false);
            // Two keys can expect the same frame. F1 has already sent one Fold when the round for
            // 1 starts, so that round goes from 1 to 2.
            const int before = Count(c.Expected);

            Press(c.Pressed);
            Advance(0.3); // the show choice answers a quarter of a second after the press

            const bool fired = look == Look::Live;
            if (c.Sends)
                EXPECT_EQ(Count(c.Expected), before + (fired ? 1 : 0)) << what;
            else
                EXPECT_EQ(Active(c.Expected), fired) << what;

            // Back to a quiet table for the next case.
            button->SetInteractable(true);
            Table().HideActionBar();
            Table().ShowDeckToOtherPlayer(false);
            // A chat panel left open by the live round would look like a key that worked in the
            // hidden round.
            if (auto* chat = Find("DialogGame/PanelChat")) chat->SetActive(false);
            // The chat button is put back by hand; for the bar's buttons the ActiveInHierarchy
            // check above relies on the next offer showing them again.
            if (std::string(c.Button) == "ButtonChatOpen") button->SetActive(true);
        }
}

// Covers the pairs the table of cases above leaves out: 2 while Call is offered and F2 while Check
// is.
TEST_F(KeysTest, TheSecondOfCheckAndCallIsPressedByWhicheverTheBarOffers) {
    MyTurn(15, 1);
    Press(Key::Digit2);
    EXPECT_EQ(LastSent(), "ROOMTURNACTION#12#3#6#Call#0#");
    MyTurn(15, 0);
    Press(Key::F2);
    EXPECT_EQ(LastSent(), "ROOMTURNACTION#12#3#6#Check#0#");
}

TEST_F(KeysTest, NoKeyActsWhileTheChatLineHasTheFocus) {
    MyTurn();
    ChatLine().SetFocused(true);
    const size_t sent = Sent().size();
    for (Key k : {Key::F1, Key::Digit1, Key::F2, Key::Digit2, Key::F3, Key::Digit3, Key::C})
        Press(k);
    // The total is compared, not one kind of frame, so a key that sent something unexpected fails
    // too. The Fold button still showing means the turn was not used up.
    EXPECT_EQ(Sent().size(), sent);
    EXPECT_FALSE(Shown("PanelNumber"));
    EXPECT_FALSE(Active("DialogGame/PanelChat"));
    EXPECT_TRUE(Shown("ButtonFold"));

    // With the focus gone the same key plays.
    ChatLine().SetFocused(false);
    // Shows that the focus alone held the keys back: the turn was still open to them.
    Press(Key::F1);
    EXPECT_EQ(LastSent(), "ROOMTURNACTION#12#3#6#Fold#0#");
}

TEST_F(KeysTest, TheKeyboardRaiseSendsTheSameFrameAsTheMouseRaise) {
    // Keys typed into the pad ("<" is Backspace) and the mouse's keypad presses (10 is its backspace).
    struct Case {
        std::string Typed;
        std::vector<int> Pressed;
    };
    const Case cases[] = {
        {"500", {5, 0, 0}},
        {"5000", {5, 0, 0, 0}},                     // more than the chips left
        {"12<7", {1, 2, 10, 7}},                    // a deleted digit
        {"0", {0}},                                 // no raise at all: the warning, nothing sent
        {"123456789", {1, 2, 3, 4, 5, 6, 7, 8, 9}}, // the pad stops at eight digits
    };
    for (const auto& c : cases) {
        // Both rounds start from the same turn, so a difference in the frames can come only from
        // the way of entering the amount.
        MyTurn(15, 1, 1, 100, 300, 100'000'000);
        Click(Bar("ButtonRaise"));
        // The pad may open on another tab, and the number buttons are clicked only once their
        // panel is up.
        if (!Active(Pad("NumberPanel"))) Click(Pad("TabNumber"));
        for (int id : c.Pressed)
            Click(Pad("NumberPanel/ButtonNumber" + std::to_string(id)));
        // Counted after the digits and before the confirming click, so the slice below holds just
        // what confirming sent.
        const size_t before = Sent().size();
        Click(Bar("ButtonRaise"));
        const std::vector<std::string> all = Sent();
        const std::vector<std::string> byMouse(all.begin() + static_cast<long>(before), all.end());
        Table().HideActionBar();

        MyTurn(15, 1, 1, 100, 300, 100'000'000);
        Press(Key::F3);
        // The pad has to be open before typing, since with it closed the digits are play keys.
        ASSERT_TRUE(Shown("PanelNumber")) << c.Typed;
        Type(c.Typed);
        const size_t keyBefore = Sent().size();
        Press(Key::Enter);
        const std::vector<std::string> after = Sent();
        const std::vector<std::string> byKeys(after.begin() + static_cast<long>(keyBefore), after.end());
        // For "0" both lists are empty and equal, so this check alone cannot show that the other
        // entries sent anything; the counts after the loop do that.
        EXPECT_EQ(byKeys, byMouse) << c.Typed;
        Table().HideActionBar();
    }
    // Both ways sent the pad's amounts: the highest stake matched plus the entered raise.
    for (const char* amount : {"700", "5200", "217", "12345878"})
        EXPECT_EQ(Count(std::string("ROOMTURNACTION#12#3#6#Raise#") + amount + "#"), 2) << amount;
    // Four amounts sent two ways make 8. The "0" entry adds none.
    EXPECT_EQ(SentStartingWith("ROOMTURNACTION#12#3#6#Raise#"), 8);
}

TEST_F(KeysTest, EscapeClosesThePadBeforeTheBackKeyAndDigitsPlayAgainOnceItIsClosed) {
    MyTurn();
    Press(Key::F3);
    ASSERT_TRUE(Shown("PanelNumber"));
    Type("2"); // typed into the pad, not the Call key
    EXPECT_EQ(Shown(), "2");
    EXPECT_EQ(SentStartingWith("ROOMTURNACTION#"), 0);

    Press(Key::Escape);
    EXPECT_FALSE(Shown("PanelNumber"));
    EXPECT_TRUE(Table().IsShowing);
    // Escape was used up by the pad: the table stays and no request to leave goes out.
    EXPECT_EQ(SentStartingWith("BACKTOLOBBY#"), 0);

    Press(Key::Digit2);
    EXPECT_EQ(LastSent(), "ROOMTURNACTION#12#3#6#Call#0#");
}
