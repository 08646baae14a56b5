/*
 * Checks the sound channels and the visuals that run on time: notices that hide, the dealer's
 * blinking eyes, and the turning rays and pulsing marker of a win. The sound tests call the game's
 * cues and read from a fake player which clip each channel holds and what was stopped. The visual
 * tests step the scene's clock to just before and just after a change, or sample frame by frame
 * and compare the changes with the expected pace.
 */
#include "seat/BunnyGirl.h"
#include "core/GameSound.h"
#include "seat/ItemWinner.h"
#include "seat/HidePanelByTime.h"
#include "seat/PanelMoney.h"
#include "seat/PanelWinner.h"
#include "seat/SpinSteps.h"
#include "support/GameFixture.h"

#include <functional>

// Sound() is the fake that records, Cues() the game's object under test. Channels are named
// through Cues(), so the tests do not depend on their numbers.
class SoundTest : public GameFixture {
  protected:
    Platform::FakeSound& Sound() { return *Fakes().Sound; }
    GameSound& Cues() { return *GameSound::reference; }
};

TEST_F(SoundTest, FiveChannelsAtStartOnlyTheBackgroundLoops) {
    EXPECT_TRUE(Sound().Loops(Cues().asSBG));
    for (int ch : {Cues().asSFX, Cues().asSFX2, Cues().asSFX3, Cues().asSFX4}) {
        EXPECT_FALSE(Sound().Loops(ch));
        EXPECT_FLOAT_EQ(Sound().Volume(ch), 0.4f);
    }
}

TEST_F(SoundTest, FoldIsCutByACheckOnTheSameChannel) {
    Cues().PlaySoundFold();
    Advance(0.1);
    Cues().PlaySoundCheck();
    EXPECT_EQ(Sound().Clip(Cues().asSFX), "SoundCheck");
    EXPECT_TRUE(Sound().IsPlaying(Cues().asSFX));
    // A lower bound and not an exact count, so further stops on the channel do no harm.
    EXPECT_GE(std::count(Sound().Stops.begin(), Sound().Stops.end(), Cues().asSFX), 2);
}

TEST_F(SoundTest, NoTimeWarningWhileAGiftSoundPlays) {
    // The gift clip is put straight on the channel that the warning uses. The warning gives way
    // while that channel is busy and plays once the clip has finished.
    Sound().Play(Cues().asSFX2, "SoundGiftGood");
    Cues().PlaySoundTimeWarning();
    EXPECT_EQ(Sound().Clip(Cues().asSFX2), "SoundGiftGood");
    Sound().Finish(Cues().asSFX2);
    Cues().PlaySoundTimeWarning();
    EXPECT_EQ(Sound().Clip(Cues().asSFX2), "SoundTimeWarning");
    Cues().StopSoundTimeWarning();
    EXPECT_FALSE(Sound().IsPlaying(Cues().asSFX2));
}

TEST_F(SoundTest, ButtonAndPopupPlayTogetherAndAPopupRestarts) {
    // Cleared so that the count of three covers just these calls: the second popup plays anew
    // although the first has not finished.
    Sound().Plays.clear();
    Cues().PlaySoundPopup();
    Cues().PlaySoundButton();
    Cues().PlaySoundPopup();
    EXPECT_TRUE(Sound().IsPlaying(Cues().asSFX));
    EXPECT_TRUE(Sound().IsPlaying(Cues().asSFX3));
    EXPECT_EQ(Sound().Plays.size(), 3u);
}

TEST_F(SoundTest, WinnerBannerShowsGroupedAmountAndHidesAfterFiveSeconds) {
    PanelWinner::reference->Show(1234567);
    EXPECT_EQ(PanelWinner::reference->LableMoney->Text(), "+1,234,567");
    Advance(2);
    EXPECT_NE(PanelWinner::reference->BG->Rotation(), 0.f); // the rays turn
    // 4.9 s after the showing, just short of five; the next step reaches 5.1 s.
    Advance(2.9);
    EXPECT_TRUE(Active("PanelWinner"));
    Advance(0.2);
    EXPECT_FALSE(Active("PanelWinner"));
}

TEST_F(SoundTest, NoticesHideOnTheTimeOfTheirLatestShowing) {
    auto* money = mScene->Root()->Add<Engine::Node>("PanelNotice");
    money->AddComponent<PanelMoney>()->Panel = money;
    auto* warning = mScene->Root()->Add<Engine::Node>("PanelWarning");
    warning->AddComponent<HidePanelByTime>()->Panel = warning;
    const struct {
        Engine::Node* Panel;
        std::function<void()> Start;
        double Life;
    } cases[] = {
        {money, [money] { money->GetComponent<PanelMoney>()->StartHide(); }, 3},
        {warning, [warning] { warning->GetComponent<HidePanelByTime>()->StartHide(); }, 2},
    };
    for (const auto& c : cases) {
        c.Start();
        Advance(1);
        c.Start(); // shown again within its time
        // For the money notice this is 3.8 s after the first start and 2.8 s after the second. It
        // must still be visible, so the second start has to replace the first one's deadline. The
        // last 0.4 s passes the new one.
        Advance(c.Life - 0.2);
        EXPECT_TRUE(c.Panel->ActiveSelf()) << c.Panel->Name() << ": hidden on the first showing's time";
        Advance(0.4);
        EXPECT_FALSE(c.Panel->ActiveSelf()) << c.Panel->Name();
    }
}

