/*
 * Drives the game's dialogs through the fixture's clock and recording fakes, and checks when they
 * appear and vanish, which sounds they cue and when the application is asked to quit. Delays are
 * tested from both sides, shortly before and shortly after they run out.
 */
#include "core/DialogDocument.h"
#include "core/DialogExitGame.h"
#include "core/DialogServerShutdown.h"
#include "core/DialogWaiting.h"
#include "core/GameManager.h"
#include "lobby/DialogRoom.h"
#include "core/GameSound.h"
#include "support/GameFixture.h"

class DialogsTest : public GameFixture {};

TEST_F(DialogsTest, WaitingHidesThirtySecondsAfterItsLatestShowing) {
    struct Case {
        const char* What;
        bool HiddenBetween; // hidden by its owner before being shown again
    };
    // The second showing comes 20 seconds in. After 29.8 more, the first showing's 30 seconds are
    // long past, so a timer left running would already have hidden the dialog. The last 0.4 makes
    // 30.2 seconds since the second showing.
    for (const Case c : {Case{"shown twice", false}, Case{"hidden and shown again", true}}) {
        auto& waiting = *DialogWaiting::reference;
        waiting.Show();
        Advance(20, 0.05f);
        if (c.HiddenBetween) waiting.Hide();
        waiting.Show();
        Advance(29.8, 0.05f);
        EXPECT_TRUE(Active("DialogWaiting")) << c.What << ": the first showing's timer is over";
        Advance(0.4, 0.05f);
        EXPECT_FALSE(Active("DialogWaiting")) << c.What;
        EXPECT_FALSE(waiting.IsShowing) << c.What;
    }
}

TEST_F(DialogsTest, ExitNoButtonLeavesTheDialogUpOneMoreSecond) {
    DialogExitGame::reference->Show();
    Click("DialogExitGame/ButtonExitGameNo");
    Advance(0.9);
    EXPECT_TRUE(Active("DialogExitGame"));
    // Brings the time since the click to 1.1 seconds, past the one-second delay.
    Advance(0.2);
    EXPECT_FALSE(Active("DialogExitGame"));
}

TEST_F(DialogsTest, ExitYesEndsTheApplicationASecondLater) {
    DialogExitGame::reference->Show();
    Click("DialogExitGame/ButtonExitGameYes");
    Advance(0.9);
    EXPECT_FALSE(Fakes().Device->QuitRequested());
    Advance(0.2);
    EXPECT_TRUE(Fakes().Device->QuitRequested());
}

TEST_F(DialogsTest, LobbyPanelCuesAndBusyFlag) {
    auto& sound = *Fakes().Sound;
    sound.Plays.clear();
    DialogDocument::reference->Show();
    EXPECT_TRUE(DialogDocument::reference->IsShowing);
    EXPECT_FALSE(GameManager::reference->IsDialogMoving); // set and cleared within the call
    DialogRoom::reference->Show();
    ASSERT_EQ(sound.Plays.size(), 2u);
    EXPECT_EQ(sound.Plays[0].Clip, "SoundPopup");
    EXPECT_EQ(sound.Plays[1].Clip, "SoundButton"); // the room list's own cue
    // Hiding a panel that is not showing is harmless, and the cue still plays.
    DialogDocument::reference->Hide();
    DialogDocument::reference->Hide();
    EXPECT_FALSE(Active("DialogDocument"));
    // Two cues came from the showings and one from each Hide, even though the second Hide found
    // the panel already closed.
    EXPECT_EQ(sound.Plays.size(), 4u);
}

TEST_F(DialogsTest, ServerShutdownShowChangesNothingVisible) {
    DialogServerShutdown::reference->Show();
    EXPECT_FALSE(Active("DialogServerShutdown"));
    EXPECT_FALSE(DialogServerShutdown::reference->IsShowing);
}
