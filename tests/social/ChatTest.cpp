// The table chat: history pieces and limits, the filter and the chip-selling
// flag of what is sent, the relayed lines with their bubbles, and the panel's
// keys.
#include "core/GameLanguage.h"
#include "engine/Input.h"
#include "engine/TextCut.h"
#include "engine/Utf8.h"
#include "platform/Log.h"
#include "lobby/DialogTopBar.h"
#include "social/ChatText.h"
#include "social/ItemChat.h"
#include "social/SocialFixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Here n counts copies of the whole string, not bytes, so a Thai letter of three bytes repeated 14
// times gives 14 letters. Zero or less gives an empty string.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Valid UTF-8 from start to end: no half of a character at either edge.
bool WholeCharacters(const std::string& s) {
    // Next moves i past the character it reads, so the loop has no step of its own. U+FFFD, the
    // replacement character, is taken as the mark of a broken sequence, so a text that really
    // holds that character would fail as well.
    for (size_t i = 0; i < s.size();) {
        if (Engine::Utf8::Next(s, i) == 0xFFFD) return false;
    }
    return true;
}

} // namespace

class ChatTest : public SocialFixture {
  protected:
    // Reads the panel as a player sees it: inactive labels are left out, and the order is that of
    // the labels, with row 0 first.
    std::vector<std::string> Rows() {
        std::vector<std::string> out;
        for (auto* l : Chat().MsgLabel)
            if (l->ActiveSelf()) out.push_back(l->Text());
        return out;
    }
};

TEST_F(ChatTest, LinesAreCutIntoPiecesOfFifteenUnitsShownNewestFirst) {
    struct Case {
        std::string Line;
        std::vector<std::string> Rows; // row 0 first: the last piece on top
    };
    const std::string a15 = Repeat("a", 15), b15 = Repeat("b", 15), c10 = Repeat("c", 10);
    // Forty letters are cut at 15 and 30, which leaves 10. Fourteen letters and an emoji make 16
    // units, and since the emoji would take units 15 and 16, the cut falls back to 14. Fourteen
    // Thai letters followed by a letter with two marks are cut at 14 too, because the marks would
    // be units 16 and 17. Thirteen letters and a marked one make exactly 15 and stay together.
    const Case cases[] = {
        {a15 + b15 + c10, {c10, b15, a15}},
        {a15 + "z", {"z", a15}},
        {a15, {a15}},
        {"hello", {"hello"}},
        // A piece ends early rather than split an emoji (two units) or part a
        // Thai vowel or tone mark from its letter.
        {Repeat("a", 14) + "😀b", {"😀b", Repeat("a", 14)}},
        {Repeat("ก", 14) + "ที่ดี", {"ที่ดี", Repeat("ก", 14)}},
        {Repeat("ก", 13) + "ดี" + "นะ", {"นะ", Repeat("ก", 13) + "ดี"}},
        {Repeat("ก", 14) + "กำ", {"กำ", Repeat("ก", 14)}}, // sara am stays with its letter
    };
    Chat().Show();
    for (const auto& c : cases) {
        // The history outlives a case, so without the reset the rows of the last line would show
        // below the new ones.
        Chat().ResetChat();
        Chat().AddChat("Somchai", c.Line);
        EXPECT_EQ(Rows(), c.Rows) << c.Line;
        for (const auto& entry : Chat().MsgList) {
            EXPECT_LE(ChatText::Units(entry.msg), 15u) << c.Line;
            EXPECT_TRUE(WholeCharacters(entry.msg)) << entry.msg;
            // A byte position that Next moves forward; only the first character of the piece
            // matters here. A mark there would have lost the letter it belongs to.
            size_t i = 0;
            EXPECT_FALSE(Engine::TextCut::JoinsPrevious(Engine::Utf8::Next(entry.msg, i)))
                << "a piece starts with a mark";
        }
    }
    Chat().ResetChat();
    Chat().AddChat("Somchai", "");
    EXPECT_TRUE(Chat().MsgList.empty()) << "an empty line adds nothing";
}

