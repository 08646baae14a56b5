// Emotions, stickers and gifts: the palettes and their send limits, where the
// relayed gestures are drawn and for how long, the sticker's pulse, a gift's
// flight and the moment of its sound, and what the table reset clears.
#include "core/GameSound.h"
#include "social/PanelPlayerInfo.h"
#include "social/ItemGiftAutoHide.h"
#include "social/PanelEmotion.h"
#include "social/PanelTicker.h"
#include "social/SocialFixture.h"
#include "social/SocialKinds.h"
#include "social/SocialRequests.h"

#include <string>
#include <vector>

class GestureTest : public SocialFixture {
  protected:
    // n counts from one, as the messages do, while the buttons are numbered from zero:
    // PickTicker(3) clicks ButtonTicker[2] and sends 3.
    void PickTicker(int n) {
        Click("DialogGame/TickerButton");
        Click("DialogGame/PanelTicker/ButtonTicker[" + std::to_string(n - 1) + "]");
    }
    // The player panel of a seat, then gift n.
    void PickGift(int seat, int n) {
        // The gift row belongs to the player panel, so the click on the picture must come first;
        // it also decides who receives the gift.
        Click("DialogGame/Seats/ItemPlayer" + std::to_string(seat) + "/Picture");
        Click("PanelPlayerInfo/Box/GiftRow/ButtonItem[" + std::to_string(n - 1) + "]");
    }
    // Counts starts, not sounds still playing. The channel is shared, so the clip's name is tested
    // as well, and another sound on it does not count as a gift.
    int GiftSounds() {
        int n = 0;
        for (const auto& p : Fakes().Sound->Plays)
            if (p.Channel == GameSound::reference->asSFX2 && p.Clip.starts_with("SoundGift")) ++n;
        return n;
    }
};

TEST_F(GestureTest, PalettesOpenOnlyWhileSeatedAndAPickSendsAndCloses) {
    EXPECT_TRUE(Table().EmoButton->ActiveSelf());
    Click("DialogGame/EmoButton");
    EXPECT_TRUE(PanelEmotion::reference->IsShowing);
    Click("DialogGame/PanelEmotion/ButtonIconEmotion[1]");
    EXPECT_FALSE(PanelEmotion::reference->IsShowing);
    EXPECT_FALSE(Table().PanelEmotion->ActiveSelf());
    EXPECT_EQ(SentWord("EMOTION"), std::vector<std::string>{"EMOTION#12#3#6#2#"});

    // A pick while the palette is closed sends nothing.
    Socket()->SentText.clear();
    // OnClick is called directly, which reaches the button although its palette is hidden. The
    // guard against sending therefore has to be in the palette and can't rest on the button being
    // out of reach.
    auto* pick = static_cast<Engine::Button*>(Find("DialogGame/PanelEmotion/ButtonIconEmotion[0]"));
    pick->OnClick();
    EXPECT_TRUE(SentWord("EMOTION").empty());

    PickTicker(3);
    EXPECT_EQ(SentWord("TICKER"), std::vector<std::string>{"TICKER#12#3#6#3#"});
    EXPECT_FALSE(PanelTicker::reference->IsShowing);
    Click("DialogGame/TickerButton");
    Click("DialogGame/PanelTicker/ButtonHideDgTicker");
    EXPECT_FALSE(PanelTicker::reference->IsShowing);

    // Standing up takes the openers away, and an unseated pick sends nothing.
    Click("DialogGame/EmoButton");
    // The palette is open when the player stands up, so this one message must both close it and
    // take its opener away.
    Say("STAND#1#3#" + EmptySeat(6));
    EXPECT_EQ(Gm().MyPlayerID, -1);
    EXPECT_FALSE(Table().EmoButton->ActiveSelf());
    EXPECT_FALSE(PanelEmotion::reference->IsShowing);
    Socket()->SentText.clear();
    // Goes past the palette to show that the request itself refuses a seat of -1.
    SocialRequests(Link()).SendIconEmotion(12, 3, -1, 1);
    EXPECT_TRUE(SentWord("EMOTION").empty());
}

