/*
 * Drives the settings panel through clicks, drags and key presses and reads the results back from
 * the fake sound channels, the in-memory preferences and the panel's own controls. A move first
 * changes what is heard or shown, then what is stored, and the tests check the two separately
 * because a slider acts while dragged but saves on release. The panel is opened from the table,
 * except in the case that also opens it from the lobby. Stored numbers are read with a default of
 * -1, which no switch or slider here writes, so a missing key fails the check.
 */
#include "core/DialogSettings.h"
#include "core/GameSound.h"
#include "core/PlayerSettings.h"
#include "core/Slider.h"
#include "engine/Input.h"
#include "lobby/DialogTopBar.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "table/TableFixture.h"

#include <algorithm>

// At a three-card table, the local player watching; the settings panel closed.
class SettingsPanelTest : public TableFixture {
  protected:
    // The base fixture is set up before the join. A failed assertion in SetUp keeps GoogleTest
    // from running the test body, so the tests can rely on the table showing.
    void SetUp() override {
        TableFixture::SetUp();
        Join(0, 100, "WaitPlayer", {SeatRec(2, "fb-2")});
        ASSERT_TRUE(Table().IsShowing);
    }
    DialogSettings& Panel() { return *DialogSettings::reference; }
    Platform::FakeSound& Sound() { return *Fakes().Sound; }
    Platform::MemoryPrefs& Prefs() { return *Fakes().Prefs; }
    GameSound& Cues() { return *GameSound::reference; }
    // Returns void because GoogleTest's fatal assertions return from the function they stand in
    // without a value.
    void OpenFromTable() {
        Click("DialogGame/ButtonSettings");
        Frame();
        ASSERT_TRUE(Panel().IsShowing);
    }
    // The design point at a fraction (0..1) along a slider's track.
    static Engine::Vec2 Along(const Slider& s, float at) {
        // WorldPosition is taken as the track's centre, so 0.5 is subtracted first: 0.25 lands a
        // quarter of the width left of the centre. Fractions outside 0..1 are allowed and land
        // beyond the ends: -1 is one and a half widths to the left.
        const Engine::Vec2 c = s.Track->WorldPosition();
        return {c.X + (at - 0.5f) * s.Track->Size().X, c.Y};
    }
    // The music channel asSBG is left out on purpose; the tests compare it separately.
    std::vector<float> EffectVolumes() {
        return {Sound().Volume(Cues().asSFX), Sound().Volume(Cues().asSFX2), Sound().Volume(Cues().asSFX3),
                Sound().Volume(Cues().asSFX4)};
    }
    // Both clip and channel must match, so the chip clip played on another channel is not counted.
    int ChipCues() {
        return static_cast<int>(std::count_if(Sound().Plays.begin(), Sound().Plays.end(), [&](const auto& p) {
            return p.Clip == "SoundChip" && p.Channel == Cues().asSFX3;
        }));
    }
};

TEST_F(SettingsPanelTest, OpensFromTheTableAndTheLobbyGearAndEscapeClosesIt) {
    struct Case {
        const char* Where;
        const char* Gear;
    };
    const Case cases[] = {{"table", "DialogGame/ButtonSettings"},
                          {"lobby", "DialogTopBar/Bar/ButtonSettings"}};
    // The order of the cases matters: the lobby case closes the table that the table case needs.
    for (const auto& c : cases) {
        // Where is a char pointer, so it is wrapped in a string to compare the text and not the
        // addresses.
        if (std::string(c.Where) == "lobby") {
            Close(DialogGame::reference);
            Open(DialogTopBar::reference);
        }
        Click(c.Gear);
        Frame();
        EXPECT_TRUE(Panel().IsShowing) << c.Where;
        EXPECT_TRUE(Active("DialogSettings/Box/SliderEffects/Track")) << c.Where;
        Engine::Input::PressKey(Engine::Key::Escape);
        Frame();
        EXPECT_FALSE(Panel().IsShowing) << c.Where;
        EXPECT_FALSE(Active("DialogSettings")) << c.Where;
        // The close button closes it too.
        Click(c.Gear);
        Click("DialogSettings/Box/ButtonClose");
        EXPECT_FALSE(Panel().IsShowing) << c.Where;
    }
    // Escape closed only the panel: the lobby is still there and no log-out was sent.
    EXPECT_TRUE(DialogTopBar::reference->IsShowing);
    EXPECT_EQ(Count("QUITGAME#"), 0);
}

