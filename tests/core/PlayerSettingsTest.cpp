/*
 * Checks that player settings survive a round trip through an in-memory store and that damaged
 * values fall back to the defaults. The setters write single keys and Load reads them all back
 * into one struct. Bad input is handled at both ends: levels are clamped on writing, while a
 * stored value out of range is replaced on reading.
 */
#include "core/PlayerSettings.h"
#include "support/fakes/MemoryPrefs.h"

#include <gtest/gtest.h>

TEST(PlayerSettings, DefaultsWhenNothingIsSaved) {
    Platform::MemoryPrefs prefs;
    const auto s = PlayerSettings::Load(prefs);
    EXPECT_TRUE(s.SoundOn);
    EXPECT_EQ(s.MusicVolume, 100);
    EXPECT_EQ(s.EffectsVolume, 100);
    EXPECT_EQ(s.Language, "");
    EXPECT_TRUE(s.RememberWindow);
    EXPECT_EQ(PlayerSettings::StartLanguage(prefs, "th", false), "th");
}

TEST(PlayerSettings, WhatIsSetIsReadBack) {
    Platform::MemoryPrefs prefs;
    // Each value differs from its default, so a setter that wrote nothing would be noticed. Volume
    // 0 matters most: it is a real level and must not be taken for a missing one.
    PlayerSettings::SetSoundOn(prefs, false);
    PlayerSettings::SetMusicVolume(prefs, 0);
    PlayerSettings::SetEffectsVolume(prefs, 37);
    PlayerSettings::SetLanguage(prefs, "en");
    PlayerSettings::SetRememberWindow(prefs, false);
    const auto s = PlayerSettings::Load(prefs);
    EXPECT_FALSE(s.SoundOn);
    EXPECT_EQ(s.MusicVolume, 0);
    EXPECT_EQ(s.EffectsVolume, 37);
    EXPECT_EQ(s.Language, "en");
    EXPECT_FALSE(s.RememberWindow);
    // The shell reads the window's key itself, as an int.
    EXPECT_EQ(prefs.GetInt("RememberWindow", 1), 0);
}

TEST(PlayerSettings, BadStoredValuesReadAsTheDefaults) {
    struct Case {
        const char* Key;
        int Int;          // stored when Text is null
        const char* Text; // stored as a string instead
    };
    // The rows mix values out of range, values of the wrong type and languages not accepted. A
    // volume stored as the string "50" is not converted; it reads as 100.
    const Case cases[] = {
        {"MusicVolume", -1, nullptr}, {"MusicVolume", 101, nullptr}, {"EffectsVolume", 1000, nullptr},
        {"EffectsVolume", 0, "50"},   {"SoundOn", 0, "off"},         {"Language", 3, nullptr},
        {"Language", 0, "fr"},        {"Language", 0, "../en"},
    };
    for (const auto& c : cases) {
        // A fresh store for each row, so one bad value cannot hide behind another and the
        // remaining settings must still read as defaults.
        Platform::MemoryPrefs prefs;
        if (c.Text)
            prefs.SetString(c.Key, c.Text);
        else
            prefs.SetInt(c.Key, c.Int);
        const auto s = PlayerSettings::Load(prefs);
        EXPECT_TRUE(s.SoundOn) << c.Key;
        EXPECT_EQ(s.MusicVolume, 100) << c.Key << " " << c.Int;
        EXPECT_EQ(s.EffectsVolume, 100) << c.Key << " " << c.Int;
        EXPECT_EQ(s.Language, "") << c.Key;
    }
    // Out-of-range levels are clamped when written.
    Platform::MemoryPrefs prefs;
    PlayerSettings::SetEffectsVolume(prefs, 140);
    PlayerSettings::SetMusicVolume(prefs, -5);
    EXPECT_EQ(PlayerSettings::Load(prefs).EffectsVolume, 100);
    EXPECT_EQ(PlayerSettings::Load(prefs).MusicVolume, 0);
    PlayerSettings::SetLanguage(prefs, "fr"); // not a language the game has: not kept
    EXPECT_FALSE(prefs.Has("Language"));
}