TEST_F(GestureTest, StickersWaitThreeSecondsAfterTheLastPickThatPassed) {
    // t: pick at 0 is sent, at 1 ignored (and the wait not restarted), at 4 sent,
    // at 5 ignored, at 7 sent.
    const double at[] = {0, 1, 4, 5, 7};
    const bool sent[] = {true, false, true, false, true};
    double now = 0;
    size_t before = 0;
    // The waits are differences between the times. The pick at 7 comes exactly three seconds after
    // the one at 4, so three full seconds are enough. It is also only two seconds after the
    // ignored pick at 5, so it would fail if ignored picks restarted the wait.
    for (size_t i = 0; i < std::size(at); ++i) {
        Advance(at[i] - now);
        now = at[i];
        PickTicker(1);
        const size_t count = SentWord("TICKER").size();
        EXPECT_EQ(count > before, sent[i]) << "pick at " << at[i];
        before = count;
    }
    // Emotions have no wait.
    Socket()->SentText.clear();
    // Three picks with no time between them must all go out.
    for (int i = 0; i < 3; ++i) {
        Click("DialogGame/EmoButton");
        Click("DialogGame/PanelEmotion/ButtonIconEmotion[0]");
    }
    EXPECT_EQ(SentWord("EMOTION").size(), 3u);
}

TEST_F(GestureTest, GiftsWaitThreeSecondsAndNeverGoToOneself) {
    // On one clock: sent at 0, ignored at 2, a gift to oneself at 3.5, ignored at 5.5 and sent at
    // 8.6. The pick at 5.5 is well past three seconds from the last gift sent, so only the one to
    // oneself can have held it back.
    PickGift(3, 1);
    EXPECT_EQ(SentWord("GIFT"), std::vector<std::string>{"GIFT#12#3#" + Me() + "#fb-3#1#"});
    EXPECT_FALSE(PanelPlayerInfo::reference->IsShowing);
    Advance(2);
    PickGift(3, 2);
    EXPECT_EQ(SentWord("GIFT").size(), 1u) << "two seconds later: ignored";

    // A gift to oneself is never sent but starts the wait again.
    Advance(1.5);
    // This object lives for one line, yet its call delays the next pick from the panel, so the
    // time of the last gift is kept outside the object.
    SocialRequests(Link()).SendGift(12, 3, Me(), Me(), 4);
    EXPECT_EQ(SentWord("GIFT").size(), 1u);
    Advance(2);
    PickGift(7, 1);
    EXPECT_EQ(SentWord("GIFT").size(), 1u) << "the gift to oneself restarted the wait";
    Advance(3.1);
    PickGift(7, 6);
    EXPECT_EQ(SentWord("GIFT").back(), "GIFT#12#3#" + Me() + "#fb-7#6#");

    // The receiver stood up before the pick.
    Advance(3.1);
    // The panel opens while the seat is taken, and the seat empties behind it. The receiver has to
    // be looked up at the pick, not when the panel opened. The 3.1 seconds before this rule out
    // the wait as the reason nothing is sent.
    Click("DialogGame/Seats/ItemPlayer1/Picture");
    Say("STAND#1#3#" + EmptySeat(1));
    Click("PanelPlayerInfo/Box/GiftRow/ButtonItem[0]");
    EXPECT_EQ(SentWord("GIFT").size(), 2u);
    // Without the player panel a gift button does nothing.
    Advance(3.1);
    static_cast<Engine::Button*>(Find("PanelPlayerInfo/Box/GiftRow/ButtonItem[0]"))->OnClick();
    EXPECT_EQ(SentWord("GIFT").size(), 2u);
}