TEST_F(SettingsPanelTest, TheEffectsSliderActsWhileDraggedAndCuesAndSavesOnRelease) {
    OpenFromTable();
    Slider& effects = *Panel().SliderEffects;
    ASSERT_EQ(effects.Value(), 100);
    const float music = Sound().Volume(Cues().asSBG);
    // Sounds played so far, such as those of the join or the click, must not count as the test
    // cue.
    Sound().Plays.clear();

    effects.DragTo(Along(effects, 0.25f));
    for (float v : EffectVolumes())
        EXPECT_NEAR(v, GameSound::BaseVolume * 0.25f, 1e-4f);
    EXPECT_EQ(effects.LabelValue->Text(), "25");
    effects.DragTo(Along(effects, -1.0f)); // past the left end: 0
    for (float v : EffectVolumes())
        EXPECT_FLOAT_EQ(v, 0.f);
    // Has is asked instead of reading a number: the slider now stands at 0, and a stored 0 must be
    // told apart from no entry.
    EXPECT_FALSE(Prefs().Has(PlayerSettings::EffectsVolumeKey)) << "nothing is written while dragging";
    EXPECT_EQ(ChipCues(), 0);

    // The release point differs from the last drag point (0), so the position of the release
    // itself has to be applied and saved: 0.6 of the track becomes 60.
    effects.Release(Along(effects, 0.6f));
    for (float v : EffectVolumes())
        EXPECT_NEAR(v, GameSound::BaseVolume * 0.6f, 1e-4f);
    EXPECT_EQ(Prefs().GetInt(PlayerSettings::EffectsVolumeKey, -1), 60);
    EXPECT_EQ(ChipCues(), 1) << "the test cue on release";
    EXPECT_FLOAT_EQ(Sound().Volume(Cues().asSBG), music) << "the music channel is not an effect";

    Slider& musicSlider = *Panel().SliderMusic;
    // The effects stay at 0.6 from the release above, which lets the last loop show that moving
    // the music slider leaves them alone.
    musicSlider.DragTo(Along(musicSlider, 0.5f));
    EXPECT_NEAR(Sound().Volume(Cues().asSBG), GameSound::BaseVolume * 0.5f, 1e-4f);
    musicSlider.Release(Along(musicSlider, 0.5f));
    EXPECT_EQ(Prefs().GetInt(PlayerSettings::MusicVolumeKey, -1), 50);
    for (float v : EffectVolumes())
        EXPECT_NEAR(v, GameSound::BaseVolume * 0.6f, 1e-4f);
}

TEST_F(SettingsPanelTest, SoundOffSilencesEveryChannelAndOnBringsTheLevelsBack) {
    OpenFromTable();
    // Music 80 and effects 40 are unequal and below full, so a wrong channel or a reset to the
    // default would show when the sound comes back.
    Cues().SetLevels(true, 80, 40);
    Cues().PlaySoundTimeWarning(); // a clip already playing falls silent too
    Panel().SwitchSound->Toggle();
    EXPECT_FALSE(Cues().SoundOn());
    for (int ch : {Cues().asSBG, Cues().asSFX, Cues().asSFX2, Cues().asSFX3, Cues().asSFX4})
        EXPECT_FLOAT_EQ(Sound().Volume(ch), 0.f) << ch;
    EXPECT_EQ(Prefs().GetInt(PlayerSettings::SoundOnKey, -1), 0);
    // Sliders moved while muted are kept for later and stay silent now.
    Panel().SliderEffects->Release(Along(*Panel().SliderEffects, 0.5f));
    for (float v : EffectVolumes())
        EXPECT_FLOAT_EQ(v, 0.f);

    // Music returns at 0.8 as set at the start. The effects return at 0.5, the level released
    // while muted, and not at the earlier 0.4.
    Panel().SwitchSound->Toggle();
    EXPECT_NEAR(Sound().Volume(Cues().asSBG), GameSound::BaseVolume * 0.8f, 1e-4f);
    for (float v : EffectVolumes())
        EXPECT_NEAR(v, GameSound::BaseVolume * 0.5f, 1e-4f);
    EXPECT_EQ(Prefs().GetInt(PlayerSettings::SoundOnKey, -1), 1);
}

TEST_F(SettingsPanelTest, TheLanguageButtonsSwitchTheTableAndKeepTheChoice) {
    OpenFromTable();
    auto* stand = static_cast<Engine::Label*>(Find("DialogGame/ButtonStand/Label"));
    // A copy, so it still holds the Thai words after the label's text has changed.
    const std::string thai = stand->Text();
    Click("DialogSettings/Box/ButtonEnglish");
    EXPECT_EQ(GameLanguage::reference->Code(), "en");
    EXPECT_EQ(Prefs().GetString(PlayerSettings::LanguageKey, ""), "en");
    EXPECT_EQ(stand->Text(), GameLanguage::reference->Text("TableStand"));
    // Without this the check above would also pass if the lookup gave the same words in both
    // languages.
    EXPECT_NE(stand->Text(), thai);
    // The gold sprite marks the chosen language; the button goes back to grey when Thai is picked
    // below.
    EXPECT_EQ(Panel().ButtonEnglish->Sprite(), "button/gold");
    EXPECT_EQ(static_cast<Engine::Label*>(Find("DialogSettings/Box/LabelSound"))->Text(), "Sound");
    EXPECT_TRUE(Panel().IsShowing) << "the panel stays open over the table";
    EXPECT_TRUE(Table().IsShowing);
    Click("DialogSettings/Box/ButtonThai");
    EXPECT_EQ(stand->Text(), thai);
    EXPECT_EQ(Prefs().GetString(PlayerSettings::LanguageKey, ""), "th");
    EXPECT_EQ(Panel().ButtonEnglish->Sprite(), "button/grey");
}

TEST_F(SettingsPanelTest, RememberMyWindowIsKept) {
    OpenFromTable();
    EXPECT_TRUE(Panel().SwitchRememberWindow->IsOn()) << "on by default";
    Panel().SwitchRememberWindow->Toggle();
    // The choice is stored by the toggle itself, before the panel is closed.
    EXPECT_EQ(Prefs().GetInt(PlayerSettings::RememberWindowKey, -1), 0);
    Click("DialogSettings/Box/ButtonClose");
    OpenFromTable();
    EXPECT_FALSE(Panel().SwitchRememberWindow->IsOn());
}
