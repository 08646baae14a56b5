// The table's layout at 1280x720, read from the scene dump's positions and
// sizes: in every table kind, during the player's turn and at the showdown,
// no notice and no card covers the action bar or a seat's picture, and no bet
// lies under either.
#include "engine/Inspect.h"
#include "engine/Scene.h"
#include "table/TableFixture.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

// An axis-aligned box in the dump's coordinates. Collect builds it from a width and height above
// zero, so X0 < X1 and Y0 < Y1 hold. Name keeps the full path for the failure message.
struct Rect {
    std::string Name;
    float X0, Y0, X1, Y1;
};

// Two boxes overlap when they do so on both axes by more than kTouch. With a from 0 to 100 and b
// from 99.6 to 200 the test 99.6 < 99.5 fails, so the shared 0.4 is ignored; b from 99 would
// count.
bool Overlap(const Rect& a, const Rect& b) {
    constexpr float kTouch = 0.5f; // edges that meet do not count
    return a.X0 < b.X1 - kTouch && b.X0 < a.X1 - kTouch && a.Y0 < b.Y1 - kTouch && b.Y0 < a.Y1 - kTouch;
}

// The active nodes of the dump whose path (names from the root) matches `want`.
void Collect(const nlohmann::json& n, const std::string& path, bool (*want)(const std::string&),
             std::vector<Rect>& out) {
    // An inactive node ends the walk for its whole branch, since children that are active
    // themselves are still hidden under it. A node without the key counts as inactive.
    if (!n.value("active", false)) return;
    const std::string here = path.empty() ? n.value("name", "") : path + "/" + n.value("name", "");
    if (want(here) && n.contains("size")) {
        // The position is taken as the centre: x 100 and width 40 give the edges 80 and 120.
        const float x = n["position"][0], y = n["position"][1];
        const float w = n["size"][0], h = n["size"][1];
        if (w > 0 && h > 0) out.push_back({here, x - w / 2, y - h / 2, x + w / 2, y + h / 2});
    }
    // The children are walked even when this node was not wanted. The key has to exist, because
    // operator[] on a const json does not add a missing one.
    for (const auto& c : n["children"])
        Collect(c, here, want, out);
}

bool EndsWith(const std::string& s, const std::string& tail) {
    // The length test comes first because size() is unsigned, and a tail longer than s would wrap
    // the subtraction.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
bool Contains(const std::string& s, const std::string& part) {
    return s.find(part) != std::string::npos;
}

bool IsActionButton(const std::string& p) {
    if (!Contains(p, "DialogGame/ActionBar/")) return false;
    for (const char* b : {"/ButtonFold", "/ButtonCheck", "/ButtonCall", "/ButtonRaise"})
        if (EndsWith(p, b)) return true;
    return false;
}
bool IsNotice(const std::string& p) {
    for (const char* n : {"PanelWait", "PanelMoneyError", "PanelMoneyOver", "PanelLevelOver", "PanelIpFull",
                          "PanelPlayerFull", "PanelSpecialPlay", "PanelGameTypeResult",
                          "PanelGameTypeWaiting", "PanelLevelUp/Plate"})
        if (EndsWith(p, std::string("DialogGame/") + n)) return true;
    return false;
}
// A seat's picture with what belongs to it: the frame, the turn ring, the
// level badge and the name plate.
bool IsPicture(const std::string& p) {
    if (!Contains(p, "DialogGame/Seats/ItemPlayer")) return false;
    for (const char* part : {"/Frame", "/TimerBg", "/LevelBG", "/Plate"})
        if (EndsWith(p, part) && !Contains(p, "/ButtonSit/")) return true;
    return false;
}
// The same, with the round picture's frame in place of the ring's square:
// a caption beside the ring's corner covers nothing of it.
bool IsPictureOrFrame(const std::string& p) {
    return IsPicture(p) && !EndsWith(p, "/TimerBg");
}
bool IsCard(const std::string& p) {
    if (!Contains(p, "DialogGame/Seats/ItemPlayer") || !Contains(p, "/Hand/")) return false;
    return EndsWith(p, "/DeckBig1") || EndsWith(p, "/DeckBig2") || EndsWith(p, "/DeckBig3") ||
           EndsWith(p, "/ItemDeckSmall") || EndsWith(p, "/ButtonShow1Card");
}
// A hand's caption ("ได้ 8 แต้ม") on its plate under the cards.
bool IsHandCaption(const std::string& p) {
    return Contains(p, "DialogGame/Seats/ItemPlayer") && EndsWith(p, "/Hand/DeckResultBg");
}
bool IsBet(const std::string& p) {
    const std::string at = "DialogGame/Places/PanelMoney";
    const size_t i = p.find(at);
    // The panels themselves (0 to 8; 9 is the pot), not their contents.
    return i != std::string::npos && p.size() == i + at.size() + 1 && !EndsWith(p, "PanelMoney9");
}
bool IsCaption(const std::string& p) {
    return Contains(p, "DialogGame/LabelGame1Deck1");
}

} // namespace