TEST_F(ChatTest, NamesKeepTheirFirstTenUnits) {
    // Names are cut by the same kind of rule with a limit of ten. Nine letters and an emoji make
    // 11 units, so the emoji goes whole and nine remain. In the Thai name the tenth unit is a
    // letter whose marks are units 11 and 12, so the name also ends after nine.
    const std::pair<std::string, std::string> cases[] = {{"Abcdefghijkl", "Abcdefghij"},
                                                         {"Abcdefghij", "Abcdefghij"},
                                                         {"Somchai", "Somchai"},
                                                         {Repeat("x", 9) + "😀", Repeat("x", 9)},
                                                         {"สมชายใจดีที่สุด", "สมชายใจดี"}};
    for (const auto& [name, kept] : cases) {
        Chat().ResetChat();
        Chat().AddChat(name, "hi");
        ASSERT_EQ(Chat().MsgList.size(), 1u);
        EXPECT_EQ(Chat().MsgList[0].Name, kept) << name;
    }
}

TEST_F(ChatTest, TheHistoryKeepsTheTwentyNewestEntries) {
    // Fills the history to its limit with line0 to line19. The next line pushes out line0. The 31
    // units after that become pieces of 15, 15 and 1, which push out line1, line2 and line3 and
    // leave line4 at the front.
    for (int i = 0; i < 20; ++i)
        Chat().AddChat("N", "line" + std::to_string(i));
    ASSERT_EQ(Chat().MsgList.size(), 20u);
    Chat().AddChat("N", "one more");
    ASSERT_EQ(Chat().MsgList.size(), 20u);
    EXPECT_EQ(Chat().MsgList.front().msg, "line1") << "the oldest went";
    Chat().AddChat("N", Repeat("p", 15) + Repeat("q", 15) + "r");
    ASSERT_EQ(Chat().MsgList.size(), 20u);
    EXPECT_EQ(Chat().MsgList.front().msg, "line4") << "three pieces push out three entries";
    EXPECT_EQ(Chat().MsgList.back().msg, "r");
}

TEST_F(ChatTest, ALineWhileClosedMarksTheButtonUntilThePanelOpens) {
    EXPECT_FALSE(Chat().NotiChat->ActiveSelf());
    // The panel is still closed, so the line is stored, the mark is shown and newChat goes to 1.
    // Opening the panel must do three things at once: draw the stored line, take the mark away and
    // set the count back to 0.
    Say("CHAT#3#hello#Malee#");
    EXPECT_TRUE(Chat().NotiChat->ActiveSelf());
    EXPECT_EQ(Chat().newChat, 1);
    Click("DialogGame/ButtonChatOpen");
    EXPECT_TRUE(Chat().isShow);
    EXPECT_FALSE(Chat().NotiChat->ActiveSelf());
    EXPECT_EQ(Chat().newChat, 0);
    EXPECT_EQ(Chat().NameLabel[0]->Text(), "Malee");
    EXPECT_EQ(Rows(), std::vector<std::string>{"hello"});
    // Open, new lines are drawn at once.
    Say("CHAT#1#again#Name1#");
    EXPECT_FALSE(Chat().NotiChat->ActiveSelf());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"again", "hello"}));
}