TEST_F(GestureTest, AnEmotionPlaysTwiceOverTheSeatsPlace) {
    // Seated again at seat 5, the seats turn by -1.
    Say("STAND#1#3#" + EmptySeat(6));
    Advance(2.5);
    // The local player is always drawn at display position 4: seat 6 needs a turn of -2 for that
    // and seat 5 a turn of -1. With the new turn seat 3 is drawn at 2.
    Say("SIT#1#4#WaitPlayer#" + ShortSeat(5, Me()));
    Advance(1);
    ASSERT_EQ(Table().mRatateAddValue, -1);
    Say("EMOTION#5#2#");
    Say("EMOTION#3#5#"); // three frames, from seat 3 at display position 2
    Engine::Node* mine = nullptr;
    // The two are told apart by where they are, so the test does not depend on the order in which
    // tagged nodes are listed.
    for (Engine::Node* e : AllTagged("ItemEmotion")) {
        if (Near(e->WorldPosition(), PlaceWorld(4)))
            mine = e;
        else
            EXPECT_TRUE(Near(e->WorldPosition(), PlaceWorld(2)));
    }
    ASSERT_NE(mine, nullptr);
    ASSERT_EQ(Tagged("ItemEmotion"), 2u);
    EXPECT_EQ(mine->Parent(), Table().DeckParent);
    EXPECT_FLOAT_EQ(mine->Scale().X, 0.82f);
    // Kinds are numbered from one in the messages and from zero in the list, so kind 2 is entry 1.
    const auto& kind = SocialKinds::Emotions()[1];
    auto* img = static_cast<Engine::Picture*>(mine->Find("Img"));
    EXPECT_EQ(img->Sprite(), SocialKinds::EmotionFrame(kind.Name, 0));
    // Each frame 0.5 s, twice through: k frames last k seconds.
    Advance(0.75);
    EXPECT_EQ(img->Sprite(), SocialKinds::EmotionFrame(kind.Name, 1));
    // One full round later the same frame must show again. With four frames the looks are at 0.75,
    // 2.75, 3.95 and 4.05 seconds, and the emotion ends at 4. The kind needs more than three
    // frames, or the other emotion would still be there at the third look.
    Advance(0.5 * kind.Frames);
    EXPECT_EQ(img->Sprite(), SocialKinds::EmotionFrame(kind.Name, 1)) << "the second round";
    Advance(kind.Frames - 0.75 - 0.5 * kind.Frames - 0.05);
    EXPECT_FALSE(mine->IsDestroyed());
    EXPECT_EQ(Tagged("ItemEmotion"), 1u) << "the three-frame emotion ended after 3 s";
    Advance(0.1);
    EXPECT_EQ(Tagged("ItemEmotion"), 0u);
}

TEST_F(GestureTest, GesturesForEmptySeatsOrUnknownKindsDrawNothing) {
    // An empty seat is no error and leaves no tag. A seat or kind out of range is reported by the
    // method that draws, and a field that is no number or is missing by the handler. Kinds start
    // at one, so 0 is refused. Gifts name players by id instead of seat, so an id that nobody at
    // the table has is reported.
    const std::pair<const char*, const char*> cases[] = {
        {"EMOTION#4#1#", ""},
        {"TICKER#0#1#", ""},
        {"EMOTION#3#9#", "ShowEmotion()"},
        {"EMOTION#3#0#", "ShowEmotion()"},
        {"TICKER#3#99#", "ShowTicker()"},
        {"EMOTION#12#1#", "ShowEmotion()"},
        {"EMOTION#x#1#", "HandleEmotion()"},
        {"TICKER#3#one#", "HandleTicker()"},
        {"GIFT#fb-1#nobody#1#", "ShowGift()"},
        {"GIFT#fb-1#fb-3#7#", "ShowGift()"},
        {"GIFT#x#x#1#", "ShowGift()"},
        {"GIFT#fb-1#fb-3#", "HandleGift()"},
    };
    for (const auto& [text, tag] : cases) {
        Gm().LogDebug.clear();
        Say(text);
        EXPECT_EQ(Gm().LogDebug, tag) << text;
    }
    EXPECT_EQ(Tagged("ItemEmotion") + Tagged("ItemTicker") + Tagged("ItemGift"), 0u);
}