class LayoutTest : public TableFixture, public ::testing::WithParamInterface<int> {
  protected:
    // A full table of the class, the local player on seat 2 turned to the bottom.
    void FullTable(int roomClass) {
        std::vector<std::string> seats;
        for (int s = 0; s < DialogGame::SeatCount; ++s)
            seats.push_back(SeatRec(s, s == kMine ? Me() : "fb-" + std::to_string(s)));
        Join(roomClass, 100, "WaitPlayer", seats);
        ASSERT_EQ(Gm().MyPlayerID, kMine);
        // Seat 2 is two places from the bottom one; the wait lets the seats arrive before
        // positions are read.
        Table().RotatePlayer();
        Advance(1.5);
        for (int s = 0; s < DialogGame::SeatCount; ++s) {
            Table().RaiseOrCallMoney(s, 1'000 * (s + 1), 0);
            auto& seat = Seat(s);
            seat.Deck1 = "14A";
            seat.Deck2 = "13B";
            seat.Deck3 = "12C";
        }
        // Every notice at once, the worst case.
        for (Engine::Node* n :
             {Table().PanelWait, Table().PanelMoneyError, Table().PanelMoneyOver, Table().PanelLevelOver,
              Table().PanelIpFull, Table().PanelPlayerFull, Table().PanelSpecialPlay})
            Table().ShowNotice(n);
        Table().PanelGameTypeResult->SetActive(true);
        Table().CelebrateLevelUp(5);
    }

    void SmallCards(int s, int count) {
        // The count may be 0 to 3, the length of this array.
        Engine::Node* rests[3] = {Seat(s).DeckSmall1, Seat(s).DeckSmall2, Seat(s).DeckSmall3};
        for (int i = 0; i < count; ++i) {
            auto* card = mScene->Instantiate(*Table().ItemDeckSmall, rests[i]);
            // Collect skips inactive nodes, so the copies are switched on here to be measured.
            card->SetActive(true);
            card->SetScale(0.7f);
        }
    }

    void Check(const std::string& moment) {
        const auto dump = Engine::Inspect::Dump(*mScene->Root());
        std::vector<Rect> bar, notices, pictures, cards, bets, captions, handCaptions, frames;
        Collect(dump, "", IsActionButton, bar);
        Collect(dump, "", IsNotice, notices);
        Collect(dump, "", IsPicture, pictures);
        Collect(dump, "", IsCard, cards);
        Collect(dump, "", IsBet, bets);
        Collect(dump, "", IsCaption, captions);
        Collect(dump, "", IsHandCaption, handCaptions);
        Collect(dump, "", IsPictureOrFrame, frames);
        ASSERT_GE(bar.size(), 3u) << moment << ": the action bar is open";
        ASSERT_GE(pictures.size(), 27u) << moment << ": frames, badges and plates of nine seats";
        ASSERT_FALSE(cards.empty()) << moment;
        ASSERT_FALSE(notices.empty()) << moment;
        auto none = [&](const std::vector<Rect>& a, const std::vector<Rect>& b, const char* what) {
            for (const auto& x : a)
                for (const auto& y : b)
                    EXPECT_FALSE(Overlap(x, y))
                        << moment << ": " << what << ": " << x.Name << " over " << y.Name << " (" << x.X0
                        << "," << x.Y0 << ".." << x.X1 << "," << x.Y1 << " / " << y.X0 << "," << y.Y0 << ".."
                        << y.X1 << "," << y.Y1 << ")";
        };
        none(notices, bar, "notice / action bar");
        none(notices, pictures, "notice / picture");
        none(cards, bar, "card / action bar");
        none(cards, pictures, "card / picture");
        none(bets, bar, "bet / action bar");
        none(bets, pictures, "bet / picture");
        none(bets, cards, "bet / card");
        none(captions, bar, "one-card caption / action bar");
        none(handCaptions, bar, "hand caption / action bar");
        // A caption covers no name plate and no other seat's picture; the
        // lower corners' cards stand above their own picture, and their
        // caption may lie on its frame.
        auto seatOf = [](const std::string& path) {
            const size_t at = path.find("/ItemPlayer");
            return path.substr(at, path.find('/', at + 1) - at);
        };
        for (const auto& c : handCaptions)
            for (const auto& f : frames)
                if (EndsWith(f.Name, "/Plate") || seatOf(f.Name) != seatOf(c.Name)) {
                    EXPECT_FALSE(Overlap(c, f))
                        << moment << ": hand caption / picture: " << c.Name << " over " << f.Name;
                }
        none(handCaptions, cards, "hand caption / card");
    }

    // The report names kMine in its first field; the open call button proves that the bar has
    // reacted before Check measures it.
    void TurnStarts() {
        Say("ROOMBETSTART#" + std::to_string(kMine) + "#20#1#0#1#0#5000#40000#");
        ASSERT_TRUE(Table().ButtonCall->ActiveSelf());
    }

    static constexpr int kMine = 2;
};

TEST_P(LayoutTest, NothingCoversTheActionBarOrAPicture) {
    const int roomClass = GetParam();
    FullTable(roomClass);
    // The player's turn: the player's own cards open, the others face down.
    for (int s = 0; s < DialogGame::SeatCount; ++s) {
        if (s == kMine) continue;
        // Class 11 gets one card, 6 to 10 two, lower classes three; the branch for the player's
        // own hand below splits at the same numbers.
        SmallCards(s, roomClass == 11 ? 1 : roomClass >= 6 ? 2 : 3);
    }
    if (roomClass == 11)
        Seat(kMine).Own1Deck();
    else if (roomClass >= 6)
        Seat(kMine).OpenOwn2Deck1();
    else
        Seat(kMine).OpenDeck();
    TurnStarts();
    Advance(0.6);
    Check("the player's turn");

    // The showdown: every hand open, the bar offered once more (the worst case).
    for (int s = 0; s < DialogGame::SeatCount; ++s)
        if (roomClass == 11)
            Seat(s).ShowOneDeck();
        else
            Seat(s).OpenDeck();
    TurnStarts();
    Advance(0.6);
    Check("the showdown");
}

INSTANTIATE_TEST_SUITE_P(TableKinds, LayoutTest, ::testing::Values(3, 6, 11),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // A further value would fall into the last arm and repeat "OneCard",
                             // while GoogleTest needs the names to be unique.
                             return info.param == 3   ? std::string("ThreeCards")
                                    : info.param == 6 ? std::string("TwoCards")
                                                      : std::string("OneCard");
                         });