TEST_F(ChatTest, WhatIsSentIsFilteredAndFlagged) {
    struct Case {
        std::string Typed;
        std::string Sent;
    };
    // The last two fields are what changes: the text after the filter, and 1 when it holds a
    // chip-selling word. Such a line is flagged but not masked. Each forbidden word becomes -0-,
    // so two of them in a row give two masks. The # separates the fields of a message, so it is
    // taken out of what was typed: a#b#1# goes out as ab1. An empty line is sent too, with an
    // empty text field.
    const Case cases[] = {
        {"hello", "CHAT#12#3#6#hello#0#"},
        {"เล่นแบบนี้ควายจริง", "CHAT#12#3#6#เล่นแบบนี้-0-จริง#0#"},
        {"you fucking idiot", "CHAT#12#3#6#you -0- -0-#0#"},
        {"ขายชิปถูกๆ ทักมา", "CHAT#12#3#6#ขายชิปถูกๆ ทักมา#1#"},
        {"a#b#1#", "CHAT#12#3#6#ab1#0#"},
        {"", "CHAT#12#3#6##0#"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, because SentWord is compared with a list of exactly one message.
        Socket()->SentText.clear();
        auto* input = static_cast<Engine::TextInput*>(Find("DialogGame/InputChat"));
        input->SetText(c.Typed);
        Click("DialogGame/ButtonChat");
        EXPECT_EQ(SentWord("CHAT"), std::vector<std::string>{c.Sent}) << c.Typed;
        EXPECT_EQ(input->Text(), "");
    }
    // The panel's own send button does the same, with its sound.
    Socket()->SentText.clear();
    Click("DialogGame/ButtonChatOpen");
    Chat().inPutChat->SetText("GG ควาย");
    // Earlier clicks may have played sounds already. The count taken here shows that the send
    // button added one, and the last play is then known to be its own.
    const size_t before = Fakes().Sound->Plays.size();
    Click("DialogGame/PanelChat/ButtonSend");
    EXPECT_EQ(SentWord("CHAT"), std::vector<std::string>{"CHAT#12#3#6#GG -0-#0#"});
    EXPECT_EQ(Chat().inPutChat->Text(), "");
    ASSERT_GT(Fakes().Sound->Plays.size(), before);
    EXPECT_EQ(Fakes().Sound->Plays.back().Clip, "SoundButton");
    EXPECT_TRUE(Logged("SendChat()"));
}

TEST_F(ChatTest, EnterInEitherInputSends) {
    // Both inputs go through Submit, as the Enter key does, and neither send button is clicked.
    // The messages must leave in the order they were entered, the quick line before the panel's.
    auto* quick = static_cast<Engine::TextInput*>(Find("DialogGame/InputChat"));
    quick->SetText("quick");
    quick->Submit();
    Click("DialogGame/ButtonChatOpen");
    Chat().inPutChat->SetText("panel");
    Chat().inPutChat->Submit();
    EXPECT_EQ(SentWord("CHAT"), (std::vector<std::string>{"CHAT#12#3#6#quick#0#", "CHAT#12#3#6#panel#0#"}));
}

TEST_F(ChatTest, OpeningThePanelByKeyOrButtonGivesItsLineTheKeyboard) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"button", [this] { Click("DialogGame/ButtonChatOpen"); }},
        {"key C",
         [this] {
             Engine::Input::PressKey(Engine::Key::C);
             Frame();
         }},
    };
    for (const auto& [how, open] : ways) {
        // Each way starts without focus and ends with the panel hidden, so the second way has to
        // open the panel and take the keyboard itself and can't pass on what the first one left.
        Chat().inPutChat->SetFocused(false);
        open();
        ASSERT_TRUE(Chat().isShow) << how;
        EXPECT_TRUE(Chat().inPutChat->Focused()) << how;
        Chat().OnClickHide();
    }
}

TEST_F(ChatTest, ReplacementNeverLoopsOnAMaskInsideAWord) {
    // A forbidden word that holds the mask itself is replaced once per place.
    GameLanguage::reference->ThaiBadWord1 = {"x-0-x", "", "bad"};
    // Each x-0-x becomes -0- and so does bad, which gives the two single masks. The last part is
    // two forbidden words with no gap, so it becomes two masks side by side. The lists are set
    // directly here and hold an empty entry that the loader would have dropped. Every text
    // contains the empty string, so the search has to pass over it or it would match everywhere.
    EXPECT_EQ(ChatText::Filter("x-0-x bad x-0-xx-0-x"), "-0- -0- -0--0-");
    GameLanguage::reference->ChipSellerWord = {""};
    EXPECT_FALSE(ChatText::HasChipSellerWord("anything"));
}