TEST_F(GestureTest, AStickerPulsesAndShrinksAwayOnItsTimeline) {
    // Seat 7 turned by -2 gives display position 5.
    Say("TICKER#7#4#"); // seat 7 stands at display position 5
    const auto stickers = AllTagged("ItemTicker");
    ASSERT_EQ(stickers.size(), 1u);
    EXPECT_TRUE(Near(stickers[0]->WorldPosition(), PlaceWorld(5)));
    EXPECT_EQ(stickers[0]->Scale().X, 1);
    auto* img = stickers[0]->Find("Img");
    EXPECT_EQ(static_cast<Engine::Picture*>(img)->Sprite(),
              SocialKinds::StickerSprite(SocialKinds::Stickers()[3].Name));
    // Scale at the corners of the timeline, time counted from the relay.
    const std::pair<double, float> corners[] = {{0.3, 1}, {0.6, 0.5f}, {0.9, 1}, {1.2, 0.5f},
                                                {1.5, 1}, {2.0, 0.5f}, {2.5, 0}};
    double now = 0;
    EXPECT_NEAR(img->Scale().X, 0.8f, 0.05f) << "set to 0.8 first";
    for (const auto& [t, scale] : corners) {
        // The fine step keeps the reading close to each corner. The fastest stretch changes by 0.5
        // in 0.3 seconds, about 0.014 in a step of 1/120, well inside the margin of 0.06.
        Advance(t - now, 1.f / 120.f);
        now = t;
        EXPECT_NEAR(img->Scale().X, scale, 0.06f) << "at " << t;
    }
    // The picture has been at scale 0 since 2.5 seconds, but the node lives on to 3.5. The two
    // looks are at 3.45 and 3.55.
    Advance(3.45 - now);
    EXPECT_EQ(Tagged("ItemTicker"), 1u) << "still there, shrunk to nothing";
    Advance(0.1);
    EXPECT_EQ(Tagged("ItemTicker"), 0u);
}

TEST_F(GestureTest, AGiftFliesToItsReceiverAndSoundsAsItsSixthFrameEnds) {
    // The sender must have a seat for the gift to start from, so seat 0 is filled before its
    // position is read.
    Say("SIT#1#5#WaitPlayer#" + ShortSeat(0, "fb-0"));
    Frame();
    const Engine::Vec2 from = SeatWorld(0), to = SeatWorld(7);
    const auto& kind = SocialKinds::Gifts()[4]; // the tomato
    Say("GIFT#fb-0#fb-7#5#");
    const auto gifts = AllTagged("ItemGift");
    ASSERT_EQ(gifts.size(), 1u);
    Engine::Node* gift = gifts[0];
    EXPECT_TRUE(Near(gift->WorldPosition(), from, 40)) << "leaves the sender's seat";
    EXPECT_FLOAT_EQ(gift->Scale().X, 0.82f);
    auto* img = static_cast<Engine::Picture*>(gift->Find("Img"));
    // Frames last 0.1 seconds, so at 0.55 the frame counted from zero is 5, the sixth. At 0.61 it
    // is 6, the flight is over and the sound has started once. Steps of 5 milliseconds keep the
    // frame change and the arrival from slipping past the looks.
    Advance(0.55, 1.f / 200.f);
    EXPECT_EQ(img->Sprite(), SocialKinds::GiftFrame(kind.Name, SocialKinds::GiftImpactFrame));
    EXPECT_EQ(GiftSounds(), 0) << "frame 5 is still showing";
    Advance(0.06, 1.f / 200.f);
    EXPECT_TRUE(Near(gift->WorldPosition(), to)) << "arrived after 0.6 s";
    ASSERT_EQ(GiftSounds(), 1);
    EXPECT_EQ(Fakes().Sound->Clip(GameSound::reference->asSFX2), kind.Sound);
    EXPECT_EQ(img->Sprite(), SocialKinds::GiftFrame(kind.Name, SocialKinds::GiftImpactFrame + 1));
    // k frames of 0.1 s.
    Advance(kind.Frames * 0.1 - 0.61 - 0.02, 1.f / 200.f);
    EXPECT_EQ(Tagged("ItemGift"), 1u);
    Advance(0.05, 1.f / 200.f);
    EXPECT_EQ(Tagged("ItemGift"), 0u);
    EXPECT_EQ(GiftSounds(), 1);
}

TEST_F(GestureTest, TheSenderSeesItsGestureOnlyWhenRelayed) {
    Click("DialogGame/EmoButton");
    Click("DialogGame/PanelEmotion/ButtonIconEmotion[0]");
    PickTicker(1);
    PickGift(3, 1);
    Frame();
    // Nothing is drawn on sending. The picture waits for the server's relay, so the sender sees
    // what the table sees and a gesture is never drawn twice.
    EXPECT_EQ(Tagged("ItemEmotion") + Tagged("ItemTicker") + Tagged("ItemGift"), 0u);
    Say("EMOTION#6#1#");
    Say("TICKER#6#1#");
    Say("GIFT#" + Me() + "#fb-3#1#");
    EXPECT_EQ(Tagged("ItemEmotion"), 1u);
    EXPECT_EQ(Tagged("ItemTicker"), 1u);
    EXPECT_EQ(Tagged("ItemGift"), 1u);
}