TEST_F(SoundTest, DealerEyesRestThreeSecondsThenBlink) {
    auto* dealer = mScene->Root()->Add<Engine::Picture>("Dealer");
    auto* girl = BunnyGirl::Attach(dealer);
    // Lists each visible eye picture, so two shown at once would give "12" and fail the
    // comparisons with a single digit.
    auto shown = [&] {
        return std::string(girl->Eye1->ActiveSelf() ? "1" : "") + (girl->Eye2->ActiveSelf() ? "2" : "") +
               (girl->Eye3->ActiveSelf() ? "3" : "");
    };
    std::vector<std::pair<double, std::string>> changes;
    std::string last = shown();
    for (int i = 0; i < 400; ++i) { // 4 s in 10-ms frames
        Frame(0.01f);
        if (shown() != last) {
            last = shown();
            changes.emplace_back(mScene->Now(), last);
        }
    }
    ASSERT_GE(changes.size(), 4u);
    EXPECT_EQ(changes[0].second, "2");
    EXPECT_NEAR(changes[0].first, 3.2, 0.05); // 3 s rest, then 0.1 s on picture 1
    EXPECT_EQ(changes[1].second, "3");
    EXPECT_EQ(changes[2].second, "2");
    EXPECT_EQ(changes[3].second, "1");
    // Three changes, 2 to 3 to 2 to 1, at a tenth of a second each.
    EXPECT_NEAR(changes[3].first - changes[0].first, 0.3, 0.05);
}

// The rays behind a win turn a full turn every 8 s, clockwise, in thirty
// steps a second: between two steps their angle, and so their pixels, stay,
// and the loop is told when the next one falls due.
TEST_F(SoundTest, WinnerRaysTurnInThirtyStepsASecond) {
    auto* templ = ItemWinner::MakeTemplate(mScene->Root());
    auto* copy = mScene->Instantiate(*templ, mScene->Root());
    copy->SetActive(true);
    auto* rays = copy->Child("BG");
    auto* spin = rays->GetComponent<SpinSteps>();
    ASSERT_TRUE(spin);
    Frame();
    // Taken after one frame, so that whatever the first frame sets is not counted as a step.
    const float from = rays->Rotation();
    int changes = 0;
    float last = from;
    for (int i = 0; i < 60; ++i) { // one second of 60 frames
        Frame();
        if (rays->Rotation() != last) ++changes;
        last = rays->Rotation();
        // The due time must lie ahead, or the loop would be told to draw at once again, and no
        // further off than one step, or a step would come late.
        EXPECT_GT(spin->NextDue(), Engine::Now());
        EXPECT_LE(spin->NextDue(), Engine::Now() + 1.0 / 30 + 1e-6);
    }
    EXPECT_NEAR(changes, 30, 1);
    // At 45 degrees a second one step is 1.5 degrees, so the tolerance of 1.6 admits one step of
    // difference but not two.
    EXPECT_NEAR(rays->Rotation() - from, -45.f, 1.6f); // an eighth of a turn, a step either way
    Advance(1);
    EXPECT_NEAR(rays->Rotation() - from, -90.f, 1.6f);
    // The banner's rays start from upright at each showing and turn the same way.
    PanelWinner::reference->Show(100);
    Advance(2);
    EXPECT_NEAR(PanelWinner::reference->BG->Rotation(), -90.f, 1.6f);
    PanelWinner::reference->Show(100);
    Frame();
    EXPECT_NEAR(PanelWinner::reference->BG->Rotation(), 0.f, 1.6f);
}

TEST_F(SoundTest, WinnerMarkerPulsesAndDiesWithItsNode) {
    auto* templ = ItemWinner::MakeTemplate(mScene->Root());
    // Counted after the template exists and before the copy, so the difference is the copy's own
    // tweens.
    const size_t tweensBefore = mScene->Tweens().Count();
    auto* copy = mScene->Instantiate(*templ, mScene->Root());
    copy->SetActive(true);
    auto* img = copy->Child("Img");
    Frame();
    EXPECT_NEAR(img->Scale().X, 0.8f, 0.05f);
    // Steps of 10 ms land close to the turning points of the pulse: full size at half a second,
    // half size at one second.
    Advance(0.5, 0.01f);
    EXPECT_NEAR(img->Scale().X, 1.0f, 0.05f);
    Advance(0.5, 0.01f);
    EXPECT_NEAR(img->Scale().X, 0.5f, 0.05f);
    copy->Destroy();
    Advance(1);
    // The copy's tweens must end with it; one left over would go on working for a node that is
    // gone.
    EXPECT_EQ(mScene->Tweens().Count(), tweensBefore);
}