TEST(ChatWordLists, EmptyEntriesAreSkippedAndLogged) {
    // The capture keeps a pointer to this local vector, so it is set back to null before the
    // vector goes out of scope.
    std::vector<std::string> log;
    Platform::Log::SetCapture(&log);
    GameLanguage language;
    ASSERT_TRUE(language.LoadFromString(R"([words]
ThaiBadWord1 = ["bad", "", "worse"]
ChipSellerWord = ["", "sell chips"]
)"));
    Platform::Log::SetCapture(nullptr);
    EXPECT_EQ(language.ThaiBadWord1, (std::vector<std::string>{"bad", "worse"}));
    EXPECT_EQ(language.ChipSellerWord, std::vector<std::string>{"sell chips"});
    // The log gives the position in the list as it was written, counted from zero: the empty
    // string after "bad" is entry 1, though it takes no place in the loaded list.
    EXPECT_NE(
        std::find_if(log.begin(), log.end(),
                     [](const std::string& l) { return l.find("empty entry 1 of ThaiBadWord1") != l.npos; }),
        log.end());
    EXPECT_NE(std::find_if(
                  log.begin(), log.end(),
                  [](const std::string& l) { return l.find("empty entry 0 of ChipSellerWord") != l.npos; }),
              log.end());
}

TEST(ChatWordLists, TheShippedTablesHoldRealWordsInBothLanguages) {
    for (const char* code : {"th", "en"}) {
        GameLanguage language;
        ASSERT_TRUE(language.Load(code)) << code;
        EXPECT_GE(language.ThaiBadWord1.size(), 30u) << code;
        EXPECT_GE(language.ChipSellerWord.size(), 30u) << code;
        for (const auto* list : {&language.ThaiBadWord1, &language.ChipSellerWord}) {
            bool thai = false, latin = false;
            // The first byte of a word decides its script: 0x80 and above begins a character
            // outside ASCII, which counts as Thai here. The cast is needed because plain char may
            // be signed, and such a byte would then be negative and look like Latin. The
            // conditional picks which of the two flags is set.
            for (const auto& w : *list) {
                EXPECT_FALSE(w.empty()) << code;
                (static_cast<unsigned char>(w[0]) >= 0x80 ? thai : latin) = true;
            }
            EXPECT_TRUE(thai && latin) << code << ": players type both scripts";
        }
    }
}

TEST_F(ChatTest, RelayedLinesGoToTheHistoryAndBesideRealSeats) {
    struct Case {
        const char* Text;
        std::vector<std::string> Names; // history names after the line, newest first
        size_t Bubbles;
    };
    // A line reaches the history if it has a seat or a name, and gets a bubble only if somebody
    // sits in that seat. A name in the message wins over the name at the seat: seat 3 gives Name3
    // when the field is missing and Malee when it is there.
    const Case cases[] = {
        {"CHAT#4#hello#Somchai#", {"Somchai"}, 0},          // seat 4 is empty: no bubble
        {"CHAT#-1#from the rail#Watcher#", {"Watcher"}, 0}, // no seat: history only
        {"CHAT#-1#nobody#", {}, 0},                         // no seat and no name: dropped
        {"CHAT#3#hi#", {"Name3"}, 1},                       // the name of the player in that seat
        {"CHAT#3#hi#Malee#", {"Malee"}, 1},
        {"CHAT#2#x", {""}, 0}, // an empty seat's name field, and no name field at all
    };
    for (const auto& c : cases) {
        Chat().ResetChat();
        // The bubbles of the last case would still be alive and be counted, so they are destroyed
        // and a frame is run before the next line comes in.
        mScene->DestroyAllWithTag("ItemChat");
        Frame();
        Say(c.Text);
        std::vector<std::string> names;
        // MsgList holds the oldest entry first, so it is walked backwards to match the order of
        // the cases.
        for (auto it = Chat().MsgList.rbegin(); it != Chat().MsgList.rend(); ++it)
            names.push_back(it->Name);
        EXPECT_EQ(names, c.Names) << c.Text;
        EXPECT_EQ(Tagged("ItemChat"), c.Bubbles) << c.Text;
        // The raw message is logged whatever becomes of it, even when the line is dropped.
        EXPECT_TRUE(LoggedStartingWith(std::string("HandleChat() :") + c.Text)) << c.Text;
    }
}

TEST_F(ChatTest, ABubbleSitsAtTheSeatsChatPlaceForSixSeconds) {
    // Turned by -2, seat 1 is drawn at display position 8.
    Say("CHAT#1#สวัสดีครับ hello#Name1#");
    const auto bubbles = AllTagged("ItemChat");
    ASSERT_EQ(bubbles.size(), 1u);
    // The bubble hangs on the node of the seat, but its place comes from the list of chat
    // positions, which goes by display position. Seat 1 turned by -2 gives -1, which wraps round
    // the nine seats to 8.
    EXPECT_EQ(bubbles[0]->Parent(), Seat(1).GetNode());
    EXPECT_TRUE(Near(bubbles[0]->WorldPosition(), Table().ChatPosition[8]->WorldPosition()));
    EXPECT_EQ(bubbles[0]->Scale().X, 1);
    EXPECT_EQ(static_cast<Engine::Label*>(bubbles[0]->Find("Label"))->Text(), "สวัสดีครับ hello");
    // The looks at 5.9 and 6.1 seconds lie on either side of the six.
    Advance(5.9);
    EXPECT_EQ(Tagged("ItemChat"), 1u);
    Advance(0.2);
    EXPECT_EQ(Tagged("ItemChat"), 0u);
}

namespace {

// A box given by its low and high corners. The comparisons are strict, so boxes that only touch
// don't overlap: one that ends at X 10 and one that starts at X 10 are apart.
struct Rect {
    float X0, Y0, X1, Y1;
    bool Overlaps(const Rect& o) const { return X0 < o.X1 && o.X0 < X1 && Y0 < o.Y1 && o.Y0 < Y1; }
};

// Where a node is drawn, whether it shows or not.
Rect WorldRect(const Engine::Node& n) {
    // The position is the centre of the node, so half the scaled size goes to each side: a width
    // of 100 at scale 0.82 reaches 41 left and 41 right. Rotation is not taken into account.
    const Engine::Vec2 p = n.WorldPosition();
    const Engine::Vec2 scale = n.WorldTransform().ScaleXY();
    const float w = n.Size().X * scale.X / 2, h = n.Size().Y * scale.Y / 2;
    return {p.X - w, p.Y - h, p.X + w, p.Y + h};
}

} // namespace

TEST_F(ChatTest, EveryPlacesBubbleClearsTheActionBarTheSeatsAndItsOwnCards) {
    // A bubble appears only beside a taken seat. Seats 1, 3, 6 and 7 are taken already, so these
    // five fill the table and let every place speak.
    for (int s : {0, 2, 4, 5, 8})
        Say("SIT#1#4#WaitPlayer#" + ShortSeat(s, "fb-" + std::to_string(s)));
    // What a bubble must leave readable: the action bar's buttons and their
    // key tags, every seat's picture and name, and the speaker's own cards
    // with their caption (the cards stand at every seat, as in a hand).
    std::vector<std::pair<std::string, Rect>> keep;
    // The key tag is a child that a button may lack, and then only the button itself is kept. The
    // rectangles are taken once, before any bubble is drawn, and serve for all the lines below.
    for (Engine::Node* b : {Table().ButtonFold, Table().ButtonCheck, Table().ButtonRaise, Table().ButtonOpen,
                            Table().ButtonClose})
        for (const Engine::Node* n : {b, b->Child("KeyHint")})
            if (n) keep.emplace_back(b->Name(), WorldRect(*n));
    for (int s = 0; s < DialogGame::SeatCount; ++s)
        for (const char* part : {"Frame", "Plate", "LevelBG"}) {
            const Engine::Node* n = Seat(s).GetNode()->Child(part);
            ASSERT_NE(n, nullptr) << part;
            keep.emplace_back("seat " + std::to_string(s) + " " + part, WorldRect(*n));
        }
    // The design area is 1280 by 720 with its origin in the middle.
    const Rect design{-640, -360, 640, 360};
    // The longest one-line bubble and a two-line one.
    for (const char* line : {"วันนี้ไพ่ดีมาก hello", "วันนี้ไพ่ดีมากเลยครับ ขอให้โชคดีทุกคนนะ hello"}) {
        for (int s = 0; s < DialogGame::SeatCount; ++s) {
            // One bubble at a time: with a second one alive the new bubble could move to make way,
            // and the test would no longer measure its usual place.
            mScene->DestroyAllWithTag("ItemChat");
            Frame();
            Say("CHAT#" + std::to_string(s) + "#" + line + "#N#");
            const auto bubbles = AllTagged("ItemChat");
            ASSERT_EQ(bubbles.size(), 1u) << s;
            // The visible box is the Body child. The bubble's own node only marks the chat place,
            // so its size would say nothing about what is covered.
            const Engine::Node* bodyNode = bubbles[0]->Child("Body");
            ASSERT_NE(bodyNode, nullptr);
            const Rect body = WorldRect(*bodyNode);
            const int place = Table().DisplayPosition(s);
            EXPECT_TRUE(body.X0 >= design.X0 && body.X1 <= design.X1 && body.Y0 >= design.Y0 &&
                        body.Y1 <= design.Y1)
                << "place " << place << " passes the design area";
            for (const auto& [what, r] : keep)
                EXPECT_FALSE(body.Overlaps(r)) << "place " << place << " (" << line << ") over " << what;
            // Cards are checked for the speaker alone; a bubble may lie over the cards of another
            // seat. WorldRect also measures hidden nodes, so no hand has to be dealt.
            for (const char* card : {"DeckBig1", "DeckBig2", "DeckBig3", "LabelDeckResult"}) {
                const Engine::Node* n = Seat(s).Hand->Child(card);
                ASSERT_NE(n, nullptr) << card;
                EXPECT_FALSE(body.Overlaps(WorldRect(*n))) << "place " << place << " over its own " << card;
            }
        }
    }
}

TEST_F(ChatTest, LinesSpokenTogetherStandApart) {
    for (int s : {0, 2, 4, 5, 8})
        Say("SIT#1#4#WaitPlayer#" + ShortSeat(s, "fb-" + std::to_string(s)));
    const std::string longLine = "วันนี้ไพ่ดีมากเลยครับ ขอให้โชคดีทุกคนนะ hello";
    struct Case {
        int First, Second; // seats (places two less)
        std::string Line;
    };
    // As display places the pairs are 2 and 3, 6 and 5, 8 and 7, and 4 and 3. They are neighbours,
    // where two wide bubbles are most likely to meet. The third pair wraps: seats 1 and 0 less two
    // are -1 and -2, which become 8 and 7.
    const Case cases[] = {
        {4, 5, longLine}, // the lower left side and the bottom left, reaching toward each other
        {8, 7, longLine}, // the same on the right, in the other order
        {1, 0, longLine}, // the top right corner and the right side
        {6, 5, longLine}, // the local player and the bottom left
    };
    // Clear of the top row of buttons and of the chat line.
    const Rect band{-640, -286, 640, 292};
    for (const auto& c : cases) {
        mScene->DestroyAllWithTag("ItemChat");
        Frame();
        Say("CHAT#" + std::to_string(c.First) + "#" + c.Line + "#N#");
        Say("CHAT#" + std::to_string(c.Second) + "#" + c.Line + "#N#");
        const auto bubbles = AllTagged("ItemChat");
        ASSERT_EQ(bubbles.size(), 2u) << c.First << " " << c.Second;
        const Rect a = WorldRect(*bubbles[0]->Child("Body")), b = WorldRect(*bubbles[1]->Child("Body"));
        EXPECT_FALSE(a.Overlaps(b)) << "seats " << c.First << " and " << c.Second;
        for (const Rect& r : {a, b})
            EXPECT_TRUE(r.X0 >= band.X0 && r.X1 <= band.X1 && r.Y0 >= band.Y0 && r.Y1 <= band.Y1)
                << "seats " << c.First << " and " << c.Second;
    }
    // A seat that speaks again shows its latest line in place of the first.
    mScene->DestroyAllWithTag("ItemChat");
    // The history still holds the lines of the pairs above. It is emptied so that the count at the
    // end is of these two lines: hello is one piece, and the long line has 45 units, which make
    // three pieces of 15.
    Chat().ResetChat();
    Frame();
    Say("CHAT#1#hello#N#");
    Say("CHAT#1#" + longLine + "#N#");
    Frame();
    const auto bubbles = AllTagged("ItemChat");
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(static_cast<Engine::Label*>(bubbles[0]->Child("Label"))->Text(), longLine);
    EXPECT_TRUE(Near(bubbles[0]->WorldPosition(), Table().ChatPosition[8]->WorldPosition()))
        << "nothing to make way for";
    EXPECT_EQ(Chat().MsgList.size(), 4u) << "the history keeps both lines (one piece and three)";
}

TEST_F(ChatTest, BadRelaysAreReportedUnderTheirTags) {
    // The tag tells how far the message came. A seat that is no number stops in the handler. A
    // number gets through to ShowChat, which takes 0 to 8 and also -1 for a speaker without a
    // seat, so 9 and -2 are refused there.
    const std::pair<const char*, const char*> cases[] = {
        {"CHAT#three#hi#N#", "HandleChat()"},
        {"CHAT#9#hi#N#", "ShowChat()"},
        {"CHAT#-2#hi#N#", "ShowChat()"},
    };
    for (const auto& [text, tag] : cases) {
        // LogDebug keeps its value between messages, so it is cleared, or a tag from the last case
        // could pass for this one.
        Gm().LogDebug.clear();
        Say(text);
        EXPECT_EQ(Gm().LogDebug, tag) << text;
    }
    EXPECT_EQ(Tagged("ItemChat"), 0u);
}

TEST_F(ChatTest, TheTableResetAndLeavingTakeTheChatAway) {
    Say("CHAT#1#hi#N#");
    Say("CHAT#7#hey#N#");
    EXPECT_EQ(Tagged("ItemChat"), 2u);
    // Clearing the room takes the bubbles but leaves the history, while hiding the table closes
    // the panel and empties the history too. The panel is opened in between so that Hide has
    // something to close.
    Table().ClearRoom();
    Frame();
    EXPECT_EQ(Tagged("ItemChat"), 0u);
    EXPECT_EQ(Chat().MsgList.size(), 2u) << "the history lasts the visit";
    Click("DialogGame/ButtonChatOpen");
    Table().Hide(false);
    EXPECT_FALSE(Chat().isShow);
    EXPECT_TRUE(Chat().MsgList.empty());
}

TEST_F(ChatTest, EscapeClosesThePanelBeforeItIsTheBackKey) {
    Open(DialogTopBar::reference); // where the Back key would end the session
    Click("DialogGame/ButtonChatOpen");
    ASSERT_TRUE(Chat().isShow);
    // A pressed key is handled in the frame that follows, so each press needs its own Frame. The
    // same key is pressed twice to show that the panel uses up only the first press.
    Engine::Input::PressKey(Engine::Key::Escape);
    Frame();
    EXPECT_FALSE(Chat().isShow);
    EXPECT_EQ(Count("QUITGAME#"), 0) << "the key stopped at the panel";
    Engine::Input::PressKey(Engine::Key::Escape);
    Frame();
    EXPECT_EQ(Count("QUITGAME#"), 1) << "with the panel closed it is the Back key again";
}