TEST_F(GestureTest, TheResetClearsGesturesAndOpeningTheTableClearsGifts) {
    Say("EMOTION#1#1#");
    Say("TICKER#3#1#");
    Say("GIFT#fb-1#fb-3#1#");
    Table().ClearRoom();
    Frame();
    EXPECT_EQ(Tagged("ItemEmotion") + Tagged("ItemTicker") + Tagged("ItemGift"), 0u);
    // The reset above clears all three kinds, while Show clears gifts alone. The emotion is sent
    // again to prove that it stays.
    Say("GIFT#fb-1#fb-3#2#");
    Say("EMOTION#1#1#");
    Table().Show();
    Frame();
    EXPECT_EQ(Tagged("ItemGift"), 0u);
    EXPECT_EQ(Tagged("ItemEmotion"), 1u);
}

TEST_F(GestureTest, EveryKindHasItsPicturesAndEveryGiftItsSound) {
    // A kind's number picks from both lists, so they must be equally long, or a valid kind could
    // have no prefab to draw.
    EXPECT_EQ(Table().ItemEmoPrefab.size(), SocialKinds::Emotions().size());
    EXPECT_EQ(Table().ItemTickerPrefab.size(), SocialKinds::Stickers().size());
    EXPECT_EQ(Table().GiftPrefab.size(), SocialKinds::Gifts().size());
    EXPECT_GE(SocialKinds::Emotions().size(), 8u);
    EXPECT_GE(SocialKinds::Stickers().size(), 8u);
    EXPECT_GE(SocialKinds::Gifts().size(), 6u);
    for (const auto& e : SocialKinds::Emotions()) {
        EXPECT_GE(e.Frames, 3) << e.Name;
        EXPECT_LE(e.Frames, 6) << e.Name;
    }
    for (const auto& g : SocialKinds::Gifts()) {
        EXPECT_GE(g.Frames, 8) << g.Name;
        EXPECT_LE(g.Frames, 12) << g.Name;
        EXPECT_TRUE(Fakes().Sound->HasClip(g.Sound)) << g.Name;
    }
    // The palette buttons show what they send.
    auto* second = static_cast<Engine::Picture*>(Find("DialogGame/PanelTicker/ButtonTicker[1]"));
    EXPECT_EQ(second->Sprite(), SocialKinds::StickerSprite(SocialKinds::Stickers()[1].Name));
    auto* gift = static_cast<Engine::Picture*>(Find("PanelPlayerInfo/Box/GiftRow/ButtonItem[5]"));
    EXPECT_EQ(gift->Sprite(), SocialKinds::GiftFrame(SocialKinds::Gifts()[5].Name, 0));
}

TEST_F(GestureTest, ASelfHidingSoundPlaysOnItsOwnChannelAndGoesAfterTwoSeconds) {
    auto* holder = Table().DeckParent->Add<Engine::Node>("Burst");
    auto* hide = holder->AddComponent<ItemGiftAutoHide>();
    (void)hide;
    // The copy is not in the scene yet, so Parent and SoundFX can still be set before AddChild.
    // They have to be, since the sound is expected to be playing right after it, with no frame in
    // between. Parent is the node that goes when the time is up, so it must point at the copy and
    // not at the destroyed original.
    auto copy = holder->Clone();
    holder->Destroy();
    auto* c = copy->GetComponent<ItemGiftAutoHide>();
    c->Parent = copy.get();
    c->SoundFX = "SoundGiftDiamond";
    Table().DeckParent->AddChild(copy);
    // Sound holds the channel the clip plays on, and below zero would mean there is none. It must
    // differ from the channel the flying gifts share, so that neither cuts the other off.
    ASSERT_GE(c->Sound, 0);
    EXPECT_EQ(Fakes().Sound->Clip(c->Sound), "SoundGiftDiamond");
    EXPECT_NE(c->Sound, GameSound::reference->asSFX2);
    Advance(1.9);
    EXPECT_FALSE(copy->IsDestroyed());
    Advance(0.2);
    EXPECT_TRUE(copy->IsDestroyed());
}
